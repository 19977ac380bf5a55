#include "JsonReader.h"

#include "JsonElementMaker.h"
#include "JsonTextLength.h"
#include "MemoryPages.h"
#include "ParallelChunks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// How the pieces join: the text is A "[" C "]" B, where the array's content C
// is the elements C1 "," C2 "," ... Cn. When A "[" marker "]" B parses (the
// marker a string) and every "[" Ck "]" parses, JSON's grammar makes the
// whole text parse to A's document with the marker's array holding the
// elements of every Ck in order: lexing runs left to right and every cut lies
// where a value ends or begins. Where the text is not JSON, Qt refuses the
// outline or a piece, or a piece's count comes out wrong.
//
// The quick scan that finds the arrays is right whenever it is taken: the
// first range starts outside a string, and a range is taken only when it
// ends outside one, so every range starts where the text really stands. The
// elements found are then the text's own and, with one comma between each
// two, the text is JSON only if every piece is. A text given back piece by
// piece relies on it: once a piece is refused, the text is refused without
// being parsed again.
//
// The markers must be the only strings of A "[" marker "]" B that look like
// one: a marker written in the text itself could stand in the place of one
// of the inserted ones (a repeated key keeps the last value of its object),
// and the document would then hold elements where Qt's holds the text's
// string. Every marker begins with the character U+0000, so a text that may
// hold that character anywhere goes to Qt whole; without it in the text,
// every string that begins with it is an inserted marker, and a marker that
// a repeated key dropped leaves the count short.

