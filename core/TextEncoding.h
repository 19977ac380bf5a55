#pragma once

#include <QByteArray>
#include <QString>

// How an instrument writes the texts of its replies (run names, record
// fields): most in ISO 8859-1, some in UTF-8.
enum class TextEncoding
{
    Latin1,
    // UTF-8 where the bytes are valid UTF-8, else ISO 8859-1: the instruments
    // speak 8-bit text and hold what the application wrote to them (labels,
    // certificates) in ISO 8859-1, whose "nº" or "µ" UTF-8 would turn into
    // U+FFFD for good.
    Utf8
};

// The text of `bytes` up to their first NUL byte, decoded as `encoding`.
QString decodeInstrumentText(const QByteArray &bytes, TextEncoding encoding);
// The same for the `size` bytes at `bytes` (a field where it stands in its
// line).
QString decodeInstrumentText(const char *bytes, int size, TextEncoding encoding);
