/*
 * Draws a simple centred table: a header row of titles, then every row one under the other, with
 * no page breaks. Column 0 holds bold left-aligned labels and the other columns hold centred
 * values, all in 10-pixel FreeSans. setHeaderTitles measures the titles in the bold face and
 * widens the columns to fit them. draw returns the y below the last row so the caller can continue
 * from there.
 */
#include "VfNormalTable.h"

#include "VfPrinter.h"
#include "VfWrappedText.h"

#include <QPainter>

namespace {
constexpr int kFontPixels = 10;
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int kValueFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
} // namespace

VfNormalTable::VfNormalTable(QPainter *painter)
    : VfTable(painter)
{
    // This padding is wider than the full-page table's: 20 pixels are added to each title's width
    // and 10 to the header height.
    m_cellPaddingX = 20;
    m_cellPaddingY = 10;
}

VfTable::CellStyle VfNormalTable::cellStyle(int column) const
{
    // Only the first column is a label column; every other column holds values.
    const bool label = column == 0;
    return {VfPrinter::reportFont(QStringLiteral("FreeSans"), kFontPixels,
                                  label ? QFont::Bold : QFont::Normal),
            label ? kLabelFlags : kValueFlags};
}

void VfNormalTable::setRows(QList<VfTableRow> rows)
{
    measureRows(rows);
}

void VfNormalTable::setHeaderTitles(QStringList titles)
{
    m_headerHeight = 0;
    // If the title count does not match the columns, the header height is only the padding and no
    // titles are kept, so the header draws blank cells.
    if (titles.size() != m_columnCount) {
        m_headerHeight = m_cellPaddingY;
        return;
    }
    // The painter's font is switched only for measuring and is restored at the end, leaving the
    // caller's font as it was.
    const QFont saved = m_painter->font();
    m_painter->setFont(VfPrinter::reportFont(QStringLiteral("FreeSans"), kFontPixels, QFont::Bold));
    m_headerTitles = titles;
    for (int c = 0; c < titles.size(); ++c) {
        const QRect rect = VfWrappedText::boundingRect(
            m_painter, m_painter->window(), Qt::AlignHCenter | Qt::TextWordWrap, titles.at(c));
        widenColumn(c, rect.width() + m_cellPaddingX);
        m_headerHeight = qMax(m_headerHeight, rect.height());
    }
    m_headerHeight += m_cellPaddingY;
    m_painter->setFont(saved);
}

int VfNormalTable::draw(int x, int y)
{
    const int width = totalWidth();
    // A table wider than the page is not drawn, and draw returns 0 rather than a y position.
    if (width > m_painter->window().width())
        return 0;
    // With no rows, not even the header is drawn, and the cursor stays at y.
    if (m_rowCount == 0)
        return y;
    // The table is centred on the page: a 400-pixel table in a 600-pixel window starts at x + 100.
    const int left = x + (m_painter->window().width() - width) / 2;
    int cur = y + drawHeader(left, y);
    for (const VfTableRow &row : qAsConst(m_rows))
        cur += drawRow(row.cells(), m_rowHeight, left, cur);
    return cur;
}

int VfNormalTable::drawHeader(int x, int y)
{
    const QFont saved = m_painter->font();
    m_painter->resetTransform();
    m_painter->translate(x, y);
    m_painter->setFont(VfPrinter::reportFont(QStringLiteral("FreeSans"), kFontPixels, QFont::Bold));
    for (int c = 0; c < m_columnCount && c < m_columnWidths.size(); ++c) {
        const int width = m_columnWidths.at(c);
        // A missing title comes back from value(c) as an empty string, so its cell is drawn blank.
        VfWrappedText::draw(m_painter, QRect(0, 0, width, m_headerHeight),
                            c == 0 ? kLabelFlags : kValueFlags, m_headerTitles.value(c));
        m_painter->translate(width, 0);
    }
    m_painter->setFont(saved);
    m_painter->resetTransform();
    return m_headerHeight;
}

int VfNormalTable::drawRow(QStringList cells, int rowHeight, int x, int y)
{
    drawCells(cells, rowHeight, x, y);
    return rowHeight;
}
