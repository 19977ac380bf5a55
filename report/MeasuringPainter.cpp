/*
 * Lays report text out on a PDF writer whose bytes go to a sink that discards them. The
 * constructor opens the sink and sets the writer's resolution and layout before painting begins,
 * then copies the given painter's font, pen and brush; the destructor ends painting.
 */
#include "MeasuringPainter.h"

#include <QIODevice>
#include <QPdfWriter>

namespace {

// Takes every byte and keeps none.
class Nowhere : public QIODevice
{
public:
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Reporting every byte as written means the writer never sees a failed write.
    qint64 writeData(const char *, qint64 length) override { return length; }
};

} // namespace

MeasuringPainter::MeasuringPainter(int resolution, const QPageLayout &layout, const QPainter &like)
    : m_nowhere(std::make_unique<Nowhere>())
{
    m_nowhere->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_nowhere.get());
    m_writer->setResolution(resolution);
    m_writer->setPageLayout(layout);
    // Begun only after the resolution and layout are set, so measured metrics match the real
    // PDF's.
    m_painter.begin(m_writer.get());
    m_painter.setFont(like.font());
    m_painter.setPen(like.pen());
    m_painter.setBrush(like.brush());
}

MeasuringPainter::~MeasuringPainter()
{
    m_painter.end();
}

void MeasuringPainter::nextPage()
{
    m_writer->newPage();
}
