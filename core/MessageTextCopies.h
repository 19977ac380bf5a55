#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

class QLabel;

// Gives the clipboard what the user copies from a message box as the box was
// given it. FittingMessages breaks a long word by putting zero-width spaces
// into the text a box's label shows, and the labels are selectable: a copy
// (the keys, the label's menu, the selection a middle click pastes) would
// carry them, and a file's name pasted elsewhere would name no file. A label
// also copies a no-break space as a space, a line or paragraph separator, a
// lone "\r" and "\r\n" as "\n". When the clipboard takes the selection of a
// label whose copy is not the text as given, it is given the same part of
// the given text instead, every character as it was given (a zero-width
// space of its own too) and none of the breaks. A press in a selection of
// such a label starts a new selection rather than dragging that one out of
// the box, as the label copies it, to wherever it would be dropped.
class MessageTextCopies : public QObject
{
    Q_OBJECT

public:
    explicit MessageTextCopies(QObject *parent = nullptr);

    // Notes that `label` shows `given`, with breaks put into it or not, as
    // the text it shows now.
    void remember(QLabel *label, const QString &given);

    // The text `label` was given: the remembered one while the label shows
    // what it showed for it, else what the label shows (a text set since,
    // which may differ from the last only by a zero-width space).
    static QString given(const QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copied(QClipboard::Mode mode);
    static QString givenSelection(const QLabel *label);
};