namespace {

// Shorter texts are parsed at once.
constexpr int kParallelBytes = JsonReader::WholeBelowBytes;
// Elements per piece: fewer are parsed faster on one thread.
constexpr int kPieceElements = JsonReader::PieceElements;
// A range of the scan holds at least this many bytes of text per element of
// a piece (128 KB for a data file), and there are at most kScanRanges. How
// the text is cut (ranges, pieces) depends on the text alone, never on the
// cores: a text is read in pieces on a machine of one core as on one of
// eight.
constexpr int kScanBytesPerElement = 64;
constexpr int kScanRanges = 8;
// A thread scans or parses at least this much text: less is done on the
// calling thread sooner than a thread starts (a small text in pieces of a
// few elements made a thread for every few of them).
constexpr qint64 kThreadBytes = 64 * 1024;
// Far below Qt's nesting limit, so that Qt alone refuses texts too deep.
constexpr int kMaxDepth = JsonReader::MostDepth;
// The marker string standing for an array's elements in the text without
// them, in JSON; a text that may hold its first character is parsed whole.
constexpr char kMarkerText[] = "\"\\u0000valtrix-elements-";

// A container's text, from its opening to its closing bracket.
struct Span
{
    int begin;
    int end;
};

struct LongArray
{
    Span brackets;
    std::vector<Span> elements;
};

// A run of elements of one array, parsed on its own. A piece is parsed where
// it stands, between brackets written over the bytes just before and after
// it, unless the byte before it is the one after the piece before: then its
// text is copied between brackets.
struct Piece
{
    int array;
    Span text;
    // The index of its first element in the array, and how many it holds.
    int first;
    int elements;
    bool inPlace = false;
    // The bytes that the brackets stand over while the piece is parsed.
    char before = 0;
    char after = 0;
    QJsonArray parsed;
    bool ok = false;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether text[from, to) is white space only.
bool onlySpace(const char *text, int from, int to)
{
    return std::all_of(text + from, text + to, isSpace);
}

// Whether text[from, to) is one comma between white space.
bool oneComma(const char *text, int from, int to)
{
    const char *comma = std::find(text + from, text + to, ',');
    return comma != text + to && onlySpace(text, from, int(comma - text)) &&
           onlySpace(text, int(comma - text) + 1, to);
}

QString markerPrefix()
{
    return QChar(0) + QStringLiteral("valtrix-elements-");
}

QString markerString(int index)
{
    return markerPrefix() + QString::number(index);
}

// The index of the array whose marker `value` is, or -1.
int markerIndex(const QJsonValue &value)
{
    if (!value.isArray())
        return -1;
    const QJsonArray array = value.toArray();
    if (array.size() != 1 || !array.at(0).isString())
        return -1;
    const QString text = array.at(0).toString();
    if (!text.startsWith(markerPrefix()))
        return -1;
    bool number = false;
    const int index = text.midRef(markerPrefix().size()).toInt(&number);
    return number && index >= 0 && text == markerString(index) ? index : -1;
}

// Where the scanning threads start: line starts, which lie outside strings in
// every text Qt writes (it escapes line breaks in strings).
std::vector<int> rangeStarts(const QByteArray &json, int ranges)
{
    std::vector<int> starts{0};
    for (int k = 1; k < ranges; ++k) {
        const int newline = json.indexOf('\n', int(qint64(json.size()) * k / ranges));
        if (newline < 0)
            break;
        if (newline + 1 > starts.back() && newline + 1 < json.size())
            starts.push_back(newline + 1);
    }
    starts.push_back(json.size());
    return starts;
}

// Whether text[begin, end) may hold the character U+0000: as a byte of its
// own, which Qt takes inside a string, or escaped ("\u0000"). Escapes hold
// no line break, so none spans two ranges.
bool mayHoldNul(const char *text, int begin, int end)
{
    if (std::memchr(text + begin, '\0', size_t(end - begin)))
        return true;
    const char *const stop = text + end;
    for (const char *at = text + begin;
         (at = static_cast<const char *>(std::memchr(at, '\\', size_t(stop - at)))); ++at) {
        if (stop - at >= 6 && at[1] == 'u' && at[2] == '0' && at[3] == '0' && at[4] == '0' &&
            at[5] == '0')
            return true;
    }
    return false;
}

// The brackets of text[begin, end) outside strings (their offsets: the text
// tells which each is), from outside a string; false when the range ends
// inside one.
bool scanBrackets(const char *text, int begin, int end, std::vector<int> &brackets)
{
    bool inString = false;
    for (int i = begin; i < end; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case ']':
        case '{':
        case '}':
            brackets.push_back(i);
            break;
        default:
            break;
        }
    }
    return !inString;
}

// Whether the array opening at `at` is the value of a member named `key`.
bool isMemberNamed(const char *text, int at, const QByteArray &key)
{
    int before = at - 1;
    while (before >= 0 && isSpace(text[before]))
        --before;
    if (before < 0 || text[before] != ':')
        return false;
    --before;
    while (before >= 0 && isSpace(text[before]))
        --before;
    if (before < 0 || text[before] != '"')
        return false;
    const char *open = JsonTextLength::openingQuote(text, text + before);
    return open && JsonTextLength::reads(open + 1, text + before, key);
}

// The outermost arrays of the brackets with enough container elements for
// two pieces, or with any under `makerKey` (none when empty), in text order;
// false when the brackets do not nest.
bool findLongArrays(const char *text, const std::vector<std::vector<int>> &ranges, int piece,
                    const QByteArray &makerKey, std::vector<LongArray> &found)
{
    std::vector<int> open;
    // The container elements of the array open at each depth.
    std::vector<std::vector<Span>> elements;
    for (const std::vector<int> &brackets : ranges) {
        for (const int at : brackets) {
            const char c = text[at];
            if (c == '[' || c == '{') {
                open.push_back(at);
                if (open.size() > size_t(kMaxDepth))
                    return false;
                if (elements.size() < open.size())
                    elements.resize(open.size());
                elements[open.size() - 1].clear();
                continue;
            }
            if (open.empty() || (text[open.back()] == '[') != (c == ']'))
                return false;
            const Span span{open.back(), at};
            const bool isArray = text[open.back()] == '[';
            open.pop_back();
            std::vector<Span> &own = elements[open.size()];
            if (isArray && !own.empty() &&
                (qint64(own.size()) >= 2 * qint64(piece) ||
                 (!makerKey.isEmpty() && isMemberNamed(text, span.begin, makerKey))))
                found.push_back({span, std::move(own)});
            own.clear();
            if (!open.empty() && text[open.back()] == '[')
                elements[open.size() - 1].push_back(span);
        }
    }
    if (!open.empty())
        return false;
    std::sort(found.begin(), found.end(), [](const LongArray &a, const LongArray &b) {
        return a.brackets.begin < b.brackets.begin;
    });
    std::vector<LongArray> outermost;
    for (LongArray &array : found) {
        if (outermost.empty() || array.brackets.begin > outermost.back().brackets.end)
            outermost.push_back(std::move(array));
    }
    found = std::move(outermost);
    return true;
}

// Whether `arrays` open exactly at `cutArrays`.
bool cutAt(const std::vector<LongArray> &arrays, const std::vector<int> &cutArrays)
{
    return std::equal(arrays.begin(), arrays.end(), cutArrays.begin(), cutArrays.end(),
                      [](const LongArray &array, int at) { return array.brackets.begin == at; });
}

// The pieces of the arrays: consecutive elements, joined by one comma each
// to the piece before; false when an array holds more than its container
// elements, one comma between each two and white space around them (a
// number between two objects would leave a piece's count short of its
// elements: checked here, before any of the text is given back).
bool cutPieces(const QByteArray &json, const std::vector<LongArray> &arrays, int piece,
               std::vector<Piece> &pieces)
{
    const char *text = json.constData();
    for (int a = 0; a < int(arrays.size()); ++a) {
        const LongArray &array = arrays[a];
        const std::vector<Span> &elements = array.elements;
        if (!onlySpace(text, array.brackets.begin + 1, elements.front().begin) ||
            !onlySpace(text, elements.back().end + 1, array.brackets.end))
            return false;
        const int count = int(elements.size());
        for (int e = 1; e < count; ++e) {
            if (!oneComma(text, elements[e - 1].end + 1, elements[e].begin))
                return false;
        }
        // Pieces of about `piece` elements however many threads parse them:
        // a text given back piece by piece goes as it is parsed.
        const int parts = std::max(1, count / piece);
        for (int p = 0; p < parts; ++p) {
            const int first = int(qint64(count) * p / parts);
            const int last = int(qint64(count) * (p + 1) / parts) - 1;
            // Between two pieces, a comma and nothing else leaves one byte
            // for the closing bracket of the first and the opening one of
            // the second.
            Piece cut;
            cut.array = a;
            cut.text = {elements[first].begin, elements[last].end};
            cut.first = first;
            cut.elements = last - first + 1;
            cut.inPlace = p == 0 || elements[first].begin - elements[first - 1].end > 2;
            pieces.push_back(std::move(cut));
        }
    }
    return true;
}

// How many of `parts` consecutive parts of a text of `bytes` a thread takes
// at least, so that it has kThreadBytes of the text: all of them (the
// calling thread alone) when the text is shorter than two threads' share.
int partsPerThread(int parts, qint64 bytes)
{
    const qint64 most = std::max(1, parts);
    if (bytes <= 0)
        return int(most);
    return int(std::clamp<qint64>((kThreadBytes * parts + bytes - 1) / bytes, 1, most));
}

// Appends text[from, to) to `into` without the whitespace between its tokens
// (nothing when `into` is null); returns the bytes it holds so.
qint64 appendContent(QByteArray *into, const char *text, int from, int to)
{
    qint64 bytes = 0;
    const char *const end = text + to;
    for (const char *at = text + from; at < end;) {
        if (isSpace(*at)) {
            ++at;
            continue;
        }
        const char *next = at + 1;
        if (*at == '"') {
            next = std::min(end, JsonTextLength::closingQuote(at + 1, end) + 1);
        } else {
            while (next < end && !isSpace(*next) && *next != '"')
                ++next;
        }
        if (into)
            into->append(at, int(next - at));
        bytes += next - at;
        at = next;
    }
    return bytes;
}

// The text with each array's elements replaced by its marker, and without
// the whitespace between the tokens outside them: a text whose arrays are
// followed by megabytes of blanks is not copied with them.
QByteArray skeleton(const QByteArray &json, const std::vector<LongArray> &arrays)
{
    const char *text = json.constData();
    const auto withMarkers = [&](QByteArray *into) {
        qint64 bytes = 0;
        int from = 0;
        for (int a = 0; a < int(arrays.size()); ++a) {
            bytes += appendContent(into, text, from, arrays[a].brackets.begin + 1);
            const QByteArray marker = kMarkerText + QByteArray::number(a) + '"';
            if (into)
                into->append(marker);
            bytes += marker.size();
            from = arrays[a].brackets.end;
        }
        return bytes + appendContent(into, text, from, json.size());
    };
    QByteArray outline;
    outline.reserve(int(withMarkers(nullptr)));
    withMarkers(&outline);
    return outline;
}

// Writes the brackets of the pieces parsed in place over the text, keeping
// what they stand over. The pieces of an array lie within its brackets, so
// the text outside the arrays stays as it is.
void bracketInPlace(char *text, std::vector<Piece> &pieces)
{
    for (Piece &piece : pieces) {
        if (!piece.inPlace)
            continue;
        piece.before = std::exchange(text[piece.text.begin - 1], '[');
        piece.after = std::exchange(text[piece.text.end + 1], ']');
    }
}

// The bytes of text the pieces hold.
qint64 piecesBytes(const std::vector<Piece> &pieces)
{
    qint64 bytes = 0;
    for (const Piece &piece : pieces)
        bytes += piece.text.end + 1 - piece.text.begin;
    return bytes;
}

// Puts back what the brackets of the pieces stood over.
void unbracket(char *text, const std::vector<Piece> &pieces)
{
    for (const Piece &piece : pieces) {
        if (!piece.inPlace)
            continue;
        text[piece.text.begin - 1] = piece.before;
        text[piece.text.end + 1] = piece.after;
    }
}

// Which of the arrays stand as members named `key` of an object of `value`.
void markArraysUnder(const QJsonValue &value, const QString &key, std::vector<char> &under)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const int index = it.key() == key ? markerIndex(it.value()) : -1;
            if (index >= 0 && index < int(under.size()))
                under[size_t(index)] = 1;
            else
                markArraysUnder(it.value(), key, under);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            markArraysUnder(element, key, under);
    }
}

