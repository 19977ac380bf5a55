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

// Where the quoted text that opens at `open` closes: at its first quote that
// a comma or the line's end follows; -1 when none does, or when a quote that
// a comma precedes comes first (the text ran on into the next field).
int closingQuote(const QByteArray &line, int open)
{
    for (int at = line.indexOf(kQuote, open + 1); at >= 0; at = line.indexOf(kQuote, at + 1)) {
        if (at + 1 == line.size() || line.at(at + 1) == kSeparator)
            return at;
        if (line.at(at - 1) == kSeparator)
            return -1;
    }
    return -1;
}

} // namespace

std::optional<InstrumentFields::Fields>
InstrumentFields::read(const QByteArray &line, const QVector<int> &dateTimes, Quotes quotes)
{
    // Without a quote no field can hold a comma.
    if (!line.contains(kQuote))
        return line.split(kSeparator);
    Fields fields;
    for (int at = 0;;) {
        int end = -1;
        if (at < line.size() && line.at(at) == kQuote) {
            const int close = closingQuote(line, at);
            if (close < 0)
                return std::nullopt;
            end = close + 1;
            append(fields,
                   quotes == Quotes::Kept ? line.mid(at, end - at)
                                          : line.mid(at + 1, close - at - 1),
                   dateTimes);
        } else {
            end = line.indexOf(kSeparator, at);
            if (end < 0)
                end = line.size();
            const QByteArray field = line.mid(at, end - at);
            // A quote that does not open its field: bytes glued before a
            // quoted text, or a stray one.
            if (field.contains(kQuote))
                return std::nullopt;
            append(fields, field, dateTimes);
        }
        if (end == line.size())
            return fields;
        // Past the comma that ends the field.
        at = end + 1;
    }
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
    if (!text.contains(kQuote))
        return text;
    if (!text.startsWith(kQuote) || closingQuote(text, 0) != text.size() - 1)
        return std::nullopt;
    return text.mid(1, text.size() - 2);
}

bool InstrumentFields::readsBackWhole(const QByteArray &text)
{
    const char quoteComma[] = {kQuote, kSeparator, '\0'};
    const char commaQuote[] = {kSeparator, kQuote, '\0'};
    return !text.contains(quoteComma) && !text.contains(commaQuote);
}
