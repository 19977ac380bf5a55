#include "ChartView.h"

#include <QAbstractSeries>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QQuickItem>
#include <QQuickWindow>

using namespace QtCharts;

namespace {

// The chart a view shows, kept on the view once one of its series is
// filled: a view's series are the chart's children, not the view's.
constexpr char kViewChart[] = "valtrixViewChart";
// Set on a chart while its markers are being made.
constexpr char kFilling[] = "valtrixFilling";

QQuickItem *viewOfChart(const QChart *chart)
{
    return chart && chart->scene() ? qobject_cast<QQuickItem *>(chart->scene()->parent()) : nullptr;
}

// The view item showing the chart of `series`, null when the chart is not
// in a view.
QQuickItem *viewOf(const QAbstractSeries *series)
{
    return series ? viewOfChart(series->chart()) : nullptr;
}

bool isSeen(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->opacity() <= 0)
            return false;
    }
    return true;
}

// Holds the chart of `view` (none when none is kept on it) from drawing, or
// lets it draw again at once.
void setDrawing(QQuickItem *view, bool drawing)
{
    auto *chart = qobject_cast<QChart *>(view->property(kViewChart).value<QObject *>());
    // A chart drawn while its markers were made showed them sweeping across
    // it: it is drawn once it has them all.
    if (chart && chart->property(kFilling).toBool())
        drawing = false;
    const qreal opacity = drawing ? 1 : 0;
    if (!chart || viewOfChart(chart) != view || chart->opacity() == opacity)
        return;
    // A transparent chart asks its scene for no drawing at all, while it is
    // still laid out as usual.
    chart->setOpacity(opacity);
    if (!drawing)
        return;
    // The view draws on the scene's notice of a change, both queued: had a
    // frame come first, the chart would show its old picture in it.
    QCoreApplication::sendPostedEvents(chart->scene(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
}

void setDrawingWithin(QQuickItem *item, bool drawing)
{
    setDrawing(item, drawing);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        setDrawingWithin(child, drawing);
}

} // namespace

QQuickWindow *ChartView::drawingWindowOf(const QAbstractSeries *series)
{
    QQuickItem *view = viewOf(series);
    QQuickWindow *window = view ? view->window() : nullptr;
    const bool draws =
        window && window->isExposed() && view->isVisible() && series->chart()->opacity() > 0;
    return draws ? window : nullptr;
}

void ChartView::holdWhileFilling(const QAbstractSeries *series, bool filling)
{
    QQuickItem *view = viewOf(series);
    if (!view)
        return;
    QChart *chart = series->chart();
    view->setProperty(kViewChart, QVariant::fromValue<QObject *>(chart));
    chart->setProperty(kFilling, filling);
    setDrawing(view, isSeen(view));
}

void ChartView::setInView(QQuickItem *item, bool inView)
{
    if (item)
        setDrawingWithin(item, inView);
}

void ChartView::holdIfUnseen(const QAbstractSeries *series)
{
    QQuickItem *view = viewOf(series);
    if (!view)
        return;
    view->setProperty(kViewChart, QVariant::fromValue<QObject *>(series->chart()));
    if (!isSeen(view))
        setDrawing(view, false);
}
