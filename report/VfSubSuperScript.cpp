/*
 * Lays out and draws a title made of a chain of labels, each a main text followed by a subscript
 * and a superscript stacked in one column after it. measureChain sizes every label of the chain in
 * this label's two fonts. chainWidth and chainHeight add those sizes up, and drawIn centres the
 * chain in its cell from them, so the measured size and the drawing agree. draw and drawAtOrigin
 * place the chain by translating the painter. setFont keeps the small font a fixed step below the
 * main one.
 */
#include "VfSubSuperScript.h"

#include "VfPrinter.h"
#include "VfWrappedText.h"

#include <QPainter>

namespace {
// The index font is this many pixels below the main one, as the defaults 8 and 5 are.
constexpr int kIndexShrink = 3;
// setFont refuses anything below this, so the index font never drops under 3 pixels (6 - 3).
constexpr int kSmallestFont = 6;
constexpr int kFlags = Qt::AlignLeft | Qt::TextWordWrap;

// Measures with the wrapped-text rules the drawing uses, inside the painter's whole window, and
// then restores the painter's font; an empty text takes no room at all.
QSize textSize(QPainter *painter, const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return QSize(0, 0);
    const QFont saved = painter->font();
    painter->setFont(font);
    const QRect rect = VfWrappedText::boundingRect(painter, painter->window(), kFlags, text);
    painter->setFont(saved);
    return rect.size();
}
} // namespace

VfSubSuperScript::VfSubSuperScript()
    : m_smallFont(VfPrinter::reportFont(QStringLiteral("FreeMono"), 5))
    , m_font(VfPrinter::reportFont(QStringLiteral("FreeMono"), 8))
{
}

VfSubSuperScript::VfSubSuperScript(QString text, QString subText, QString supText,
                                   VfSubSuperScript *next)
    : VfSubSuperScript()
{
    // The delegated constructor has already set the default fonts; only the texts and the link are
    // taken here.
    m_text = text;
    m_subText = subText;
    m_supText = supText;
    m_next = next;
}

void VfSubSuperScript::setFont(const QFont &font)
{
    // A smaller font is ignored, and both fonts stay as they were.
    if (font.pixelSize() < kSmallestFont)
        return;
    m_font = font;
    m_smallFont = VfPrinter::reportFont(font.family(), font.pixelSize() - kIndexShrink);
}

// The superscript stands half its height above the main text's top line.
int VfSubSuperScript::Parts::raise() const
{
    // A 10-pixel superscript raises the label by 5; a label with no superscript is not raised at
    // all.
    return label->m_supText.isEmpty() ? 0 : sup.height() / 2;
}

// The subscript starts half the main height down and may reach below it.
int VfSubSuperScript::Parts::below() const
{
    const int mh = main.height();
    // Example: main 12 and sub 10 give 10 > 6, so the label reaches 12 + 10 - 6 = 16 below the top
    // line; a sub of 6 or less stays within the 12.
    if (!label->m_subText.isEmpty() && sub.height() > mh / 2)
        return mh + sub.height() - mh / 2;
    return mh;
}

// A chained label is drawn in the fonts of the label before it, so the whole
// title has one size; a chain that loops back ends where it started.
QList<VfSubSuperScript::Parts> VfSubSuperScript::measureChain(QPainter *painter) const
{
    QList<Parts> chain;
    // With an empty main text the chain is empty, so width, height and drawIn all come out 0.
    if (m_text.isEmpty())
        return chain;
    for (const VfSubSuperScript *label = this; label; label = label->m_next) {
        if (!chain.isEmpty() && label == this)
            break;
        // Every label is measured in this label's fonts, not in its own.
        chain.append({label, textSize(painter, m_font, label->m_text),
                      textSize(painter, m_smallFont, label->m_subText),
                      textSize(painter, m_smallFont, label->m_supText)});
    }
    return chain;
}

int VfSubSuperScript::chainHeight(const QList<Parts> &chain)
{
    int raise = 0;
    int below = 0;
    // Raise and depth are maximised separately, so that all main texts share one top line: the
    // highest superscript above it plus the deepest label below it.
    for (const Parts &parts : chain) {
        raise = qMax(raise, parts.raise());
        below = qMax(below, parts.below());
    }
    return raise + below;
}

int VfSubSuperScript::chainWidth(const QList<Parts> &chain)
{
    int w = 0;
    // The subscript and superscript stand one over the other, so after its main text a label takes
    // the wider of the two.
    for (const Parts &parts : chain)
        w += parts.main.width() + qMax(parts.sub.width(), parts.sup.width());
    return w;
}

int VfSubSuperScript::width(QPainter *painter) const
{
    return chainWidth(measureChain(painter));
}

int VfSubSuperScript::height(QPainter *painter) const
{
    return chainHeight(measureChain(painter));
}

int VfSubSuperScript::drawIn(int x1, int y1, int x2, int y2, QPainter *painter)
{
    const QList<Parts> chain = measureChain(painter);
    if (chain.isEmpty())
        return 0;
    const int w = chainWidth(chain);
    int raise = 0;
    for (const Parts &parts : chain)
        raise = qMax(raise, parts.raise());
    // Centred both ways, so that the title stays inside its cell; the main
    // texts of the chain share one top line.
    int x = x1 + (x2 - x1 + 1 - w) / 2;
    // Example: a 21-pixel chain in a 41-pixel cell with a raise of 5 gets top = y1 + 10 + 5. The
    // offset never goes below 0, so a chain taller than its cell starts at y1.
    const int top = y1 + qMax(0, (y2 - y1 + 1 - chainHeight(chain)) / 2) + raise;

    const QFont saved = painter->font();
    for (const Parts &parts : chain) {
        const VfSubSuperScript *label = parts.label;
        painter->setFont(m_font);
        VfWrappedText::draw(painter, QRect(QPoint(x, top), parts.main), kFlags, label->m_text);
        x += parts.main.width();
        painter->setFont(m_smallFont);
        if (!label->m_subText.isEmpty())
            VfWrappedText::draw(painter, QRect(QPoint(x, top + parts.main.height() / 2), parts.sub),
                                kFlags, label->m_subText);
        if (!label->m_supText.isEmpty())
            VfWrappedText::draw(painter, QRect(QPoint(x, top - parts.sup.height() / 2), parts.sup),
                                kFlags, label->m_supText);
        // The next label starts after the wider index, matching chainWidth.
        x += qMax(parts.sub.width(), parts.sup.width());
    }
    painter->setFont(saved);
    return w;
}

int VfSubSuperScript::drawAtOrigin(QPainter *painter)
{
    // The cell given to drawIn is exactly the chain's size, so both centring offsets are 0. This
    // returns the height, whereas drawIn returns the width.
    const int w = width(painter);
    if (w < 1)
        return 0;
    const int h = height(painter);
    drawIn(0, 0, w - 1, h - 1, painter);
    return h;
}

int VfSubSuperScript::draw(int x, int y, QPainter *painter)
{
    // Any earlier transform is dropped rather than combined, and the painter is left translated to
    // (x, y) after the call.
    painter->resetTransform();
    painter->translate(x, y);
    return drawAtOrigin(painter);
}
