#include "MarkerFeed.h"

#include "ChartView.h"

#include <QQuickWindow>
#include <QXYSeries>

#include <algorithm>
#include <cstdlib>

using namespace QtCharts;

namespace {

// Markers a series gains or loses at once, its chart drawn as usual: a few
// milliseconds' worth.
constexpr int kFewMarkers = 250;
// Between turns, time for the windows to draw.
constexpr int kTurnMs = 10;
constexpr int kFrameWaitMs = 1000;

} // namespace

MarkerFeed::MarkerFeed(QObject *parent)
    : QObject(parent)
{
    m_nextTurn.setSingleShot(true);
    connect(&m_nextTurn, &QTimer::timeout, this, &MarkerFeed::feed);
    m_frameWait.setSingleShot(true);
    connect(&m_frameWait, &QTimer::timeout, this, &MarkerFeed::frameShown);
}

void MarkerFeed::replace(QXYSeries *series, const QVector<QPointF> &points)
{
    const bool wasBusy = isBusy();
    const bool held = take(series);
    if (!held && std::abs(points.size() - series->count()) <= kFewMarkers) {
        series->replace(points);
    } else {
        // Held now: its chart would otherwise draw whatever changes before
        // the series' turn.
        ChartView::holdWhileFilling(series, true);
        m_pending.push_back({series, points});
        if (!m_nextTurn.isActive())
            m_nextTurn.start(kTurnMs);
    }
    emitIfBusyChanged(wasBusy);
}

void MarkerFeed::stop()
{
    const bool wasBusy = isBusy();
    for (const Pending &pending : m_pending) {
        if (pending.series) {
            pending.series->clear();
            m_fed.push_back(pending.series);
        }
    }
    m_pending.clear();
    for (const QPointer<QXYSeries> &series : m_fed) {
        if (series)
            ChartView::holdWhileFilling(series, false);
    }
    m_fed.clear();
    m_nextTurn.stop();
    m_frameWait.stop();
    disconnect(m_frameShown);
    m_awaitingFrame = false;
    emitIfBusyChanged(wasBusy);
}

void MarkerFeed::feed()
{
    const bool wasBusy = isBusy();
    if (m_pending.empty()) {
        showFed();
    } else {
        // All at once: a chart that already has markers makes new ones much
        // more slowly than it makes as many from none.
        const Pending pending = m_pending.front();
        m_pending.erase(m_pending.begin());
        if (pending.series) {
            pending.series->replace(pending.points);
            m_fed.push_back(pending.series);
        }
        // The next series, or the drawing, in a turn of its own.
        m_nextTurn.start(kTurnMs);
    }
    emitIfBusyChanged(wasBusy);
}

void MarkerFeed::showFed()
{
    QQuickWindow *window = nullptr;
    for (const QPointer<QXYSeries> &series : m_fed) {
        if (!series)
            continue;
        ChartView::holdWhileFilling(series, false);
        if (QQuickWindow *drawing = ChartView::drawingWindowOf(series))
            window = drawing;
    }
    m_fed.clear();
    if (!window || m_awaitingFrame)
        return;
    m_awaitingFrame = true;
    m_frameShown = connect(window, &QQuickWindow::frameSwapped, this, &MarkerFeed::frameShown,
                           Qt::QueuedConnection);
    m_frameWait.start(kFrameWaitMs);
}

void MarkerFeed::frameShown()
{
    const bool wasBusy = isBusy();
    disconnect(m_frameShown);
    m_frameWait.stop();
    m_awaitingFrame = false;
    emitIfBusyChanged(wasBusy);
}

bool MarkerFeed::take(QXYSeries *series)
{
    bool found = false;
    const auto goes = [series, &found](const QXYSeries *other) {
        found = found || other == series;
        return !other || other == series;
    };
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(),
                       [&goes](const Pending &pending) { return goes(pending.series); }),
        m_pending.end());
    m_fed.erase(std::remove_if(m_fed.begin(), m_fed.end(),
                               [&goes](const QPointer<QXYSeries> &fed) { return goes(fed); }),
                m_fed.end());
    return found;
}

void MarkerFeed::emitIfBusyChanged(bool wasBusy)
{
    if (wasBusy != isBusy())
        emit busyChanged();
}
