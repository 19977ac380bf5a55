/*
 * Finds and measures JSON strings on the raw bytes, without parsing the text. exceeds walks from
 * each opening quote to its end found by closingQuote, and counts characters with charactersIn
 * only when the byte length alone is over the limit. closingQuote and openingQuote decide whether
 * a quote is escaped by the parity of the run of backslashes just before it. reads compares a
 * string's raw bytes with plain ASCII, asking Qt's parser only when a backslash is present.
 */
#include "JsonTextLength.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>

namespace {

// The characters of a string's text [first, last).
qint64 charactersIn(const char *first, const char *last)
{
    qint64 count = 0;
    for (const char *at = first; at < last; ++count) {
        if (*at == '\\') {
            const qint64 escape = at + 1 < last && at[1] == 'u' ? 6 : 2;
            // A truncated escape at the end of the text moves only to `last`, never past it.
            at += qMin<qint64>(escape, last - at);
            continue;
        }
        // A lead byte and the continuation bytes after it count as one character.
        do
            ++at;
        // The bytes that continue a UTF-8 sequence.
        while (at < last && (static_cast<unsigned char>(*at) & 0xc0) == 0x80);
    }
    return count;
}

} // namespace

const char *JsonTextLength::closingQuote(const char *from, const char *end)
{
    for (const char *at = from; at < end; ++at) {
        at = static_cast<const char *>(std::memchr(at, '"', size_t(end - at)));
        if (!at)
            return end;
        const char *escapes = at;
        // The backslashes right before the quote, never counting back past `from`: an even run (or
        // none) escapes only itself, so \\" ends the string and \" does not.
        while (escapes > from && escapes[-1] == '\\')
            --escapes;
        if ((at - escapes) % 2 == 0)
            return at;
    }
    return end;
}

const char *JsonTextLength::openingQuote(const char *begin, const char *closing)
{
    for (const char *at = closing - 1; at >= begin; --at) {
        if (*at != '"')
            continue;
        const char *escapes = at;
        while (escapes > begin && escapes[-1] == '\\')
            --escapes;
        if ((at - escapes) % 2 == 0)
            return at;
    }
    return nullptr;
}

bool JsonTextLength::reads(const char *first, const char *last, const QByteArray &text)
{
    const size_t length = size_t(last - first);
    // Without a backslash the raw bytes are the string itself, so a byte comparison decides.
    if (!std::memchr(first, '\\', length))
        return int(length) == text.size() && std::memcmp(first, text.constData(), length) == 0;
    // Rare: a text written with escapes is read as Qt reads it.
    const QByteArray json = "[\"" + QByteArray(first, int(length)) + "\"]";
    return QJsonDocument::fromJson(json).array().at(0).toString() == QLatin1String(text);
}

bool JsonTextLength::exceeds(const QByteArray &json, int characters)
{
    const char *at = json.constData();
    const char *const end = at + json.size();
    while (at < end) {
        const auto *open = static_cast<const char *>(std::memchr(at, '"', size_t(end - at)));
        if (!open)
            return false;
        const char *close = closingQuote(open + 1, end);
        // A text never holds more characters than bytes.
        if (close - open - 1 > characters && charactersIn(open + 1, close) > characters)
            return true;
        // For a string left open, close is end and the loop stops.
        at = close + 1;
    }
    return false;
}
