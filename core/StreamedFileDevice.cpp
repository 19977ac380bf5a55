#include "StreamedFileDevice.h"

#include <cstring>

namespace {
// Written in parts of this size: few enough calls for a long file, little
// enough memory held.
constexpr qint64 kPartSize = 1 << 20;
} // namespace

StreamedFileDevice::StreamedFileDevice(WholeFile::Streamed &files)
    : m_files(files)
    , m_part(int(kPartSize), Qt::Uninitialized)
{
}

bool StreamedFileDevice::flushHeld()
{
    if (!m_failed && m_held > 0)
        m_failed = !m_files.write(QByteArray::fromRawData(m_part.constData(), m_held));
    m_held = 0;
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
    if (m_held + size > kPartSize && !flushHeld())
        return -1;
    // What does not fit in a part goes as it is.
    if (size >= kPartSize) {
        m_failed = !m_files.write(QByteArray::fromRawData(data, int(size)));
        return m_failed ? -1 : size;
    }
    std::memcpy(m_part.data() + m_held, data, size_t(size));
    m_held += int(size);
    return size;
}
