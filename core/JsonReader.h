#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <functional>
#include <vector>

class JsonElementMaker;

// QJsonDocument::fromJson for data files of a full day's samples, several
// times faster: the long arrays of objects or arrays in the text (the samples
// of a run) are parsed in pieces on several threads and joined (text too
// short to be worth a thread, on the calling thread). Pieces are
// taken only where the joined document is the one Qt's parser gives, byte
// for byte of the text: every text that does not split cleanly, and every
// text Qt refuses, is parsed by Qt whole, so that the document and the error
// are Qt's. The pieces are parsed where they stand in the text, with no copy
// of it. A text handed over (std::move) is let go of as soon as its pieces
// are parsed, so that a day's text and its whole document are not held at
// once.
class JsonReader
{
public:
    // How a text is cut, for those who count what reading it takes
    // (DataFileCensus): a text shorter than WholeBelowBytes is read whole by
    // Qt; otherwise the outermost arrays of at least CutElements elements,
    // all objects or arrays, are cut, and so are those of any length under
    // a maker's key, unless the text may hold the marks' first character
    // (U+0000) or nests deeper than MostDepth.
    static constexpr int WholeBelowBytes = 1 << 20;
    static constexpr int PieceElements = 2048;
    static constexpr int CutElements = 2 * PieceElements;
    static constexpr int MostDepth = 256;

    // What the reading of a text handed over may take, told before it takes
    // it (a data file's check of its memory).
    struct Admission
    {
        // The arrays the text is cut at, by the offsets of their opening
        // brackets in text order: a text found to cut elsewhere is read
        // whole.
        std::vector<int> cutArrays;
        // Asked before the text is read whole (by Qt's parser); false
        // refuses it unread.
        std::function<bool()> whole;
    };
    enum class Reading
    {
        Parsed,
        NotJson,
        // Refused by its admission.
        Refused
    };

    static QJsonDocument document(QByteArray json, QJsonParseError *error = nullptr);

    // The same, splitting arrays of any text into pieces of at least
    // `piece` elements, and saying in `inPieces` whether it did: lets the
    // tests and the fuzz target reach the joining with small texts.
    static QJsonDocument document(QByteArray json, QJsonParseError *error, int piece,
                                  bool *inPieces = nullptr);

    // The same for a text handed over whole (a data file's): the memory of
    // each piece's text is given back as soon as the piece is parsed, so
    // that a day's text and its document are never held at once. By the
    // time a text split in pieces shows not to be JSON, some of it is gone:
    // it is refused without Qt's error. `parsed` says whether the text was
    // JSON (the document is Qt's when it was).
    //
    // With a `maker`, the arrays under its key, long or short, are made by
    // it as they are read (a few samples as cheaply as a day's), and each
    // stands in the document as a mark that madeArray reads. A document not
    // read in pieces holds no mark: every array made is let go of, and all
    // of it is in the document as Qt reads it.
    static QJsonDocument takeDocument(QByteArray json, bool *parsed,
                                      JsonElementMaker *maker = nullptr);
    // The same in pieces of at least `piece` elements (see above).
    static QJsonDocument takeDocument(QByteArray json, bool *parsed, int piece,
                                      JsonElementMaker *maker = nullptr);
    // The same within `admission`: read in pieces only where it says, and
    // whole only once it lets the text through.
    static QJsonDocument takeDocument(QByteArray json, Reading *reading, JsonElementMaker *maker,
                                      const Admission &admission);
    // The same in pieces of at least `piece` elements (see above).
    static QJsonDocument takeDocument(QByteArray json, Reading *reading, int piece,
                                      JsonElementMaker *maker, const Admission &admission);
    // The array of the maker that the value of its key marks in a document
    // takeDocument gave, or -1 when `value` is no mark. A text read whole may
    // hold the same value: only the maker knows which arrays it made.
    static int madeArray(const QJsonValue &value);
};