// Whether the maker made every element of the piece: from its text, or,
// where the text is not in the form the maker reads, from Qt's value of that
// element alone (so that a thread holds one element's document at a time,
// never a piece's).
bool makeElements(const QByteArray &json, const LongArray &array, const Piece &piece,
                  JsonElementMaker &maker)
{
    const char *text = json.constData();
    for (int e = piece.first; e < piece.first + piece.elements; ++e) {
        const Span &element = array.elements[size_t(e)];
        if (maker.fromText(piece.array, e, text + element.begin, text + element.end))
            continue;
        QJsonParseError error;
        const QJsonDocument value = QJsonDocument::fromJson(
            QByteArray::fromRawData(text + element.begin, element.end - element.begin + 1), &error);
        if (error.error != QJsonParseError::NoError)
            return false;
        maker.fromValue(piece.array, e,
                        value.isObject() ? QJsonValue(value.object()) : QJsonValue(value.array()));
    }
    return true;
}

void parsePiece(const QByteArray &json, Piece &piece)
{
    QByteArray text;
    if (piece.inPlace) {
        text = QByteArray::fromRawData(json.constData() + piece.text.begin - 1,
                                       piece.text.end - piece.text.begin + 3);
    } else {
        text.reserve(piece.text.end - piece.text.begin + 3);
        text += '[';
        text.append(json.constData() + piece.text.begin, piece.text.end - piece.text.begin + 1);
        text += ']';
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    piece.parsed = document.array();
    piece.ok = error.error == QJsonParseError::NoError && document.isArray() &&
               piece.parsed.size() == piece.elements;
}

// Puts the joined arrays where their markers stand in `value`, marking each in
// `placed` and counting it in `count`; false when a marker stands twice.
bool placeArrays(QJsonValue &value, const std::vector<QJsonArray> &arrays,
                 std::vector<bool> &placed, int &count)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        const int before = count;
        for (auto it = object.begin(); it != object.end(); ++it) {
            QJsonValue member = it.value();
            const int inMember = count;
            if (!placeArrays(member, arrays, placed, count))
                return false;
            if (count != inMember)
                it.value() = member;
        }
        if (count != before)
            value = object;
        return true;
    }
    if (!value.isArray())
        return true;
    QJsonArray array = value.toArray();
    if (array.size() == 1 && array.at(0).isString()) {
        const QString text = array.at(0).toString();
        for (int a = 0; a < int(arrays.size()); ++a) {
            if (text != markerString(a))
                continue;
            if (placed[a])
                return false;
            placed[a] = true;
            ++count;
            value = arrays[a];
            return true;
        }
        return true;
    }
    const int before = count;
    for (int i = 0; i < array.size(); ++i) {
        QJsonValue element = array.at(i);
        const int inElement = count;
        if (!placeArrays(element, arrays, placed, count))
            return false;
        if (count != inElement)
            array.replace(i, element);
    }
    if (count != before)
        value = array;
    return true;
}

