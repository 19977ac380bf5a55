#include "InstrumentFields.h"

#include <cstring>

namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ',';

// Ends the field of `line` at `at`, `size` bytes long, as the next of
// `spans`: split into its date and time where a date-time stands.
void append(InstrumentFields::Spans &spans, const QByteArray &line, int at, int size,
            const QVector<int> &dateTimes)
{
    if (dateTimes.contains(spans.size())) {
        const char *begin = line.constData() + at;
        const char *comma = static_cast<const char *>(std::memchr(begin, kSeparator, size_t(size)));
        if (comma) {
            const int date = int(comma - begin);
            spans.append({at, date});
            spans.append({at + date + 1, size - date - 1});
            return;
        }
    }
    spans.append({at, size});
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
    Spans found;
    if (!spans(line, dateTimes, quotes, found))
        return std::nullopt;
    Fields fields;
    fields.reserve(found.size());
    for (const Span &span : found)
        fields.append(line.mid(span.at, span.size));
    return fields;
}

bool InstrumentFields::spans(const QByteArray &line, const QVector<int> &dateTimes, Quotes quotes,
                             Spans &spans)
{
    spans.clear();
    // Without a quote no field can hold a comma.
    const bool quoted = line.contains(kQuote);
    for (int at = 0;;) {
        int end = -1;
        if (quoted && at < line.size() && line.at(at) == kQuote) {
            const int close = closingQuote(line, at);
            if (close < 0)
                return false;
            end = close + 1;
            if (quotes == Quotes::Kept)
                append(spans, line, at, end - at, dateTimes);
            else
                append(spans, line, at + 1, close - at - 1, dateTimes);
        } else {
            end = line.indexOf(kSeparator, at);
            if (end < 0)
                end = line.size();
            // A quote that does not open its field: bytes glued before a
            // quoted text, or a stray one.
            if (quoted && std::memchr(line.constData() + at, kQuote, size_t(end - at)))
                return false;
            append(spans, line, at, end - at, dateTimes);
        }
        if (end == line.size())
            return true;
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
