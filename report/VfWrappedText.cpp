/*
 * Sends texts that are word-wrapped with only alignment flags through a QTextOption layout that
 * may break inside long words, and every other flag set straight to QPainter. Measuring and
 * drawing choose the same path, so a text is measured as it is drawn.
 */
#include "VfWrappedText.h"

#include <QPainter>
#include <QTextOption>

namespace {

constexpr int kAlignment = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

QTextOption wrapOption(const QPainter *painter, int flags)
{
    QTextOption option(Qt::Alignment(flags & kAlignment));
    // Breaks at blanks first, and inside a word only where the word does not fit its line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // As drawText lays its text out: in the painter's direction.
    option.setTextDirection(painter->layoutDirection());
    return option;
}

} // namespace

bool VfWrappedText::breaksWords(int flags)
{
    // Example: AlignLeft | TextWordWrap qualifies; adding TextDontClip, or dropping TextWordWrap,
    // falls back to plain drawText.
    return (flags & Qt::TextWordWrap) && !(flags & ~(kAlignment | Qt::TextWordWrap));
}

QRect VfWrappedText::boundingRect(QPainter *painter, const QRect &area, int flags,
                                  const QString &text)
{
    if (!breaksWords(flags))
        return painter->boundingRect(area, flags, text);
    // Rounded out as the flags' overload rounds its rectangle.
    return painter->boundingRect(QRectF(area), text, wrapOption(painter, flags)).toAlignedRect();
}

void VfWrappedText::draw(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    if (!breaksWords(flags))
        painter->drawText(rect, flags, text);
    else
        painter->drawText(QRectF(rect), text, wrapOption(painter, flags));
}
