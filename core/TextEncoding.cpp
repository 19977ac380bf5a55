#include "TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// The length of the UTF-8 sequence a byte starts (0 for a byte that starts
// none) and the range its second byte must fall in, which is what rules out
// overlong forms, surrogates and code points beyond U+10FFFF.
struct SequenceStart
{
    int length;
    uchar secondLow;
    uchar secondHigh;
};

SequenceStart sequenceStart(uchar byte)
{
    if (byte < 0x80)
        return {1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, 0x80, 0xBF};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, 0x80, 0xBF};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, 0x80, 0xBF};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool isContinuation(uchar byte, uchar low = 0x80, uchar high = 0xBF)
{
    return byte >= low && byte <= high;
}

bool isAscii(const char *bytes, int size)
{
    return std::all_of(bytes, bytes + size, [](char byte) { return uchar(byte) < 0x80; });
}

// Whether the `size` bytes at `bytes` are well-formed UTF-8: no overlong
// form, no surrogate, no code point beyond U+10FFFF, no sequence cut short.
bool isValidUtf8(const char *bytes, int size)
{
    for (int at = 0; at < size;) {
        const SequenceStart start = sequenceStart(uchar(bytes[at]));
        if (start.length == 0 || start.length > size - at)
            return false;
        if (start.length > 1 &&
            !isContinuation(uchar(bytes[at + 1]), start.secondLow, start.secondHigh))
            return false;
        for (int next = 2; next < start.length; ++next) {
            if (!isContinuation(uchar(bytes[at + next])))
                return false;
        }
        at += start.length;
    }
    return true;
}

} // namespace

QString decodeInstrumentText(const QByteArray &bytes, TextEncoding encoding)
{
    return decodeInstrumentText(bytes.constData(), bytes.size(), encoding);
}

QString decodeInstrumentText(const char *bytes, int size, TextEncoding encoding)
{
    const auto *nul = static_cast<const char *>(std::memchr(bytes, '\0', size_t(size)));
    const int length = nul ? int(nul - bytes) : size;
    // ISO 8859-1 maps every byte to the code point of the same value. Its
    // codec is not looked up: records are decoded on several threads at
    // once, and the codec registry is one table behind a lock. ASCII, what
    // most records hold, reads the same either way.
    if (encoding == TextEncoding::Latin1 || isAscii(bytes, length) || !isValidUtf8(bytes, length))
        return QString::fromLatin1(bytes, length);
    return QString::fromUtf8(bytes, length);
}
