#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// What one text of a run or of an instrument may hold: its labels, names,
// serial numbers and certificates hold a few dozen characters, and no text
// of a data file may hold more than MaxCharacters. A text that an instrument
// sends longer is cut to that length where it arrives, so that what the
// application saves it opens again; a data file with a longer text was not
// written by it, and is refused (DataFileEnvelope).
//
// Characters are counted as the file counts them: one per Unicode code
// point, whether UTF-8 or an escape writes it.
//
// The texts cut while a notebook is open are noted in it by what they are
// ("the label"), from any thread (a run's records are read on several), so
// that the user can be told which; with no notebook open a text is only cut.
class TextLimit
{
    Q_DECLARE_TR_FUNCTIONS(TextLimit)

public:
    static constexpr int MaxCharacters = 256;

    // The code points of `text`.
    static int characters(const QString &text);
    static bool fits(const QString &text) { return characters(text) <= MaxCharacters; }
    // The first MaxCharacters characters of `text` (a character beyond the
    // 16-bit range is never split).
    static QString fitted(const QString &text);
    // The same, noting `field` in the open notebook when the text was cut:
    // what the text is, for the user, marked with QT_TRANSLATE_NOOP in this
    // class's context ("the label"); null for a value that is no free text.
    static QString fitted(const QString &text, const char *field);
    // Each of `texts` fitted, noted as `field` when cut.
    static QStringList fitted(QStringList texts, const char *field = nullptr);

    // The texts cut while it is open, on any thread. Notebooks nest: the
    // innermost one open takes the notes.
    class Notebook
    {
    public:
        Notebook();
        ~Notebook();
        Notebook(const Notebook &) = delete;
        Notebook &operator=(const Notebook &) = delete;

        // What was cut, each once, in the order first cut, as the user reads
        // it ("the label", "a value").
        QStringList fields() const;

    private:
        friend class TextLimit;
        Notebook *m_outer = nullptr;
        QList<QByteArray> m_fields;
    };

    // "the label, the serial number and a value" of `fields`.
    static QString list(const QStringList &fields);

private:
    static void note(const char *field);
};
