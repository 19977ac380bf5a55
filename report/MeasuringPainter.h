#pragma once

#include <QPageLayout>
#include <QPainter>

#include <memory>

class QIODevice;
class QPdfWriter;

// A painter with the metrics of a report's PDF whose pages go nowhere: a
// report lays pages out on it without painting them (VfPrinter::measurePages).
// The PDF's own painter writes the state of every text it measures (its
// place, its pen) into the page it stands on, which made the first page of a
// long chain's report tens of megabytes of nothing, compressed as the page
// ended.
class MeasuringPainter
{
public:
    // Text laid out as on a PDF of `resolution` dots per inch and `layout`,
    // in the font, pen and brush of `like`.
    MeasuringPainter(int resolution, const QPageLayout &layout, const QPainter &like);
    ~MeasuringPainter();

    QPainter *painter() { return &m_painter; }
    // The next page is laid out: what the page before held goes.
    void nextPage();

private:
    std::unique_ptr<QIODevice> m_nowhere;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};
