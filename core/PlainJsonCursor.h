#pragma once

#include <QLatin1String>
#include <QString>

// Reads the JSON text of one value in the plain form this system writes its
// data files in: objects, arrays, strings of printable ASCII without escapes
// and integers of at most nine digits, between JSON's white space. Whatever
// else it meets makes it fail, and the caller leaves the text to Qt's
// parser: where it reads a value, Qt reads the very same one. A sample's
// record read so takes a fraction of Qt's parse and of reading Qt's values
// back.
class PlainJsonCursor
{
public:
    // The text from its first byte to its last (`last` included).
    PlainJsonCursor(const char *first, const char *last);

    // Reads an object, calling `member(key)` with the cursor on each
    // member's value, which `member` reads; false when the text is no
    // object of this form or `member` returns false.
    template <class Member>
    bool readObject(Member member);
    // Reads an array, calling `element()` with the cursor on each element.
    template <class Element>
    bool readArray(Element element);
    bool readString(QString &text);
    // The same, the characters left where they stand in the text.
    bool readString(QLatin1String &characters);
    bool readInt(int &value);
    // Whether the text holds nothing more than white space.
    bool atEnd();

private:
    // Reads `open`, then items separated by commas up to `close`, calling
    // `item()` for each.
    template <class Item>
    bool readItems(char open, char close, Item item);
    void skipSpace();
    // Takes `c` after white space.
    bool take(char c);

    const char *m_at;
    const char *m_end;
};

template <class Item>
bool PlainJsonCursor::readItems(char open, char close, Item item)
{
    if (!take(open))
        return false;
    if (take(close))
        return true;
    do {
        if (!item())
            return false;
    } while (take(','));
    return take(close);
}

template <class Member>
bool PlainJsonCursor::readObject(Member member)
{
    return readItems('{', '}', [&] {
        QLatin1String key;
        return readString(key) && take(':') && member(key);
    });
}

template <class Element>
bool PlainJsonCursor::readArray(Element element)
{
    return readItems('[', ']', element);
}
