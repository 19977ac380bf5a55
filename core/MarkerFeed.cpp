#include "MarkerFeed.h"

#include "ChartView.h"

#include <QChart>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QPointer>
#include <QQuickWindow>
#include <QXYSeries>

#include <algorithm>
#include <cstdlib>

using namespace QtCharts;

namespace {

// The first part, before the time of a marker is known: small, as a chart
// makes the first markers of a series twice when the series' marker shape or
// size was set before it had points.
constexpr int kFirstPart = 1000;
constexpr int kFewestInPart = 250;
// Past a few thousand, each marker costs a chart more than the first ones.
constexpr int kMostInPart = 3000;
// The time markers may take in a frame, leaving room for drawing the chart.
constexpr double kPartNanoseconds = 50e6;
// Between parts of a series in no window, time for the windows to draw.
constexpr int kFrameMs = 10;
// The longest a part waits for its window's frame: a window that stops
// drawing (minimized, closed) still has its charts filled.
constexpr int kFrameWaitMs = 1000;

// The first `count` points of `points`. While a series sheds markers, the
// ones beyond `points` stand on its last point, where they add nothing to the
// picture.
QVector<QPointF> firstPoints(const QVector<QPointF> &points, int count)
{
    if (count <= points.size())
        return points.mid(0, count);
    QVector<QPointF> padded = points;
    padded.insert(padded.size(), count - points.size(), points.last());
    return padded;
}

} // namespace

MarkerFeed::MarkerFeed(QObject *parent)
    : QObject(parent)
    , m_part(kFirstPart)
{
    m_nextFrame.setSingleShot(true);
    connect(&m_nextFrame, &QTimer::timeout, this, &MarkerFeed::feed);
}

void MarkerFeed::replace(QXYSeries *series, const QVector<QPointF> &points)
{
    const bool wasBusy = isBusy();
    forget(series);
    Pending pending{series, points};
    if (!feedOnce(pending)) {
        m_pending.push_back(std::move(pending));
        if (!m_nextFrame.isActive())
            feedAfterNextFrame();
    }
    if (wasBusy != isBusy())
        emit busyChanged();
}

void MarkerFeed::stop()
{
    if (!isBusy())
        return;
    m_pending.clear();
    stopWaiting();
    emit busyChanged();
}

void MarkerFeed::feed()
{
    stopWaiting();
    QElapsedTimer clock;
    clock.start();
    // Another series takes a part in this frame only while there is time for
    // a whole part.
    while (!m_pending.empty() && clock.nsecsElapsed() < kPartNanoseconds / 2) {
        if (feedOnce(m_pending.front()))
            m_pending.erase(m_pending.begin());
    }
    if (isBusy())
        feedAfterNextFrame();
    else
        emit busyChanged();
}

void MarkerFeed::feedAfterNextFrame()
{
    QXYSeries *series = m_pending.front().series;
    QQuickWindow *window = ChartView::drawingWindowOf(series);
    if (!window) {
        m_nextFrame.start(kFrameMs);
        return;
    }
    // The view draws the chart on its scene's notice of the change, queued;
    // what is queued on that notice comes after the drawing.
    QPointer<QQuickWindow> shownIn(window);
    m_sceneChanged =
        connect(series->chart()->scene(), &QGraphicsScene::changed, this, [this, shownIn] {
            disconnect(m_sceneChanged);
            QMetaObject::invokeMethod(
                this, [this, shownIn] { waitForFrame(shownIn); }, Qt::QueuedConnection);
        });
    m_nextFrame.start(kFrameWaitMs);
}

void MarkerFeed::waitForFrame(QQuickWindow *window)
{
    if (!window || !m_nextFrame.isActive())
        return;
    m_frameShown =
        connect(window, &QQuickWindow::frameSwapped, this, &MarkerFeed::feed, Qt::QueuedConnection);
}

void MarkerFeed::stopWaiting()
{
    disconnect(m_sceneChanged);
    disconnect(m_frameShown);
    m_nextFrame.stop();
}

bool MarkerFeed::feedOnce(Pending &pending)
{
    QXYSeries *series = pending.series;
    if (!series)
        return true;
    const int target = pending.points.size();
    const int shown = series->count();
    // A series with no points left sheds its markers at once: there is no
    // point for them to stand on.
    if (std::abs(target - shown) <= m_part || target == 0) {
        series->replace(pending.points);
        return true;
    }
    const int next = target > shown ? shown + m_part : shown - m_part;
    QElapsedTimer clock;
    clock.start();
    series->replace(firstPoints(pending.points, next));
    // A part places every marker of the series again besides making its
    // own, so the parts shrink as the series grows; steered by the time the
    // last one took, by at most half or half as much again, as a part's time
    // is not quite in proportion to its markers.
    const double took = double(std::max<qint64>(1, clock.nsecsElapsed()));
    const double scale = std::clamp(kPartNanoseconds / took, 0.5, 1.5);
    m_part = int(std::clamp(m_part * scale, double(kFewestInPart), double(kMostInPart)));
    return false;
}

void MarkerFeed::forget(QXYSeries *series)
{
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [series](const Pending &pending) {
                                       return !pending.series || pending.series == series;
                                   }),
                    m_pending.end());
    if (m_pending.empty())
        stopWaiting();
}