// Whether each of the `arrays` markers stands once in `outline`, so that
// every array would be placed.
bool placesEveryArray(const QJsonValue &outline, size_t arrays)
{
    QJsonValue trial = outline;
    std::vector<bool> placed(arrays, false);
    int count = 0;
    return placeArrays(trial, std::vector<QJsonArray>(arrays), placed, count) &&
           count == int(arrays);
}

enum class Joining
{
    // The document was joined from the pieces; the text is let go of.
    Joined,
    // The text does not split cleanly: it is as it was, to be parsed whole.
    Whole,
    // A piece is not JSON, so neither is the text (given back in part).
    Refused
};

// The elements of the pieces of the arrays that `made` marks are made by
// `maker`; the others are parsed by Qt.
void readPieces(const QByteArray &json, const std::vector<LongArray> &arrays,
                const std::vector<char> &made, JsonElementMaker *maker, Piece &piece)
{
    if (made[size_t(piece.array)])
        piece.ok = makeElements(json, arrays[size_t(piece.array)], piece, *maker);
    else
        parsePiece(json, piece);
}

// The arrays of `root` that `maker` makes, made ready for it.
std::vector<char> prepareMaker(const QJsonValue &root, const std::vector<LongArray> &arrays,
                               JsonElementMaker *maker)
{
    std::vector<char> made(arrays.size(), 0);
    if (!maker)
        return made;
    markArraysUnder(root, maker->key(), made);
    std::vector<int> counts(arrays.size(), 0);
    for (size_t a = 0; a < arrays.size(); ++a)
        counts[a] = made[a] ? int(arrays[a].elements.size()) : 0;
    maker->prepare(counts);
    return made;
}

