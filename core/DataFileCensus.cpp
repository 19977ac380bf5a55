#include "DataFileCensus.h"

#include "DataFileStream.h"
#include "JsonReader.h"
#include "JsonTextLength.h"
#include "ParallelChunks.h"
#include "SharedTexts.h"

#include <QtMath>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The member of the document that holds the runs (DataFileEnvelope's).
constexpr char kBodyKey[] = "Body";

// How Qt 5's document lays out a container (QCborContainerPrivate): a block
// of its own, a vector of its elements (an object's keys and values each
// one), and a byte array of its strings, each string's length before its
// characters (ASCII as it is, else UTF-16) at a multiple of four bytes. The
// vector and the byte array grow to a power of two beyond their header as
// they are filled; an empty container takes no block.
constexpr qint64 kQtContainerBlock = 32;
constexpr qint64 kQtArrayHeader = 24;
constexpr qint64 kQtElement = 16;
constexpr qint64 kQtStringLength = 4;
// The allocator's blocks: a header beside each, a multiple of 16 bytes, and
// a large one mapped on its own in whole pages.
constexpr qint64 kMappedFrom = 128 * 1024;
constexpr qint64 kPage = 4096;

// The reader's first pass: a note of each bracket, and of each element of an
// array that is an object or array, in vectors that grow by doubling.
constexpr qint64 kScanBracketBytes = 3 * 4;
constexpr qint64 kScanElementBytes = 3 * 8;
// What an array it cuts keeps of each element until its pieces are read
// (where it stands), and a maker of each element it makes (its pointer).
constexpr qint64 kCutElementBytes = 16;
// The mark of an array in the outline's text.
constexpr qint64 kMarkBytes = 32;
// An eighth more of the document for what is not counted block by block.
constexpr qint64 kDocumentSlack = 8;
// What the text is decoded through, beside it, before any of it is read.
constexpr qint64 kDecodingBytes = 2 * (DataFileStream::DefaultSlice + 4);
// What any reading takes beside the text and what it makes of it, whatever
// the file: the stacks its threads touch, the allocator's own.
constexpr qint64 kReadingBytes = qint64(4) << 20;

qint64 allocation(qint64 bytes)
{
    if (bytes >= kMappedFrom)
        return (bytes + 16 + kPage - 1) / kPage * kPage;
    return std::max<qint64>(32, (bytes + 8 + 15) / 16 * 16);
}

qint64 grown(qint64 bytes)
{
    return qint64(qNextPowerOfTwo(quint64(bytes)));
}

// What Qt's document takes for a container of `qtElements` elements whose
// strings take `stringBytes` in it.
qint64 qtContainerBytes(qint64 qtElements, qint64 stringBytes)
{
    if (qtElements == 0)
        return 0;
    return allocation(kQtContainerBlock) +
           allocation(grown(kQtArrayHeader + kQtElement * qtElements)) +
           (stringBytes > 0 ? allocation(grown(kQtArrayHeader + stringBytes + 1)) : 0);
}

// What the census needs of a string's text: whether it is ASCII without an
// escape (Qt keeps it as it is), and whether it may hold the character
// U+0000 escaped (the reader's marks begin with it; a byte of its own is
// looked for in the whole text).
struct StringText
{
    bool plain = true;
    bool escapedNul = false;
};

StringText stringText(const char *first, const char *last)
{
    StringText text;
    for (const char *at = first; at < last; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x80 && c != '\\')
            continue;
        text.plain = false;
        if (c == '\\' && last - at >= 6 && std::memcmp(at + 1, "u0000", 5) == 0)
            text.escapedNul = true;
    }
    return text;
}

// Whether the key whose text is [first, last) is `key` (plain ASCII), its
// escapes read as Qt's parser reads them; `plain` when it holds none.
bool isKey(const char *first, const char *last, bool plain, const QByteArray &key)
{
    if (!plain)
        return JsonTextLength::reads(first, last, key);
    return last - first == key.size() &&
           std::memcmp(first, key.constData(), size_t(key.size())) == 0;
}

