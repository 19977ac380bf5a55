#include "StreamedFileDevice.h"

namespace {
// Written in parts of this size: few enough calls for a long file, little
// enough memory held.
constexpr int kPartSize = 1 << 20;
} // namespace

StreamedFileDevice::StreamedFileDevice(WholeFile::Streamed &files)
    : m_files(files)
{
    m_held.reserve(kPartSize);
}

bool StreamedFileDevice::flushHeld()
{
    if (!m_failed && !m_held.isEmpty())
        m_failed = !m_files.write(m_held);
    // Keeps the part's room for the next.
    m_held.resize(0);
    return !m_failed;
}

qint64 StreamedFileDevice::readData(char *, qint64)
{
    return -1;
}

qint64 StreamedFileDevice::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    m_held.append(data, int(size));
    if (m_held.size() >= kPartSize && !flushHeld())
        return -1;
    return size;
}