// The document joined from the pieces of `json`. With `givingBack`, the
// memory of each piece's text is given back once the piece is parsed. The
// arrays under the maker's key (when there is a maker) are made by it, their
// markers left in the document. With `cutArrays`, the text is cut only where
// they say.
Joining joined(QByteArray &json, int piece, bool givingBack, JsonElementMaker *maker,
               const std::vector<int> *cutArrays, QJsonDocument &document)
{
    const qint64 rangeBytes = qint64(piece) * kScanBytesPerElement;
    const int ranges = int(std::clamp<qint64>(json.size() / rangeBytes, 1, kScanRanges));
    const std::vector<int> starts = rangeStarts(json, ranges);
    std::vector<std::vector<int>> brackets(starts.size() - 1);
    std::vector<char> scanned(brackets.size(), 0);
    const int rangesPerThread = partsPerThread(int(brackets.size()), json.size());
    ParallelChunks::run(int(brackets.size()), rangesPerThread, [&](int, int begin, int end) {
        for (int r = begin; r < end; ++r)
            scanned[r] = scanBrackets(json.constData(), starts[r], starts[r + 1], brackets[r]) &&
                         !mayHoldNul(json.constData(), starts[r], starts[r + 1]);
    });
    std::vector<LongArray> arrays;
    const QByteArray makerKey = maker ? maker->key().toLatin1() : QByteArray();
    if (std::count(scanned.begin(), scanned.end(), 0) > 0 ||
        !findLongArrays(json.constData(), brackets, piece, makerKey, arrays) || arrays.empty() ||
        (cutArrays && !cutAt(arrays, *cutArrays)))
        return Joining::Whole;
    brackets.clear();
    std::vector<Piece> pieces;
    if (!cutPieces(json, arrays, piece, pieces))
        return Joining::Whole;

    QJsonParseError error;
    const QJsonDocument outline = QJsonDocument::fromJson(skeleton(json, arrays), &error);
    if (error.error != QJsonParseError::NoError)
        return Joining::Whole;
    QJsonValue root =
        outline.isObject() ? QJsonValue(outline.object()) : QJsonValue(outline.array());
    // Where the arrays go depends on the outline alone: tried with empty
    // ones, the placing tells whether the text splits cleanly before any of
    // it is parsed or given back.
    if (!placesEveryArray(root, arrays.size()))
        return Joining::Whole;
    const std::vector<char> made = prepareMaker(root, arrays, maker);
    // Parsed where they stand, the pieces need no copy of the text beside
    // it: with all of them parsed at once, that copy would be as large as
    // the text. The text is written to before the threads start and put back
    // after they end, before anything else reads it (Qt's parser, when the
    // pieces fail); a text that the caller shares is copied once first.
    char *text = json.data();
    bracketInPlace(text, pieces);
    const int piecesPerThread = partsPerThread(int(pieces.size()), piecesBytes(pieces));
    ParallelChunks::run(int(pieces.size()), piecesPerThread, [&](int, int begin, int end) {
        for (int p = begin; p < end; ++p) {
            readPieces(json, arrays, made, maker, pieces[p]);
            if (givingBack && pieces[p].ok)
                MemoryPages::giveBack(text, pieces[p].text.begin, pieces[p].text.end);
        }
    });
    unbracket(text, pieces);
    // Once the brackets are found outside every string (each range of the
    // scan ends outside one, the first starts outside one), a piece that is
    // not JSON makes the text none either: the pieces hold the text's
    // elements, cut where one ends and the next begins.
    if (!std::all_of(pieces.begin(), pieces.end(), [](const Piece &part) { return part.ok; }))
        return givingBack ? Joining::Refused : Joining::Whole;
    json = QByteArray();
    // Each piece goes once its elements are in its array.
    std::vector<QJsonArray> whole(arrays.size());
    for (size_t a = 0; a < arrays.size(); ++a) {
        if (made[a])
            whole[a] = QJsonArray{markerString(int(a))};
    }
    for (Piece &part : pieces) {
        if (made[size_t(part.array)])
            continue;
        QJsonArray &array = whole[part.array];
        if (array.isEmpty()) {
            array = std::move(part.parsed);
            continue;
        }
        for (const QJsonValue &element : qAsConst(part.parsed))
            array.append(element);
        part.parsed = QJsonArray();
    }
    pieces.clear();

    std::vector<bool> placed(arrays.size(), false);
    int count = 0;
    placeArrays(root, whole, placed, count);
    document = root.isObject() ? QJsonDocument(root.toObject()) : QJsonDocument(root.toArray());
    return Joining::Joined;
}

} // namespace