// The bytes a string of `length` bytes of text takes in its container: a
// plain one as it is, anything else at most two bytes (a UTF-16 code unit)
// for each byte of its text.
qint64 qtStringBytes(qint64 length, bool plain)
{
    const qint64 stored = plain ? length : 2 * length;
    return (kQtStringLength + stored + 3) / 4 * 4;
}

// What a container of the text is to the census.
enum class Kind
{
    Root,
    // "Body" as an array: its objects are runs.
    Body,
    Run,
    // An array of a run under the shown key.
    Shown,
    // An array of a run under the text key.
    Text,
    // The run's own array under the samples key.
    Samples,
    Other
};

struct Frame
{
    bool object;
    Kind kind;
    // In an object: whether a key comes next, and what the value of the
    // last key read is (and whether it is named the maker's key).
    bool keyNext = true;
    Kind member = Kind::Other;
    bool makerMember = false;
    // Whether it is a sample or stands inside one.
    bool inSample = false;
    // Whether it is the value of a member named the maker's key.
    bool underMakerKey = false;
    // Where its opening bracket stands, and the content before it.
    qint64 at = 0;
    qint64 contentAt = 0;
    // Its elements in Qt's document (an object's keys and values) and the
    // bytes its strings take there.
    qint64 qtElements = 0;
    qint64 stringBytes = 0;
    // What the containers it holds take in Qt's document, read whole and
    // read as cut.
    qint64 whole = 0;
    qint64 cut = 0;
    // Its elements that are objects or arrays, and whether any is not.
    qint64 containerElements = 0;
    bool otherElement = false;
    // The cut arrays counted before it opened.
    size_t cutsBefore = 0;
};

// An array the reader cuts, with its content's bytes (its brackets
// included).
struct CutArray
{
    qint64 at;
    qint64 content;
    // Whether a maker makes its elements from their text.
    bool made;
};

bool endsToken(char c)
{
    switch (c) {
    case ',':
    case ':':
    case ']':
    case '}':
    case '[':
    case '{':
    case '"':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
        return true;
    default:
        return false;
    }
}

enum class Value
{
    Object,
    Array,
    Scalar
};

class Counter
{
public:
    Counter(DataFileCensus &census, const QString &shownKey, const QString &textKey,
            const QString &samplesKey, const QString &makerKey, int piece)
        : m_census(census)
        , m_shownKey(shownKey.toLatin1())
        , m_textKey(textKey.toLatin1())
        , m_samplesKey(samplesKey.toLatin1())
        , m_makerKey(makerKey.toLatin1())
        , m_cutElements(piece > 0 ? 2 * qint64(piece) : JsonReader::CutElements)
        , m_wholeBelowBytes(piece > 0 ? 0 : JsonReader::WholeBelowBytes)
    {
    }

    void open(bool object, qint64 at, qint64 contentAt)
    {
        ++m_census.containers;
        // Deeper than Qt reads: the parse refuses the text, and the census
        // holds no frame for each bracket of a text of a gigabyte of them.
        if (m_frames.size() >= kMostDepth || m_tooDeep > 0) {
            // Inside a sample where the frames end (the parse refuses it).
            m_census.inSamples.containers += m_frames.back().inSample ? 1 : 0;
            ++m_tooDeep;
            return;
        }
        // The reader reads a text it cannot follow so deep whole.
        m_readWhole = m_readWhole || m_frames.size() >= size_t(JsonReader::MostDepth);
        bool inSample = false;
        bool underMakerKey = false;
        const Kind kind = begin(object ? Value::Object : Value::Array, &inSample, &underMakerKey);
        m_census.inSamples.containers += inSample ? 1 : 0;
        if (kind == Kind::Run) {
            ++m_census.runs;
            ++m_runsOpen;
        }
        Frame frame{object, kind};
        frame.inSample = inSample;
        frame.underMakerKey = underMakerKey;
        frame.at = at;
        frame.contentAt = contentAt;
        frame.cutsBefore = m_cuts.size();
        m_frames.push_back(frame);
    }

