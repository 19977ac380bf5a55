#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <vector>

namespace QtCharts {
class QXYSeries;
}
class QQuickWindow;

// Hands a scatter series its points a part at a time, one part a frame. A
// chart makes and places a graphics item per marker on the GUI thread, tens of
// thousands for a long run: in one step that holds the window for most of a
// second. A chart in a view draws all its markers after each part, on the
// GUI thread too, so the next part waits until the window has shown that
// drawing. A part is as many markers as the last part made in a frame's worth
// of time; a series that gains or loses no more than that takes all its
// points at once. The parts are the first points of the series' own, so that
// the points are in their order at any time, and the series ends with exactly
// the points it was given.
class MarkerFeed : public QObject
{
    Q_OBJECT

public:
    explicit MarkerFeed(QObject *parent = nullptr);

    // Replaces the points of `series` with `points`: at once, or the first
    // part now and the rest in the next frames. A series given points again
    // takes the new ones.
    void replace(QtCharts::QXYSeries *series, const QVector<QPointF> &points);
    // Leaves the series with what they have.
    void stop();

    // True while a series still waits for the rest of its points.
    bool isBusy() const { return !m_pending.empty(); }

signals:
    void busyChanged();

private:
    struct Pending
    {
        QPointer<QtCharts::QXYSeries> series;
        QVector<QPointF> points;
    };

    // Gives the pending series their next parts for a frame's worth of time.
    void feed();
    // Has feed() called once the window of the series fed has shown their
    // drawing, or after a while when there is no such window.
    void feedAfterNextFrame();
    void waitForFrame(QQuickWindow *window);
    void stopWaiting();
    // Moves `pending` one part nearer its points; true once it has them.
    bool feedOnce(Pending &pending);
    void forget(QtCharts::QXYSeries *series);

    std::vector<Pending> m_pending;
    QTimer m_nextFrame;
    // The chart's notice that it has changed, then the window's frame.
    QMetaObject::Connection m_sceneChanged;
    QMetaObject::Connection m_frameShown;
    // Markers made or removed in one part.
    int m_part;
};
