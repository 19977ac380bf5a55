#include "DataFileStream.h"

#include "BackgroundPriority.h"
#include "Base64Text.h"
#include "MemoryPages.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <system_error>

namespace {

// Characters of a group; also the most held back from one slice for the
// next.
constexpr int kGroup = 4;
// Bytes a group decodes to.
constexpr int kGroupBytes = 3;
// Line 2 is a digest of 32 characters: what is kept of a longer one only
// has to tell it apart.
constexpr int kEndKept = 64;
// Fewer groups are decoded on the reading thread: a thread's start costs
// more than their decoding (a slice of a few bytes read at a time made a
// thread for every slice).
constexpr int kGroupsApart = 16 * 1024;
// The smallest slice a short device is read in, unless asked for smaller.
constexpr int kLeastSlice = 64 * 1024;

// One read of a device, a slice at a time.
class Reading
{
public:
    Reading(QIODevice &device, qint64 maxBytes, int sliceBytes)
        : m_device(device)
        , m_maxBytes(maxBytes)
        , m_expected(std::clamp<qint64>(device.size() - device.pos(), 0, maxBytes))
        , m_sliceBytes(sliceFor(m_expected, sliceBytes))
    {
        // Each buffer has room before its slice for the characters held
        // back from the slice before.
        for (QByteArray &buffer : m_buffers)
            buffer.resize(kGroup + m_sliceBytes);
        m_line.decoded.resize(int(DataFileStream::decodedBytes(m_expected)));
    }

    DataFileStream::Line run()
    {
        for (;;) {
            char *slice = m_buffers[m_current].data() + kGroup;
            const int size = readSlice(slice);
            if (size == 0)
                break;
            const bool inLine = m_line.lineBreaks == 0;
            const int lineBytes = takeLine(slice, size);
            // The next slice goes to the other buffer while this one is
            // decoded; past line 1 nothing is, and the slices after it all
            // go to the buffer that is free.
            if (inLine) {
                decodeSlice(slice, lineBytes, m_line.lineBreaks > 0);
                m_current = 1 - m_current;
            }
        }
        waitForDecoding();
        m_line.digest = m_digest.result().toHex();
        if (m_line.plain && m_line.lineBreaks > 0)
            m_line.decoded.resize(m_decodedSize);
        else
            m_line.decoded = QByteArray();
        return std::move(m_line);
    }

private:
public:
    // No larger than the content expected, nor than `sliceBytes`: the two
    // buffers of a short file are not a megabyte each. A device that tells
    // less than it holds is still read in slices of a useful size.
    static int sliceFor(qint64 expected, int sliceBytes)
    {
        const qint64 enough = std::max<qint64>(expected + 1, kLeastSlice);
        return int(std::max<qint64>(1, std::min<qint64>(sliceBytes, enough)));
    }

    // The buffers a slice at a time is read into.
    static constexpr int BufferCount = 2;

private:
    // The next slice read into `into`: its size, 0 at the end (or past the
    // bytes allowed).
    int readSlice(char *into)
    {
        if (!m_line.whole)
            return 0;
        const qint64 got = m_device.read(into, m_sliceBytes);
        if (got <= 0)
            return 0;
        m_read += got;
        if (m_read > m_maxBytes) {
            m_line.whole = false;
            return 0;
        }
        return int(got);
    }

    // Digests what of `slice` belongs to line 1 and keeps what follows it;
    // returns the bytes of line 1 in it.
    int takeLine(const char *slice, int size)
    {
        if (m_line.lineBreaks > 0) {
            keepEnd(slice, size);
            return 0;
        }
        const char *lineBreak = static_cast<const char *>(std::memchr(slice, '\n', size_t(size)));
        const int lineBytes = lineBreak ? int(lineBreak - slice) : size;
        m_digest.addData(slice, lineBytes);
        if (lineBreak) {
            m_line.lineBreaks = 1;
            keepEnd(lineBreak + 1, size - lineBytes - 1);
        }
        return lineBytes;
    }

    void keepEnd(const char *bytes, int size)
    {
        m_line.lineBreaks += int(std::count(bytes, bytes + size, '\n'));
        const int kept = std::min(size, kEndKept - m_line.end.size());
        if (kept > 0)
            m_line.end.append(bytes, kept);
    }