    void close(qint64 contentAfter)
    {
        if (m_tooDeep > 0) {
            --m_tooDeep;
            return;
        }
        if (m_frames.empty())
            return;
        const Frame &frame = m_frames.back();
        if (frame.kind == Kind::Run && --m_runsOpen == 0)
            end();
        const qint64 own = qtContainerBytes(frame.qtElements, frame.stringBytes);
        const qint64 whole = own + frame.whole;
        // A container that holds a cut array is in the outline, which is
        // copied twice as the arrays are put in their places.
        const bool holdsCut = m_cuts.size() > frame.cutsBefore;
        qint64 cut = (holdsCut ? 3 * own : own) + frame.cut;
        bool cutHere = false;
        if (!frame.object && cuts(frame)) {
            cutHere = true;
            // The outermost arrays alone are cut.
            while (m_cuts.size() > frame.cutsBefore) {
                m_cutContent -= m_cuts.back().content;
                m_cuts.pop_back();
            }
            const qint64 content = contentAfter - frame.contentAt;
            const bool made = !m_makerKey.isEmpty() && frame.underMakerKey;
            m_cuts.push_back({frame.at, content, made});
            m_cutContent += content;
            // An array of other elements than objects and arrays is not cut
            // cleanly: the reader reads the text whole.
            m_readWhole = m_readWhole || frame.otherElement;
            // Made from their text, its elements make no document; parsed in
            // pieces, each piece's array stands beside the whole one until
            // it is joined.
            cut = frame.containerElements * kCutElementBytes + (made ? 0 : own + whole);
        }
        m_largestOwn = std::max(m_largestOwn, own);
        if (!cutHere)
            m_largestUncut = std::max(m_largestUncut, own);
        m_frames.pop_back();
        // An element of an array a maker makes: one whose text is not in the
        // form the maker reads is parsed by Qt alone, on any reading thread.
        if (!m_frames.empty() && !m_frames.back().object && m_frames.back().underMakerKey)
            m_largestMadeElement = std::max(m_largestMadeElement, whole);
        if (m_frames.empty()) {
            m_census.wholeDocumentBytes += whole;
            m_census.cutDocumentBytes += cut;
        } else {
            m_frames.back().whole += whole;
            m_frames.back().cut += cut;
        }
    }

    // A run ends (or the text inside one): what it showed counts.
    void end()
    {
        m_census.mostShownElements = qMax(m_census.mostShownElements, m_shownInRun);
        m_census.mostSamples = qMax(m_census.mostSamples, m_samplesInRun);
        m_shownInRun = 0;
        m_samplesInRun = 0;
    }

    void comma()
    {
        if (!m_frames.empty() && m_frames.back().object)
            m_frames.back().keyNext = true;
    }

    void string(const char *first, const char *last)
    {
        m_census.stringBytes += last - first;
        const StringText text = stringText(first, last);
        m_readWhole = m_readWhole || text.escapedNul;
        // A sample's own text stands in the samples list.
        const bool inSample = !m_frames.empty() &&
                              (m_frames.back().inSample || m_frames.back().kind == Kind::Samples);
        m_census.inSamples.stringBytes += inSample ? last - first : 0;
        const bool key = !m_frames.empty() && m_frames.back().object && m_frames.back().keyNext;
        if (inSample && !key)
            sampleText(first, last);
        if (!m_frames.empty()) {
            m_frames.back().stringBytes += qtStringBytes(last - first, text.plain);
            m_frames.back().qtElements += key ? 1 : 0;
        }
        if (key) {
            Frame &object = m_frames.back();
            ++m_census.keys;
            m_census.inSamples.keys += inSample ? 1 : 0;
            object.keyNext = false;
            const bool plain = text.plain;
            object.makerMember = !m_makerKey.isEmpty() && isKey(first, last, plain, m_makerKey);
            if (object.kind == Kind::Root && isKey(first, last, plain, m_bodyKey))
                object.member = Kind::Body;
            else if (object.kind == Kind::Run && !m_samplesKey.isEmpty() &&
                     isKey(first, last, plain, m_samplesKey))
                object.member = Kind::Samples;
            else if (m_runsOpen > 0 && !m_shownKey.isEmpty() &&
                     isKey(first, last, plain, m_shownKey))
                object.member = Kind::Shown;
            else if (m_runsOpen > 0 && !m_textKey.isEmpty() && isKey(first, last, plain, m_textKey))
                object.member = Kind::Text;
            else
                object.member = Kind::Other;
            return;
        }
        scalar();
    }

