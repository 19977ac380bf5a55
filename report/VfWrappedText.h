#pragma once

#include <QRect>
#include <QString>

class QPainter;

// How a report wraps its texts: at the blanks between words, and inside a
// word only where the word is wider than its line. A text an instrument sent
// with no blank in it (a faulty instrument's label or serial number) so stays
// within its place, every character printed, where a wrap at words alone ran
// it past its column and off the page. A text whose words fit is laid out as
// a wrap at words lays it out.
//
// `flags` are QPainter::drawText's: texts wrapped (Qt::TextWordWrap) with no
// other flag than their alignment are wrapped so; any other is measured and
// drawn as drawText does. A text is measured and drawn the same way, so that
// the room a page keeps for it is the room it takes.
class VfWrappedText
{
public:
    // The rectangle `text` takes in `area` in the painter's font, as
    // QPainter::boundingRect gives it.
    static QRect boundingRect(QPainter *painter, const QRect &area, int flags, const QString &text);
    // Draws `text` in `rect` in the painter's font and pen.
    static void draw(QPainter *painter, const QRect &rect, int flags, const QString &text);
    // Whether `flags` have texts wrapped inside their words where these are
    // wider than their line.
    static bool breaksWords(int flags);
};
