#pragma once

#include <QList>
#include <QString>

class QLabel;
class QMessageBox;

// Keeps a message box whose texts are taller than its screen on the screen,
// buttons included. A message may name many runs, or long paths whose
// every character it shows; a box sizes itself to its texts and would run
// past the screen's bottom edge. The taller text then shows in a scroll
// area of the height there is room for, in the text's place in the box.
// A box is shown again with other texts (a question that follows its
// files): the texts go back to their places before it is sized anew.
class ScrollingMessageTexts
{
public:
    // The object name of the scroll areas the texts are put in.
    static const QString AreaName;

    // Puts the texts of `box` back where the box placed them, and drops the
    // scroll areas they were in.
    static void unscroll(QMessageBox *box);

    // Puts the taller texts of `box`, sized to its texts, in scroll areas
    // until the box is at most `tallest` pixels high.
    static void scrollOver(QMessageBox *box, int tallest);

private:
    static QList<QLabel *> textLabels(const QMessageBox *box);
    static void scroll(QMessageBox *box, QLabel *label, int height);
    static int leastHeight(const QLabel *label);
};