    // The text may hold U+0000 outside its strings (Qt refuses it, after
    // the reader has scanned it).
    void holdsNul() { m_readWhole = true; }

    void scalar()
    {
        bool inSample = false;
        bool underMakerKey = false;
        begin(Value::Scalar, &inSample, &underMakerKey);
        ++m_census.values;
        m_census.inSamples.values += inSample ? 1 : 0;
    }

    // Once the text is counted: what the reader cuts and what its reading
    // takes, its first pass apart.
    void finish(qint64 contentBytes)
    {
        while (!m_frames.empty())
            close(contentBytes);
        end();
        // A parse's last growth of a container copies it: once on the
        // calling thread for a text read whole, on every reading thread for
        // the pieces of a text cut.
        m_census.wholeDocumentBytes += m_largestOwn;
        m_readWhole = m_readWhole || m_census.textBytes < m_wholeBelowBytes;
        if (m_readWhole || m_cuts.empty()) {
            m_census.cutArrays.clear();
            m_census.cutDocumentBytes = m_census.wholeDocumentBytes;
        } else {
            for (const CutArray &array : m_cuts) {
                m_census.cutArrays.push_back(int(array.at));
                m_census.madeFromText = m_census.madeFromText || array.made;
            }
            // The outline's text: the content outside the arrays, with
            // their marks.
            m_census.cutDocumentBytes +=
                contentBytes - m_cutContent + qint64(m_cuts.size()) * kMarkBytes +
                ParallelChunks::MostChunks * (m_largestUncut + m_largestMadeElement) + m_largestOwn;
        }
        // What the allocator and the parse take beside the blocks counted
        // (the pages its heaps leave part empty, what a parse makes and lets
        // go of as it goes), with room to spare.
        m_census.wholeDocumentBytes += m_census.wholeDocumentBytes / kDocumentSlack;
        m_census.cutDocumentBytes += m_census.cutDocumentBytes / kDocumentSlack;
        if (m_census.textBytes >= m_wholeBelowBytes)
            m_census.scanBytes =
                2 * m_census.containers * kScanBracketBytes + m_arrayContainers * kScanElementBytes;
    }

private:
    // Whether the reader cuts the array of `frame` (JsonReader's rules).
    bool cuts(const Frame &frame) const
    {
        return frame.containerElements > 0 && (frame.containerElements >= m_cutElements ||
                                               (!m_makerKey.isEmpty() && frame.underMakerKey));
    }

    // A text of a sample: new when a reader's pool of short texts would not
    // hold it (SharedTexts).
    void sampleText(const char *first, const char *last)
    {
        const size_t length = size_t(last - first);
        if (length > size_t(SharedTexts::LongestShared)) {
            ++m_census.longTexts;
            m_census.longTextBytes += qint64(length);
            return;
        }
        ++m_census.sampleTexts;
        const std::string text(first, length);
        if (m_texts.count(text))
            return;
        if (m_texts.size() >= size_t(SharedTexts::PoolSize))
            m_texts.clear();
        m_texts.insert(text);
        ++m_census.newTexts;
        m_census.newTextBytes += qint64(length);
    }

