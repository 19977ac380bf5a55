/*
 * Encodes bytes handed over in parts as Base64: append() encodes each whole 3-byte group of the
 * held-back bytes plus the new part and keeps at most two bytes back, takeText() hands over the
 * text so far, and finish() pads the rest.
 */
#include "Base64Stream.h"

#include "Base64Text.h"

#include <utility>
#include <vector>

void Base64Stream::append(const QByteArray &part)
{
    const qint64 size = qint64(m_left.size()) + part.size();
    const int groups = int(size / 3);
    if (groups > 0) {
        const int at = m_text.size();
        // Qt grows the text by half again and more: a long one is not moved
        // once per part.
        m_text.resize(at + groups * 4);
        Base64Text::encodeGroups({m_left, part}, groups, m_text.data() + at);
    }
    const int rest = int(size - qint64(groups) * 3);
    // For example, with 1 byte held back and a part of 7, size is 8, so 2 groups and 2 bytes
    // remain, taken from the part's end; a part shorter than the rest keeps the tail of the held
    // bytes too.
    m_left = rest <= part.size() ? part.right(rest) : m_left.right(rest - part.size()) + part;
}

QByteArray Base64Stream::takeText()
{
    return std::exchange(m_text, QByteArray());
}

QByteArray Base64Stream::finish(int spare)
{
    if (!m_left.isEmpty())
        m_text += Base64Text::encode({m_left});
    m_left = QByteArray();
    if (m_text.capacity() < m_text.size() + spare)
        m_text.reserve(m_text.size() + spare);
    return std::exchange(m_text, QByteArray());
}
