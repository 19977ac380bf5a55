#include "TextEncoding.h"

#include <algorithm>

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

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return uchar(byte) < 0x80; });
}

// Whether `bytes` are well-formed UTF-8: no overlong form, no surrogate, no
// code point beyond U+10FFFF, no sequence cut short.
bool isValidUtf8(const QByteArray &bytes)
{
    const int size = bytes.size();
    for (int at = 0; at < size;) {
        const SequenceStart start = sequenceStart(uchar(bytes.at(at)));
        if (start.length == 0 || start.length > size - at)
            return false;
        if (start.length > 1 &&
            !isContinuation(uchar(bytes.at(at + 1)), start.secondLow, start.secondHigh))
            return false;
        for (int next = 2; next < start.length; ++next) {
            if (!isContinuation(uchar(bytes.at(at + next))))
                return false;
        }
        at += start.length;
    }
    return true;
}

} // namespace

QString decodeInstrumentText(const QByteArray &bytes, TextEncoding encoding)
{
    const int nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    // ISO 8859-1 maps every byte to the code point of the same value. Its
    // codec is not looked up: records are decoded on several threads at
    // once, and the codec registry is one table behind a lock. ASCII, what
    // most records hold, reads the same either way.
    if (encoding == TextEncoding::Latin1 || isAscii(text) || !isValidUtf8(text))
        return QString::fromLatin1(text);
    return QString::fromUtf8(text);
}