    // A value begins: what it is, in the container it stands in, whether it
    // is a sample or stands inside one, and whether it is the value of a
    // member named the maker's key. It takes an element of its container
    // in Qt's document.
    Kind begin(Value value, bool *inSample, bool *underMakerKey)
    {
        if (m_frames.empty())
            return Kind::Root;
        Frame &parent = m_frames.back();
        *inSample = parent.inSample;
        ++parent.qtElements;
        if (parent.object) {
            *underMakerKey = std::exchange(parent.makerMember, false);
            const Kind member = std::exchange(parent.member, Kind::Other);
            if ((member == Kind::Shown || member == Kind::Text || member == Kind::Samples) &&
                value == Value::Array)
                return member;
            if (member != Kind::Body || value == Value::Scalar)
                return Kind::Other;
            return value == Value::Object ? Kind::Run : Kind::Body;
        }
        if (value == Value::Scalar) {
            parent.otherElement = true;
        } else {
            ++parent.containerElements;
            ++m_arrayContainers;
        }
        if (parent.kind == Kind::Body && value == Value::Object)
            return Kind::Run;
        if (parent.kind == Kind::Text) {
            ++m_census.textElements;
            return Kind::Other;
        }
        ++m_census.elements;
        if (parent.kind == Kind::Samples) {
            ++m_census.samples;
            ++m_samplesInRun;
            *inSample = true;
        } else if (parent.inSample) {
            ++m_census.inSamples.elements;
        }
        if (parent.kind == Kind::Shown)
            ++m_shownInRun;
        return Kind::Other;
    }

    // Qt's parser refuses a text nested deeper than this.
    static constexpr size_t kMostDepth = 1024;

    DataFileCensus &m_census;
    const QByteArray m_bodyKey = kBodyKey;
    const QByteArray m_shownKey;
    const QByteArray m_textKey;
    const QByteArray m_samplesKey;
    const QByteArray m_makerKey;
    // The reader's rules: the container elements that make an array cut,
    // and the texts it reads whole for their length.
    const qint64 m_cutElements;
    const qint64 m_wholeBelowBytes;
    std::vector<Frame> m_frames;
    qint64 m_tooDeep = 0;
    // The runs open (one, or none: runs are the objects of "Body"), and the
    // elements under the shown key of the one open.
    int m_runsOpen = 0;
    qint64 m_shownInRun = 0;
    qint64 m_samplesInRun = 0;
    std::unordered_set<std::string> m_texts;
    // The arrays the reader cuts, and their content's bytes.
    std::vector<CutArray> m_cuts;
    qint64 m_cutContent = 0;
    // Whether the reader reads the text whole whatever its arrays.
    bool m_readWhole = false;
    // The elements of arrays that are objects or arrays.
    qint64 m_arrayContainers = 0;
    // What the largest container takes in Qt's document, and the largest
    // of those that are not cut.
    qint64 m_largestOwn = 0;
    qint64 m_largestUncut = 0;
    // What the largest element of an array under the maker's key takes in
    // Qt's document.
    qint64 m_largestMadeElement = 0;
};

} // namespace

DataFileCensus DataFileCensus::of(const QByteArray &json, const QString &shownKey,
                                  const QString &textKey, const QString &samplesKey,
                                  const QString &makerKey)
{
    return of(json, shownKey, textKey, samplesKey, makerKey, 0);
}

