#include "TextEncoding.h"

QString decodeInstrumentText(const QByteArray &bytes, TextEncoding encoding)
{
    const int nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    // ISO 8859-1 maps every byte to the code point of the same value. Its
    // codec is not looked up: records are decoded on several threads at
    // once, and the codec registry is one table behind a lock.
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(text) : QString::fromLatin1(text);
}
