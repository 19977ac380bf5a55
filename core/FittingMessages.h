#pragma once

#include "MessageBoxWatcher.h"

#include <QString>

class MessageTextCopies;
class QFontMetricsF;

// Makes every message box of the application wrap what it names inside its
// screen. A platform box breaks its lines only where words may break, and a
// name with no space in it (a run's name, a file's name as an instrument or
// a user gave it) would run past the screen's edge. As each box is shown,
// this gives a word too wide for a line the break opportunities it lacks
// (zero-width spaces, which show nothing), and has the box show its texts as
// plain text, every character as it is; it keeps the lines of a long text
// narrower than a small screen, and a box that its texts would make taller
// than its screen shows them in a scroll area (ScrollingMessageTexts). What
// the dialogs hold stays as it was: only the box on screen has the breaks,
// and what the user copies from it has none (MessageTextCopies).
class FittingMessages : public MessageBoxWatcher
{
    Q_OBJECT

public:
    explicit FittingMessages(QObject *parent = nullptr);

    // The character that breaks a word where a line must end.
    static const QChar Break;

    // `text` with a Break wherever a piece of it that may not break would
    // grow wider than `widest` pixels in the font of `metrics`; the rest as
    // it is. Characters that make one (a letter and its accents, a pair of
    // surrogates) are never parted.
    static QString breakable(const QString &text, const QFontMetricsF &metrics, qreal widest);

    // `text` as it was before breakable().
    static QString unbroken(QString text);

protected:
    // Before the box's own handling, which sizes it to its texts.
    void boxShown(QMessageBox *box) override;

private:
    MessageTextCopies *m_copies;

    static QString breakablePiece(const QString &piece, const QFontMetricsF &metrics, qreal widest);
};
