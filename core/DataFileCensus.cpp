#include "DataFileCensus.h"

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

// The quote that ends the string whose text starts at `from`, or `end` when
// none does: a quote after an odd number of backslashes is escaped.
const char *closingQuote(const char *from, const char *end)
{
    for (const char *at = from; at < end; ++at) {
        at = static_cast<const char *>(std::memchr(at, '"', size_t(end - at)));
        if (!at)
            return end;
        const char *escapes = at;
        while (escapes > from && escapes[-1] == '\\')
            --escapes;
        if ((at - escapes) % 2 == 0)
            return at;
    }
    return end;
}

// Whether the key whose text is [first, last) is "Body", escapes read as
// the parse reads them.
bool isBodyKey(const char *first, const char *last)
{
    const size_t length = size_t(last - first);
    if (!std::memchr(first, '\\', length))
        return length == sizeof(kBodyKey) - 1 && std::memcmp(first, kBodyKey, length) == 0;
    // Rare: a key written with escapes is read as Qt reads it.
    const QByteArray text = '[' + QByteArray(first - 1, int(length + 2)) + ']';
    return QJsonDocument::fromJson(text).array().at(0).toString() == QLatin1String(kBodyKey);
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
    explicit Counter(DataFileCensus &census)
        : m_census(census)
    {
    }

    void open(bool object)
    {
        const Kind kind = begin(object ? Value::Object : Value::Array);
        ++m_census.containers;
        if (kind == Kind::Run)
            ++m_census.runs;
        m_frames.push_back({object, kind});
    }

    void close()
    {
        if (!m_frames.empty())
            m_frames.pop_back();
    }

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
            object.member =
                object.kind == Kind::Root && isBodyKey(first, last) ? Kind::Body : Kind::Other;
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
            if (member != Kind::Body || value == Value::Scalar)
                return Kind::Other;
            return value == Value::Object ? Kind::Run : Kind::Body;
        }
        if (parent.kind == Kind::Body && value == Value::Object)
            return Kind::Run;
        ++m_census.elements;
        return Kind::Other;
    }

    DataFileCensus &m_census;
    std::vector<Frame> m_frames;
};

} // namespace

DataFileCensus DataFileCensus::of(const QByteArray &json)
{
    DataFileCensus census;
    Counter counter(census);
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
            const char *close = closingQuote(at + 1, end);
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
    return census;
}

qint64 DataFileCensus::memoryBytes(qint64 runBytes) const
{
    return runs * runBytes + elements * ElementBytes + containers * ContainerBytes +
           values * ValueBytes + keys * KeyBytes + stringBytes * StringByteBytes;
}
