/*
 * Moves one pointer, m_at, forward through the bytes up to m_end: each reader skips JSON white
 * space, then either takes what it recognises and returns true, or returns false;
 * readString(QString) copies the span that the QLatin1String overload finds in place.
 */
#include "PlainJsonCursor.h"

namespace {

// At most nine digits: every such integer is an int.
constexpr int kLongestInt = 9;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// m_end is one past the last byte, so the text is never read beyond `last`.
PlainJsonCursor::PlainJsonCursor(const char *first, const char *last)
    : m_at(first)
    , m_end(last + 1)
{
}

bool PlainJsonCursor::readString(QString &text)
{
    QLatin1String characters;
    if (!readString(characters))
        return false;
    text = characters;
    return true;
}

bool PlainJsonCursor::readInt(int &value)
{
    skipSpace();
    const bool negative = m_at < m_end && *m_at == '-';
    const char *digits = negative ? m_at + 1 : m_at;
    const char *end = digits;
    // Counting up to ten digits lets a tenth be seen, so a number too long for an int fails rather
    // than being cut at nine.
    while (end < m_end && isDigit(*end) && end - digits <= kLongestInt)
        ++end;
    // For example, "-0" reads as 0, while "007", "12.5" and "1e3" fail; a lone "-" has no digits
    // and fails too.
    const int count = int(end - digits);
    // A fraction, an exponent or a leading zero is left to Qt.
    if (count == 0 || count > kLongestInt || (count > 1 && *digits == '0') ||
        (end < m_end && (*end == '.' || *end == 'e' || *end == 'E' || isDigit(*end))))
        return false;
    int number = 0;
    for (const char *d = digits; d < end; ++d)
        number = number * 10 + (*d - '0');
    value = negative ? -number : number;
    m_at = end;
    return true;
}

bool PlainJsonCursor::atEnd()
{
    skipSpace();
    return m_at == m_end;
}

void PlainJsonCursor::skipSpace()
{
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

bool PlainJsonCursor::take(char c)
{
    skipSpace();
    if (m_at == m_end || *m_at != c)
        return false;
    ++m_at;
    return true;
}

bool PlainJsonCursor::readString(QLatin1String &characters)
{
    if (!take('"'))
        return false;
    const char *begin = m_at;
    for (; m_at < m_end; ++m_at) {
        const char c = *m_at;
        if (c == '"') {
            characters = QLatin1String(begin, int(m_at - begin));
            ++m_at;
            return true;
        }
        // Escapes, control characters and anything not ASCII.
        if (c == '\\' || c < 0x20 || c > 0x7e)
            return false;
    }
    return false;
}
