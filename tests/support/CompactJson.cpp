/*
 * Copies JSON text without spaces, tabs and line breaks outside strings. Inside a string every
 * character is kept.
 */
#include "CompactJson.h"

QByteArray compactJson(const QByteArray &json)
{
    QByteArray text;
    text.reserve(json.size());
    bool inString = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            text += c;
            // A backslash carries the next character along, so an escaped quote does not end the
            // string.
            if (c == '\\' && i + 1 < json.size())
                text += json.at(++i);
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        inString = c == '"';
        text += c;
    }
    return text;
}
