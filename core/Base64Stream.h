#pragma once

#include <QByteArray>

// The Base64 text (as Base64Text writes it) of bytes given a part at a time:
// a data file's JSON is encoded as it is written, and each part can go as
// soon as it is taken, instead of the whole JSON being held beside the whole
// text.
class Base64Stream
{
public:
    // Encodes what of `part` fills whole groups with the bytes left before
    // it; the rest waits for the next part.
    void append(const QByteArray &part);
    // The text of the whole groups given since the last time, to be followed
    // by what is taken or finished next.
    QByteArray takeText();
    // The text of every byte given, padded, with room for `spare` more bytes
    // after it. The stream is empty again.
    QByteArray finish(int spare = 0);

private:
    QByteArray m_text;
    // The bytes that do not yet fill a group (at most 2).
    QByteArray m_left;
};
