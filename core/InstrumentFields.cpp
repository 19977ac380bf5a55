#include "InstrumentFields.h"

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ',';

// Ends `field` as the next of `fields`: split into its date and time where a
// date-time stands.
void append(InstrumentFields::Fields &fields, const QByteArray &field,
            const QVector<int> &dateTimes)
{
    const int comma = field.indexOf(kSeparator);
    if (comma >= 0 && dateTimes.contains(fields.size())) {
        fields.append(field.left(comma));
        fields.append(field.mid(comma + 1));
        return;
    }
    fields.append(field);
}

} // namespace

std::optional<InstrumentFields::Fields>
InstrumentFields::read(const QByteArray &line, const QVector<int> &dateTimes, Quotes quotes)
{
    // Without a quote no field can hold a comma.
    if (!line.contains(kQuote))
        return line.split(kSeparator);
    Fields fields;
    QByteArray field;
    bool quoted = false;
    for (const char c : line) {
        if (c == kQuote) {
            quoted = !quoted;
            if (quotes == Quotes::Kept)
                field += c;
        } else if (c == kSeparator && !quoted) {
            append(fields, field, dateTimes);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    append(fields, field, dateTimes);
    return fields;
}

QByteArray InstrumentFields::bare(QByteArray line, const QByteArray &prefix)
{
    line.replace('\n', QByteArray());
    if (line.startsWith(prefix))
        line.remove(0, prefix.size());
    return line;
}

std::optional<QByteArray> InstrumentFields::value(const QByteArray &text)
{
    QByteArray value;
    value.reserve(text.size());
    bool quoted = false;
    for (const char c : text) {
        if (c == kQuote)
            quoted = !quoted;
        else
            value += c;
    }
    if (quoted)
        return std::nullopt;
    return value;
}
