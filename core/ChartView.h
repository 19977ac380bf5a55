#pragma once

class QQuickItem;
class QQuickWindow;
namespace QtCharts {
class QAbstractSeries;
} // namespace QtCharts

// What the shared chart code knows of the QML chart views (ChartView) that
// show a QtCharts chart. A view draws its whole chart into a picture on the
// GUI thread after every change, whether it is seen or not: a long run's
// lines take tens of milliseconds, so charts out of view are kept from
// drawing until they come into view, and charts taking many markers until
// they have them all.
class ChartView
{
public:
    // The window that shows the chart of `series` as it changes: null when
    // the chart is in no view, or its view draws nothing (hidden, out of
    // view, held while filled, or in a window that is not shown).
    static QQuickWindow *drawingWindowOf(const QtCharts::QAbstractSeries *series);
    // Keeps the chart of `series` from drawing while `filling` (its markers
    // being made), so that its view goes on showing the picture it had; once
    // filled, the chart is drawn at once with all of them, unless it is out
    // of view.
    static void holdWhileFilling(const QtCharts::QAbstractSeries *series, bool filling);

    // Keeps the charts of the views in `item` (the item and everything in
    // it) from drawing while `inView` is false; brought back into view, a
    // chart is drawn at once, before the next frame, with what it holds by
    // then. Only the charts that holdIfUnseen has met are kept so.
    static void setInView(QQuickItem *item, bool inView);
    // Keeps the chart of `series` from drawing when its view is out of view
    // (in an item made transparent, as the results pages' other tabs are):
    // called before the series takes its points, which the chart would
    // otherwise draw at once.
    static void holdIfUnseen(const QtCharts::QAbstractSeries *series);
};
