#include "DataFileCensus.h"

#include "JsonTextLength.h"
#include "SharedTexts.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The member of the document that holds the runs (DataFileEnvelope's).
constexpr char kBodyKey[] = "Body";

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
    // last key read is.
    bool keyNext = true;
    Kind member = Kind::Other;
    // Whether it is a sample or stands inside one.
    bool inSample = false;
};

// Whether the key whose text is [first, last) is `key` (plain ASCII),
// escapes read as the parse reads them.
bool isKey(const char *first, const char *last, const QByteArray &key)
{
    const size_t length = size_t(last - first);
    if (!std::memchr(first, '\\', length))
        return int(length) == key.size() && std::memcmp(first, key.constData(), length) == 0;
    // Rare: a key written with escapes is read as Qt reads it.
    const QByteArray text = "[\"" + QByteArray(first, int(length)) + "\"]";
    return QJsonDocument::fromJson(text).array().at(0).toString() == QLatin1String(key);
}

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
            const QString &samplesKey)
        : m_census(census)
        , m_shownKey(shownKey.toLatin1())
        , m_textKey(textKey.toLatin1())
        , m_samplesKey(samplesKey.toLatin1())
    {
    }

    void open(bool object)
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
        bool inSample = false;
        const Kind kind = begin(object ? Value::Object : Value::Array, &inSample);
        m_census.inSamples.containers += inSample ? 1 : 0;
        if (kind == Kind::Run) {
            ++m_census.runs;
            ++m_runsOpen;
        }
        Frame frame{object, kind};
        frame.inSample = inSample;
        m_frames.push_back(frame);
    }

    void close()
    {
        if (m_tooDeep > 0) {
            --m_tooDeep;
            return;
        }
        if (m_frames.empty())
            return;
        if (m_frames.back().kind == Kind::Run && --m_runsOpen == 0)
            end();
        m_frames.pop_back();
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
        // A sample's own text stands in the samples list.
        const bool inSample = !m_frames.empty() &&
                              (m_frames.back().inSample || m_frames.back().kind == Kind::Samples);
        m_census.inSamples.stringBytes += inSample ? last - first : 0;
        const bool key = !m_frames.empty() && m_frames.back().object && m_frames.back().keyNext;
        if (inSample && !key)
            sampleText(first, last);
        if (key) {
            Frame &object = m_frames.back();
            ++m_census.keys;
            m_census.inSamples.keys += inSample ? 1 : 0;
            object.keyNext = false;
            if (object.kind == Kind::Root && isKey(first, last, kBodyKey))
                object.member = Kind::Body;
            else if (object.kind == Kind::Run && !m_samplesKey.isEmpty() &&
                     isKey(first, last, m_samplesKey))
                object.member = Kind::Samples;
            else if (m_runsOpen > 0 && !m_shownKey.isEmpty() && isKey(first, last, m_shownKey))
                object.member = Kind::Shown;
            else if (m_runsOpen > 0 && !m_textKey.isEmpty() && isKey(first, last, m_textKey))
                object.member = Kind::Text;
            else
                object.member = Kind::Other;
            return;
        }
        scalar();
    }

    void scalar()
    {
        bool inSample = false;
        begin(Value::Scalar, &inSample);
        ++m_census.values;
        m_census.inSamples.values += inSample ? 1 : 0;
    }

private:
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

    // A value begins: what it is, in the container it stands in, and
    // whether it is a sample or stands inside one.
    Kind begin(Value value, bool *inSample)
    {
        if (m_frames.empty())
            return Kind::Root;
        Frame &parent = m_frames.back();
        *inSample = parent.inSample;
        if (parent.object) {
            const Kind member = std::exchange(parent.member, Kind::Other);
            if ((member == Kind::Shown || member == Kind::Text || member == Kind::Samples) &&
                value == Value::Array)
                return member;
            if (member != Kind::Body || value == Value::Scalar)
                return Kind::Other;
            return value == Value::Object ? Kind::Run : Kind::Body;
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
    const QByteArray m_shownKey;
    const QByteArray m_textKey;
    const QByteArray m_samplesKey;
    std::vector<Frame> m_frames;
    qint64 m_tooDeep = 0;
    // The runs open (one, or none: runs are the objects of "Body"), and the
    // elements under the shown key of the one open.
    int m_runsOpen = 0;
    qint64 m_shownInRun = 0;
    qint64 m_samplesInRun = 0;
    std::unordered_set<std::string> m_texts;
};

} // namespace

DataFileCensus DataFileCensus::of(const QByteArray &json, const QString &shownKey,
                                  const QString &textKey, const QString &samplesKey)
{
    DataFileCensus census;
    Counter counter(census, shownKey, textKey, samplesKey);
    const char *at = json.constData();
    const char *const end = at + json.size();
    qint64 whitespace = 0;
    while (at < end) {
        switch (*at) {
        case '{':
        case '[':
            counter.open(*at == '{');
            ++at;
            break;
        case '}':
        case ']':
            counter.close();
            ++at;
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
    counter.end();
    census.textBytes = json.size();
    census.contentBytes = json.size() - whitespace;
    return census;
}

qint64 DataFileCensus::memoryBytes(const Costs &costs) const
{
    return PageBytes + contentMemoryBytes(costs) + textBytes * costs.sample.heldTextPercent / 100;
}

qint64 DataFileCensus::contentMemoryBytes(const Costs &costs) const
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
    if (!apart)
        return runs * costs.runBytes + outside + textElements * costs.textElementBytes +
               mostShownElements * costs.shownElementBytes;
    // Each reading thread keeps its own texts: a text new to the one pool
    // counted may be new to each of them, and no more texts are made than
    // the samples hold.
    const qint64 made = qMin(sampleTexts, newTexts * qMax(1, costs.readingThreads));
    const qint64 madeBytes = (newTexts > 0 ? newTextBytes * made / newTexts : 0) + longTextBytes;
    const qint64 inside =
        samples * costs.sample.sampleBytes + mostSamples * costs.sample.shownSampleBytes +
        in.containers * costs.sample.inSample.containers +
        in.elements * costs.sample.inSample.elements + in.values * costs.sample.inSample.values +
        in.keys * costs.sample.inSample.keys + in.stringBytes * costs.sample.inSample.stringBytes +
        (made + longTexts) * NewTextBytes + madeBytes * 2;
    return runs * costs.runBytes + outside + inside + textElements * costs.textElementBytes +
           mostShownElements * costs.shownElementBytes;
}