QJsonDocument JsonReader::document(QByteArray json, QJsonParseError *error)
{
    if (json.size() < kParallelBytes)
        return QJsonDocument::fromJson(json, error);
    return document(std::move(json), error, kPieceElements);
}

QJsonDocument JsonReader::document(QByteArray json, QJsonParseError *error, int piece,
                                   bool *inPieces)
{
    QJsonDocument document;
    const bool split =
        joined(json, std::max(1, piece), false, nullptr, nullptr, document) == Joining::Joined;
    if (inPieces)
        *inPieces = split;
    if (!split)
        return QJsonDocument::fromJson(json, error);
    if (error)
        *error = QJsonParseError{0, QJsonParseError::NoError};
    return document;
}

namespace {

// The document of a text handed over (JsonReader::takeDocument) in pieces
// of at least `piece` elements (none when it is 0: a data file's, whole
// when short), within `admission` when there is one.
QJsonDocument taken(QByteArray json, JsonReader::Reading *reading, int piece,
                    JsonElementMaker *maker, const JsonReader::Admission *admission)
{
    QJsonDocument document;
    const Joining joining =
        piece == 0 && json.size() < kParallelBytes
            ? Joining::Whole
            : joined(json, piece == 0 ? kPieceElements : std::max(1, piece), true, maker,
                     admission ? &admission->cutArrays : nullptr, document);
    if (joining == Joining::Joined) {
        *reading = JsonReader::Reading::Parsed;
        return document;
    }
    // A document not joined holds none of the made arrays.
    if (maker)
        maker->prepare({});
    if (joining == Joining::Refused) {
        *reading = JsonReader::Reading::NotJson;
        return QJsonDocument();
    }
    if (admission && admission->whole && !admission->whole()) {
        *reading = JsonReader::Reading::Refused;
        return QJsonDocument();
    }
    QJsonParseError error;
    document = QJsonDocument::fromJson(json, &error);
    *reading = error.error == QJsonParseError::NoError ? JsonReader::Reading::Parsed
                                                       : JsonReader::Reading::NotJson;
    return document;
}

} // namespace

QJsonDocument JsonReader::takeDocument(QByteArray json, bool *parsed, JsonElementMaker *maker)
{
    Reading reading = Reading::NotJson;
    const QJsonDocument document = taken(std::move(json), &reading, 0, maker, nullptr);
    *parsed = reading == Reading::Parsed;
    return document;
}

QJsonDocument JsonReader::takeDocument(QByteArray json, bool *parsed, int piece,
                                       JsonElementMaker *maker)
{
    Reading reading = Reading::NotJson;
    const QJsonDocument document =
        taken(std::move(json), &reading, std::max(1, piece), maker, nullptr);
    *parsed = reading == Reading::Parsed;
    return document;
}

QJsonDocument JsonReader::takeDocument(QByteArray json, Reading *reading, JsonElementMaker *maker,
                                       const Admission &admission)
{
    return taken(std::move(json), reading, 0, maker, &admission);
}

QJsonDocument JsonReader::takeDocument(QByteArray json, Reading *reading, int piece,
                                       JsonElementMaker *maker, const Admission &admission)
{
    return taken(std::move(json), reading, std::max(1, piece), maker, &admission);
}

int JsonReader::madeArray(const QJsonValue &value)
{
    return markerIndex(value);
}
