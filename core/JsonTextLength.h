#pragma once

#include <QByteArray>

// The length of the strings of a JSON text (keys and values), measured on the
// text itself, before it is parsed: a data file whose text is longer than any
// instrument's field is refused before a page or a report spends time on it.
class JsonTextLength
{
public:
    // Whether a string of `json` holds more than `characters` characters: an
    // escape counts as the one character it stands for, a UTF-8 sequence as
    // one. A string left open at the end of the text is measured to its end.
    static bool exceeds(const QByteArray &json, int characters);
    // The quote that ends the string whose text starts at `from`, or `end`
    // when none does: a quote after an odd number of backslashes is escaped.
    static const char *closingQuote(const char *from, const char *end);
    // The quote that opens the string closed by the quote at `closing`, or
    // null when none after `begin` does: the last quote before it that no
    // backslash escapes.
    static const char *openingQuote(const char *begin, const char *closing);
    // Whether the string whose text is [first, last) reads as `text` (plain
    // ASCII), its escapes read as Qt's parser reads them.
    static bool reads(const char *first, const char *last, const QByteArray &text);
};
