#pragma once

#include <QByteArray>

#include <vector>

// Base64 (the standard alphabet, padded) of data files tens of megabytes
// long, on several threads and without copies of the whole: the same text
// and the same strictness as QByteArray's own.
class Base64Text
{
public:
    // The text of the bytes of `parts` one after the other, with room for
    // `spare` more bytes after it.
    static QByteArray encode(const std::vector<QByteArray> &parts, int spare = 0);
    // The text of the first `groups` groups of 3 bytes of `parts` one after
    // the other, written to `out` (4 characters a group).
    static void encodeGroups(const std::vector<QByteArray> &parts, int groups, char *out);
    // The bytes of `text`, refusing what
    // QByteArray::fromBase64Encoding(text, AbortOnBase64DecodingErrors)
    // refuses.
    static QByteArray::FromBase64Result decode(const QByteArray &text);
    // The bytes of `groups` whole groups of 4 characters of the alphabet
    // (no padding) from `text`, written to `out` (3 bytes a group); false
    // at a character outside the alphabet, `out` then partly written.
    static bool decodeGroups(const char *text, int groups, char *out);
};
