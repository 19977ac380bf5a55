#pragma once

#include <QByteArray>

class QIODevice;

// Line 1 of a data file (see DataFileEnvelope) read from a device a slice at
// a time: each slice is digested and looked at for line breaks on the
// reading thread while the slice before it is decoded on another (a short
// slice on the reading thread), into pages made present ahead of it. A
// day's file is never held whole beside its decoded bytes, and neither
// thread waits on page faults one page at a time.
//
// Only text of whole groups of the Base64 alphabet, padded in its last group
// alone, is decoded here; any other text is left to be read whole, so that
// what is refused and why stays DataFileEnvelope's.
class DataFileStream
{
public:
    struct Line
    {
        // The bytes of line 1, when `plain`.
        QByteArray decoded;
        // The hexadecimal MD5 of line 1.
        QByteArray digest;
        // What follows the first line break (line 2), up to a little more
        // than a digest's length.
        QByteArray end;
        int lineBreaks = 0;
        // Whether line 1 is text decoded here (see above).
        bool plain = true;
        // False when the device held more than the bytes allowed.
        bool whole = true;
    };

    // Bytes read at a time.
    static constexpr int DefaultSlice = 1 << 20;

    // Reads `device` from where it stands to its end, or until more than
    // `maxBytes` have been read.
    static Line read(QIODevice &device, qint64 maxBytes, int sliceBytes = DefaultSlice);
    // The bytes a line of `lineBytes` decodes to at most (the room made for
    // them before it is read), and what its reading holds beside them.
    static qint64 decodedBytes(qint64 lineBytes);
    static qint64 readingBytes(qint64 lineBytes, int sliceBytes = DefaultSlice);
};
