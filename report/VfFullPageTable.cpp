/*
 * Lays out a table's rows in blocks placed side by side across the page. Each block is a copy of
 * the table's width; a block fills from top to bottom before the next one starts, and a new page
 * begins when the last block is full. The layout method does one walk for both counting
 * (pageCount) and painting (draw), so the pages a report reserves match the pages drawn. When
 * painting, it asks its owner for page breaks by emitting newPage and finishPage and then checking
 * the inherited waits. Column widths, set by the rows and header, decide through blockCount and
 * slotWidth how many blocks fit.
 */
#include "VfFullPageTable.h"

#include "VfPrinter.h"
#include "VfSubSuperScript.h"
#include "VfWrappedText.h"

#include <QPainter>

VfFullPageTable::VfFullPageTable(QPainter *painter)
    : VfTable(painter)
{
    // This padding is added to each header label's width and to the tallest label's height in
    // setHeader.
    m_cellPaddingX = 8;
    m_cellPaddingY = 8;
}

void VfFullPageTable::setRows(QList<VfTableRow> rows)
{
    measureRows(rows);
}

void VfFullPageTable::setHeader(QList<VfSubSuperScript *> titles)
{
    m_headerHeight = 0;
    // If the title count does not match the columns, the titles are ignored: the header is only
    // its padding tall and no labels are kept, so blocks show no titles.
    if (titles.size() != m_columnCount) {
        m_headerHeight = m_cellPaddingY;
        return;
    }
    m_headerLabels = titles;
    for (int c = 0; c < titles.size(); ++c) {
        VfSubSuperScript *label = titles.at(c);
        if (!label)
            continue;
        label->setFont(m_headerFont);
        // The title's width plus padding goes to widenColumn, so a wide title can leave fewer
        // blocks on the page.
        widenColumn(c, label->width(m_painter) + m_cellPaddingX);
        m_headerHeight = qMax(m_headerHeight, label->height(m_painter));
    }
    m_headerHeight += m_cellPaddingY;
}

int VfFullPageTable::blockCount() const
{
    const int width = totalWidth();
    // A table wider than the page fits no block, and an empty one would divide by zero. For
    // example, a 700-pixel window and a 200-pixel table give 3 blocks.
    if (width < 1 || width > m_painter->window().width())
        return 0;
    return m_painter->window().width() / width;
}

int VfFullPageTable::slotWidth() const
{
    const int blocks = blockCount();
    // Each block gets an equal share of the page: 3 blocks in 700 pixels give 233-pixel slots,
    // leaving 33 pixels around each 200-pixel table.
    return blocks > 0 ? m_painter->window().width() / blocks : 0;
}

// Returns 0 when no row can be placed.
int VfFullPageTable::pageCount(int x, int y) const
{
    // Counting runs the same layout as drawing, without painting or signals.
    return const_cast<VfFullPageTable *>(this)->layout(x, y, false);
}

int VfFullPageTable::draw(int x, int y)
{
    // Returns -1 when the table does not fit. If layout returns 0 because there is nothing to
    // place, draw still reports success.
    if (totalWidth() > m_painter->window().width())
        return -1;
    return layout(x, y, true) < 0 ? -1 : 0;
}

bool VfFullPageTable::askFor(void (VfFullPageTable::*signal)(), int (VfTable::*answer)())
{
    // VfPrinter connects these signals directly, so its slot has run and set the table's page
    // state before the answer is read.
    emit(this->*signal)();
    return (this->*answer)() == 0;
}

int VfFullPageTable::layout(int x, int y, bool paint)
{
    const int pageHeight = m_painter->window().height();
    const int blocks = blockCount();
    // Returns 0 pages when there is nothing to lay out, so pageCount and draw both treat this as
    // an empty table.
    if (m_rows.isEmpty() || blocks < 1 || m_rowHeight < 1)
        return 0;
    // The caption stands above the header on the first page only.
    int headerTop = y + captionHeight();
    // If the header and one row do not fit under the caption, nothing is laid out at all.
    if (headerTop + m_headerHeight + m_rowHeight + m_bottomReserve > pageHeight)
        return 0;
    const int width = totalWidth();
    const int slot = slotWidth();
    // Each block is centred in its slot; left is the first block's x.
    const int left = x + (slot - width) / 2;

    // The first page is asked for before anything is painted, so the caption lands on a page the
    // owner opened. A refused page stops the table with -1.
    if (paint && !askFor(&VfFullPageTable::newPage, &VfTable::waitNewPageDone))
        return -1;
    if (paint)
        drawCaption(x, y);
    int pages = 1;
    int block = 0;
    // A block gets its titles with its first row: no titles over no rows.
    bool headed = false;
    int cur = headerTop + m_headerHeight;
    // The first row's day counts as already written, so a date row marks only a change of day
    // within the table.
    QDate previousDay = m_rows.first().date();
    QString previous = VfPrinter::dateText(previousDay);
    for (const VfTableRow &row : qAsConst(m_rows)) {
        // Rows of one day share its text; only a new day's is written out.
        const QDate day = row.date();
        const QString date = day == previousDay ? previous : VfPrinter::dateText(day);
        previousDay = day;
        bool changed = date != previous;
        const int lines = changed ? 2 : 1;
        // A row that needs a date row above it moves to the next block together with that date
        // row.
        if (cur + lines * m_rowHeight + m_bottomReserve > pageHeight) {
            if (++block >= blocks) {
                if (paint && !(askFor(&VfFullPageTable::finishPage, &VfTable::waitPageFinished) &&
                               askFor(&VfFullPageTable::newPage, &VfTable::waitNewPageDone)))
                    return -1;
                ++pages;
                block = 0;
                // Pages after the first have no caption, so their header moves up to y.
                headerTop = y;
            }
            headed = false;
            cur = headerTop + m_headerHeight;
        }
        if (paint && !headed)
            drawBlockHeader(block, left, headerTop);
        headed = true;
        // A block with room for one row only has none left for a date row.
        if (changed && cur + 2 * m_rowHeight + m_bottomReserve > pageHeight)
            changed = false;
        // Each block's rows are drawn at its slot's offset: with 233-pixel slots, block 1 starts
        // 233 pixels to the right of block 0.
        const int bx = left + block * slot;
        if (changed)
            cur += paint ? drawDateRow(date, bx, cur) : m_rowHeight;
        previous = date;
        cur += paint ? drawRow(row.cells(), m_rowHeight, bx, cur) : m_rowHeight;
    }
    // The count includes the first page, so rows that fill a single block give 1.
    return pages;
}

