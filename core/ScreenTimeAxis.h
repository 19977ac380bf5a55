#pragma once

#include <QDateTime>
#include <QRectF>

namespace QtCharts {
class QAbstractAxis;
class QCategoryAxis;
} // namespace QtCharts

// The time axis of a chart on screen (qml/VfTimeAxis.qml): a category axis
// with its labels on their values, the values being chart times (the
// milliseconds at which a date-time axis would show a wall-clock time). It
// runs from the first sample to the last, so that the plot shows the run
// whole and nothing else, and labels the round times of day inside that span
// (TimeTicks), as many as its plot has room for with each label whole.
// A date-time axis could only tick its two ends and the even parts between.
class ScreenTimeAxis
{
public:
    // Whether `axis` shows chart times: a date-time axis, or a category axis
    // whose "showsTimes" property is true.
    static bool showsTimes(const QtCharts::QAbstractAxis *axis);

    // Spans `axis` from `from` to `to` (chart times) with labels on round
    // times between, "hh:mm:ss", with the day ("dd/MM hh:mm:ss") when the
    // two are on different days. On a chart whose plot is `plot` (in the
    // chart's pixels) the labels are few enough to stand apart, each whole
    // within the plot or, the first, in the corner left of it under the
    // value axis; and the axis reaches `markerRoom` pixels past either end,
    // so that the markers of the first and the last sample show whole. A
    // span shorter than a second is widened a second either way. Invalid
    // ends take the labels away and leave the range.
    static void tidy(QtCharts::QCategoryAxis *axis, QDateTime from, QDateTime to,
                     const QRectF &plot = QRectF(), qreal markerRoom = 0);
};
