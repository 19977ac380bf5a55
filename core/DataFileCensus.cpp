#include "DataFileCensus.h"

#include "JsonTextLength.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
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
    Counter(DataFileCensus &census, const QString &shownKey, const QString &textKey)
        : m_census(census)
        , m_shownKey(shownKey.toLatin1())
        , m_textKey(textKey.toLatin1())
    {
    }

    void open(bool object)
    {
        ++m_census.containers;
        // Deeper than Qt reads: the parse refuses the text, and the census
        // holds no frame for each bracket of a text of a gigabyte of them.
        if (m_frames.size() >= kMostDepth || m_tooDeep > 0) {
            ++m_tooDeep;
            return;
        }
        const Kind kind = begin(object ? Value::Object : Value::Array);
        if (kind == Kind::Run) {
            ++m_census.runs;
            ++m_runsOpen;
        }
        m_frames.push_back({object, kind});
    }

    void close()
    {
        if (m_tooDeep > 0) {
            --m_tooDeep;
            return;
        }
        if (m_frames.empty())
            return;
        if (m_frames.back().kind == Kind::Run && --m_runsOpen == 0) {
            m_census.mostShownElements = qMax(m_census.mostShownElements, m_shownInRun);
            m_shownInRun = 0;
        }
        m_frames.pop_back();
    }

    // A text that ends inside a run counts what it showed too.
    void end() { m_census.mostShownElements = qMax(m_census.mostShownElements, m_shownInRun); }

    void comma()
    {
        if (!m_frames.empty() && m_frames.back().object)
            m_frames.back().keyNext = true;
    }

    void string(const char *first, const char *last)
    {
        m_census.stringBytes += last - first;
        if (!m_frames.empty() && m_frames.back().object && m_frames.back().keyNext) {
            Frame &object = m_frames.back();
            ++m_census.keys;
            object.keyNext = false;
            if (object.kind == Kind::Root && isKey(first, last, kBodyKey))
                object.member = Kind::Body;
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
        begin(Value::Scalar);
        ++m_census.values;
    }

private:
    // A value begins: what it is, in the container it stands in.
    Kind begin(Value value)
    {
        if (m_frames.empty())
            return Kind::Root;
        Frame &parent = m_frames.back();
        if (parent.object) {
            const Kind member = std::exchange(parent.member, Kind::Other);
            if ((member == Kind::Shown || member == Kind::Text) && value == Value::Array)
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
        if (parent.kind == Kind::Shown)
            ++m_shownInRun;
        return Kind::Other;
    }

    // Qt's parser refuses a text nested deeper than this.
    static constexpr size_t kMostDepth = 1024;

    DataFileCensus &m_census;
    const QByteArray m_shownKey;
    const QByteArray m_textKey;
    std::vector<Frame> m_frames;
    qint64 m_tooDeep = 0;
    // The runs open (one, or none: runs are the objects of "Body"), and the
    // elements under the shown key of the one open.
    int m_runsOpen = 0;
    qint64 m_shownInRun = 0;
};

} // namespace

DataFileCensus DataFileCensus::of(const QByteArray &json, const QString &shownKey,
                                  const QString &textKey)
{
    DataFileCensus census;
    Counter counter(census, shownKey, textKey);
    const char *at = json.constData();
    const char *const end = at + json.size();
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
        case ':':
        case ' ':
        case '\t':
        case '\n':
        case '\r':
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
    return census;
}

qint64 DataFileCensus::memoryBytes(qint64 runBytes, qint64 shownElementBytes,
                                   qint64 textElementBytes) const
{
    return runs * runBytes + elements * ElementBytes + textElements * textElementBytes +
           containers * ContainerBytes + values * ValueBytes + keys * KeyBytes +
           stringBytes * StringByteBytes + mostShownElements * shownElementBytes;
}
