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

// Hands scatter series their points so that a chart is never seen with part
// of its markers, and the window keeps drawing meanwhile. A chart makes and
// places a graphics item per marker on the GUI thread, and draws all its
// markers into its picture after each change: a chart fed its markers a part
// a frame showed them sweeping across it for seconds, each part costing more
// than the last (a chart places every marker it has again as it makes new
// ones), and so did each drawing. A series that gains or loses many markers
// therefore takes them all in one step, in a turn of the event loop of its
// own, one series a turn; its chart is held from drawing meanwhile (its view
// goes on showing the picture it had), and drawn once, in a turn of its own,
// when every series fed with it has its points.
class MarkerFeed : public QObject
{
    Q_OBJECT

public:
    explicit MarkerFeed(QObject *parent = nullptr);

    // Replaces the points of `series` with `points`: at once when they are
    // few, or in a coming turn of the event loop. A series given points again
    // before its turn takes the new ones.
    void replace(QtCharts::QXYSeries *series, const QVector<QPointF> &points);
    // Empties every series still waiting for its points, rather than make
    // markers that are to go, and lets every chart held draw.
    void stop();

    // True while a series waits for its points, and until the window that
    // shows them has shown them.
    bool isBusy() const { return !m_pending.empty() || !m_fed.empty() || m_awaitingFrame; }

signals:
    void busyChanged();

private:
    struct Pending
    {
        QPointer<QtCharts::QXYSeries> series;
        QVector<QPointF> points;
    };

    // Gives the next waiting series its points, or, none waiting, lets the
    // charts of the series fed draw.
    void feed();
    // Lets the charts of the series fed draw, and waits for the frame that
    // shows them.
    void showFed();
    void frameShown();
    // Takes `series` out of the feed: whether it was in it.
    bool take(QtCharts::QXYSeries *series);
    void emitIfBusyChanged(bool wasBusy);

    std::vector<Pending> m_pending;
    // Series that have their points, shown once none waits.
    std::vector<QPointer<QtCharts::QXYSeries>> m_fed;
    QTimer m_nextTurn;
    // The longest the frame of the charts drawn is waited for: a window that
    // stops drawing (minimized, closed) still ends the feed.
    QTimer m_frameWait;
    QMetaObject::Connection m_frameShown;
    bool m_awaitingFrame = false;
};