int VfFullPageTable::drawHeader(int x, int y)
{
    const int blocks = blockCount();
    for (int b = 0; b < blocks; ++b)
        drawBlockHeader(b, x, y);
    // Zero blocks mean the table cannot be drawn, so no header height is claimed.
    return blocks > 0 ? m_headerHeight : 0;
}

void VfFullPageTable::drawBlockHeader(int block, int left, int y)
{
    const int slot = slotWidth();
    const QFont saved = m_painter->font();
    m_painter->setFont(m_headerFont);
    m_painter->resetTransform();
    m_painter->translate(left + block * slot, y);
    // Labels move column by column through the transform. A missing label (null, or no header set)
    // leaves its column blank.
    for (int c = 0; c < m_columnCount && c < m_columnWidths.size(); ++c) {
        const int columnWidth = m_columnWidths.at(c);
        if (VfSubSuperScript *label = m_headerLabels.value(c))
            label->drawIn(0, 0, columnWidth - 1, m_headerHeight - 1, m_painter);
        m_painter->translate(columnWidth, 0);
    }
    m_painter->setFont(saved);
    m_painter->resetTransform();
    if (block < 1)
        return;
    // The rule between this block and the one before, down to the space kept
    // for the bottom band.
    const int ruleX = left - (slot - totalWidth()) / 2 + block * slot;
    // The left position minus the centring margin is the page's x, so with 233-pixel slots the
    // rule for block 1 stands at x + 233, on the slot's edge.
    m_painter->drawLine(ruleX, y, ruleX, m_painter->window().height() - m_bottomReserve);
}

void VfFullPageTable::setCaption(const QString &caption, const QFont &font)
{
    m_caption = caption;
    m_captionFont = font;
}

int VfFullPageTable::captionHeight() const
{
    // An empty caption takes no room, so the header starts at y.
    if (m_caption.isEmpty())
        return 0;
    const QFont saved = m_painter->font();
    m_painter->setFont(m_captionFont);
    // The caption is measured in its own font across the whole window, wrapping the same way
    // drawCaption draws it.
    const int height = VfWrappedText::boundingRect(m_painter, m_painter->window(),
                                                   Qt::AlignHCenter | Qt::TextWordWrap, m_caption)
                           .height();
    m_painter->setFont(saved);
    return height + m_cellPaddingY;
}

void VfFullPageTable::drawCaption(int x, int y)
{
    if (m_caption.isEmpty())
        return;
    const QFont saved = m_painter->font();
    m_painter->setFont(m_captionFont);
    m_painter->resetTransform();
    const QRect window = m_painter->window();
    // Half the padding goes above the caption. captionHeight includes the whole padding, so the
    // other half lies between the caption and the header.
    VfWrappedText::draw(m_painter,
                        QRect(x, y + m_cellPaddingY / 2, window.width() - x, captionHeight()),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_caption);
    m_painter->setFont(saved);
}

int VfFullPageTable::drawRow(QStringList cells, int rowHeight, int x, int y)
{
    // The returned height lets layout advance by the same row height it counted.
    drawCells(cells, rowHeight, x, y);
    return rowHeight;
}

// The day that the rows below it belong to, across the whole block.
int VfFullPageTable::drawDateRow(QString date, int x, int y)
{
    const QFont saved = m_painter->font();
    // Uses the body font made bold, drawn across the full table width of the block, so the day
    // reads as a band over all columns.
    QFont font = m_bodyFont;
    font.setBold(true);
    m_painter->setFont(font);
    m_painter->resetTransform();
    // TextSingleLine keeps the date on one row even when it is wider than the block.
    m_painter->drawText(QRect(x, y, totalWidth(), m_rowHeight),
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, date);
    m_painter->setFont(saved);
    return m_rowHeight;
}