DataFileCensus DataFileCensus::of(const QByteArray &json, const QString &shownKey,
                                  const QString &textKey, const QString &samplesKey,
                                  const QString &makerKey, int piece)
{
    DataFileCensus census;
    census.textBytes = json.size();
    Counter counter(census, shownKey, textKey, samplesKey, makerKey, piece);
    if (std::memchr(json.constData(), '\0', size_t(json.size())))
        counter.holdsNul();
    const char *const begin = json.constData();
    const char *at = begin;
    const char *const end = at + json.size();
    qint64 whitespace = 0;
    while (at < end) {
        switch (*at) {
        case '{':
        case '[':
            counter.open(*at == '{', at - begin, at - begin - whitespace);
            ++at;
            break;
        case '}':
        case ']':
            ++at;
            counter.close(at - begin - whitespace);
            break;
        case ',':
            counter.comma();
            ++at;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            ++whitespace;
            ++at;
            break;
        case ':':
            ++at;
            break;
        case '"': {
            const char *close = JsonTextLength::closingQuote(at + 1, end);
            counter.string(at + 1, close);
            at = close + (close < end ? 1 : 0);
            break;
        }
        default:
            counter.scalar();
            while (at < end && !endsToken(*at))
                ++at;
            break;
        }
    }
    census.contentBytes = json.size() - whitespace;
    counter.finish(census.contentBytes);
    return census;
}

qint64 DataFileCensus::memoryBytes(const Costs &costs) const
{
    return memoryBytes(costs, !cut());
}

qint64 DataFileCensus::memoryBytes(const Costs &costs, bool whole) const
{
    // The reader's first pass is let go of before its document is made, and
    // the document before the runs made of it are shown. The text is let go
    // of once the document is made, before the runs are made of it, but
    // where a maker makes samples from it as it is read.
    const qint64 document = whole ? wholeDocumentBytes : cutDocumentBytes;
    const qint64 objects = runObjectBytes(costs);
    const qint64 firstPass = qMax(kDecodingBytes, scanBytes);
    const qint64 reading =
        kReadingBytes + (!whole && madeFromText
                             ? textBytes + qMax(firstPass, document + objects)
                             : qMax(textBytes + qMax(firstPass, document), document + objects));
    return qMax(reading, PageBytes + modelBytes(costs));
}

qint64 DataFileCensus::contentMemoryBytes(const Costs &costs) const
{
    return contentMemoryBytes(costs, !cut());
}

qint64 DataFileCensus::contentMemoryBytes(const Costs &costs, bool whole) const
{
    // The most the content takes in either of its forms: as the reader's
    // document, or as what the models make of it.
    return qMax(whole ? wholeDocumentBytes : cutDocumentBytes, modelBytes(costs));
}

qint64 DataFileCensus::runObjectBytes(const Costs &costs) const
{
    // What the page alone makes: the columns and charts of the run it
    // shows, the items of a shown list.
    return modelBytes(costs) - mostSamples * costs.sample.shownSampleBytes -
           mostShownElements * costs.shownElementBytes;
}

qint64 DataFileCensus::modelBytes(const Costs &costs) const
{
    // The samples and what they hold cost what the model tells; a model that
    // tells nothing has them counted as any other list's.
    const bool apart = costs.sample.sampleBytes > 0;
    const Tally in = apart ? inSamples : Tally();
    const qint64 listElements = elements - (apart ? in.elements + samples : 0);
    const qint64 outside = listElements * ElementBytes +
                           (containers - in.containers) * ContainerBytes +
                           (values - in.values) * ValueBytes + (keys - in.keys) * KeyBytes +
                           (stringBytes - in.stringBytes) * StringByteBytes;
    const qint64 lists = runs * costs.runBytes + outside + textElements * costs.textElementBytes +
                         mostShownElements * costs.shownElementBytes;
    if (!apart)
        return lists;
    // Each reading thread keeps its own texts: a text new to the one pool
    // counted may be new to each of them, and no more texts are made than
    // the samples hold.
    const qint64 made = qMin(sampleTexts, newTexts * qMax(1, costs.readingThreads));
    const qint64 madeBytes = (newTexts > 0 ? newTextBytes * made / newTexts : 0) + longTextBytes;
    const Tally &kept = costs.sample.inSample;
    return lists + samples * costs.sample.sampleBytes +
           mostSamples * costs.sample.shownSampleBytes + in.containers * kept.containers +
           in.elements * kept.elements + in.values * kept.values + in.keys * kept.keys +
           in.stringBytes * kept.stringBytes + (made + longTexts) * NewTextBytes + madeBytes * 2;
}