    // Starts decoding the `size` characters of line 1 at `text` after those
    // held back. Until the line's break is read, at least one character is
    // held back: the last group may be padded and is decoded apart, once
    // the line is known to end with it.
    void decodeSlice(char *text, int size, bool lastOfLine)
    {
        if (!m_line.plain)
            return;
        char *from = text - m_heldBackSize;
        std::memcpy(from, m_heldBack, size_t(m_heldBackSize));
        const int characters = m_heldBackSize + size;
        if (lastOfLine && (characters == 0 || characters % kGroup != 0)) {
            m_line.plain = false;
            return;
        }
        const int groups = lastOfLine ? characters / kGroup - 1 : (characters - 1) / kGroup;
        m_heldBackSize = characters - groups * kGroup;
        std::memcpy(m_heldBack, from + groups * kGroup, size_t(m_heldBackSize));
        if (!waitForDecoding())
            return;
        char *out = room(groups * kGroupBytes + (lastOfLine ? kGroupBytes : 0));
        const bool apart = groups >= kGroupsApart && decodeApart(from, groups, out);
        if (!apart && groups > 0 && !Base64Text::decodeGroups(from, groups, out)) {
            m_line.plain = false;
            return;
        }
        m_decodedSize += groups * kGroupBytes;
        if (lastOfLine)
            decodeLastGroup(out + groups * kGroupBytes);
    }

    // Starts decoding `groups` at `from` on a thread of its own; false when
    // none can be started (a process short of address space), to be decoded
    // here.
    bool decodeApart(const char *from, int groups, char *out)
    {
        try {
            m_decoding = std::async(std::launch::async, [from, groups, out] {
                BackgroundPriority::lowerCurrentThread();
                return Base64Text::decodeGroups(from, groups, out);
            });
            return true;
        } catch (const std::system_error &) {
            return false;
        }
    }

    // The last group, padded or not, decoded as Qt decodes it.
    void decodeLastGroup(char *out)
    {
        const QByteArray::FromBase64Result last =
            Base64Text::decode(QByteArray(m_heldBack, kGroup));
        if (!last) {
            m_line.plain = false;
            return;
        }
        std::memcpy(out, last.decoded.constData(), size_t(last.decoded.size()));
        m_decodedSize += last.decoded.size();
    }

    // Room for `bytes` more decoded bytes, its pages made present; called
    // with no decoding under way, as the room may move.
    char *room(int bytes)
    {
        const qint64 needed = qint64(m_decodedSize) + bytes;
        if (needed > m_line.decoded.size()) {
            const qint64 most = m_maxBytes / kGroup * kGroupBytes + kGroupBytes;
            m_line.decoded.resize(
                int(std::min(most, std::max(needed, 2 * qint64(m_line.decoded.size())))));
        }
        char *out = m_line.decoded.data() + m_decodedSize;
        MemoryPages::makePresent(out, bytes);
        return out;
    }

    // Whether every slice decoded so far was plain text.
    bool waitForDecoding()
    {
        if (m_decoding.valid() && !m_decoding.get())
            m_line.plain = false;
        return m_line.plain;
    }

    QIODevice &m_device;
    const qint64 m_maxBytes;
    // The bytes the device says are left, up to m_maxBytes.
    const qint64 m_expected;
    const int m_sliceBytes;
    qint64 m_read = 0;
    // One is read while the other is decoded.
    std::array<QByteArray, BufferCount> m_buffers;
    int m_current = 0;
    char m_heldBack[kGroup] = {};
    int m_heldBackSize = 0;
    QCryptographicHash m_digest{QCryptographicHash::Md5};
    DataFileStream::Line m_line;
    int m_decodedSize = 0;
    // Last: a decoding still under way ends before what it uses goes.
    std::future<bool> m_decoding;
};

} // namespace

DataFileStream::Line DataFileStream::read(QIODevice &device, qint64 maxBytes, int sliceBytes)
{
    return Reading(device, maxBytes, sliceBytes).run();
}

qint64 DataFileStream::decodedBytes(qint64 lineBytes)
{
    return lineBytes / kGroup * kGroupBytes + kGroupBytes;
}

qint64 DataFileStream::readingBytes(qint64 lineBytes, int sliceBytes)
{
    return Reading::BufferCount * (kGroup + Reading::sliceFor(lineBytes, sliceBytes));
}
