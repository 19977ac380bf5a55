#include "TextLimit.h"

#include <QMutex>

namespace {

// The notebook open innermost, and the notes' lock: records are read, and
// their texts cut, on several threads at once.
QMutex g_notesLock;
TextLimit::Notebook *g_open = nullptr;

// What a text that is no free text is called.
const char *const kValue = QT_TRANSLATE_NOOP("TextLimit", "a value");

// Where the first `count` code points of `text` end, in UTF-16 units.
int endOfCharacters(const QString &text, int count)
{
    int at = 0;
    for (int seen = 0; at < text.size() && seen < count; ++seen)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                      text.at(at + 1).isLowSurrogate()
                  ? 2
                  : 1;
    return at;
}

} // namespace

int TextLimit::characters(const QString &text)
{
    int count = text.size();
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

QString TextLimit::fitted(const QString &text)
{
    // A text never holds more code points than UTF-16 units.
    if (text.size() <= MaxCharacters)
        return text;
    return text.left(endOfCharacters(text, MaxCharacters));
}

QString TextLimit::fitted(const QString &text, const char *field)
{
    QString kept = fitted(text);
    if (kept.size() != text.size())
        note(field ? field : kValue);
    return kept;
}

QStringList TextLimit::fitted(QStringList texts, const char *field)
{
    // Read without a copy of the list: most texts fit.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).size() > MaxCharacters)
            texts[i] = fitted(texts.at(i), field);
    }
    return texts;
}

void TextLimit::note(const char *field)
{
    const QMutexLocker locked(&g_notesLock);
    if (g_open && !g_open->m_fields.contains(QByteArray(field)))
        g_open->m_fields.append(QByteArray(field));
}

TextLimit::Notebook::Notebook()
{
    const QMutexLocker locked(&g_notesLock);
    m_outer = g_open;
    g_open = this;
}

TextLimit::Notebook::~Notebook()
{
    const QMutexLocker locked(&g_notesLock);
    // Notebooks close in the reverse order of their opening.
    g_open = m_outer;
}

QStringList TextLimit::Notebook::fields() const
{
    const QMutexLocker locked(&g_notesLock);
    QStringList words;
    for (const QByteArray &field : m_fields)
        words.append(tr(field.constData()));
    return words;
}

QString TextLimit::list(const QStringList &fields)
{
    if (fields.size() < 2)
        return fields.value(0);
    return tr("%1 and %2")
        .arg(QStringList(fields.mid(0, fields.size() - 1)).join(QStringLiteral(", ")),
             fields.last());
}
