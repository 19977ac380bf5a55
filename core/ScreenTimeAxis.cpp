#include "ScreenTimeAxis.h"

#include "TimeTicks.h"
#include "VfReportChart.h"

#include <QCategoryAxis>
#include <QDateTimeAxis>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <utility>

using namespace QtCharts;

namespace {

// The property that marks a category axis of chart times (VfTimeAxis).
constexpr char kShowsTimes[] = "showsTimes";
// The most of the span that the room for a marker adds at either end.
constexpr double kMostMarkerRoom = 0.01;
// Pixels a label keeps off the chart's left edge.
constexpr double kCornerGap = 4;

struct Label
{
    QString text;
    qreal at = 0;
};

// Whether `axis` holds `labels` already, the first category from `start`.
bool holds(QCategoryAxis *axis, qreal start, const QVector<Label> &labels)
{
    const QStringList held = axis->categoriesLabels();
    if (held.size() != labels.size())
        return false;
    if (!held.isEmpty() && axis->startValue(held.first()) != start)
        return false;
    for (int i = 0; i < held.size(); ++i) {
        if (held.at(i) != labels.at(i).text || axis->endValue(held.at(i)) != labels.at(i).at)
            return false;
    }
    return true;
}

// Replaces the labels of `axis` with `labels`, the first category from
// `start`; an axis that holds them already is left alone.
void setLabels(QCategoryAxis *axis, qreal start, const QVector<Label> &labels)
{
    if (holds(axis, start, labels))
        return;
    const QStringList held = axis->categoriesLabels();
    for (const QString &label : held)
        axis->remove(label);
    axis->setStartValue(start);
    for (const Label &label : labels)
        axis->append(label.text, label.at);
}

} // namespace

bool ScreenTimeAxis::showsTimes(const QAbstractAxis *axis)
{
    if (qobject_cast<const QDateTimeAxis *>(axis))
        return true;
    return qobject_cast<const QCategoryAxis *>(axis) && axis->property(kShowsTimes).toBool();
}

void ScreenTimeAxis::tidy(QCategoryAxis *axis, QDateTime from, QDateTime to, const QRectF &plot,
                          qreal markerRoom)
{
    if (!from.isValid() || !to.isValid()) {
        setLabels(axis, axis->min(), {});
        return;
    }
    if (to < from)
        std::swap(from, to);
    const QString format = VfReportChart::timeFormat(from.date() != to.date());
    // The labels stand within the samples' span.
    double leftMost = double(from.toMSecsSinceEpoch());
    double rightMost = double(to.toMSecsSinceEpoch());
    if (from.msecsTo(to) < 1000) {
        from = from.addSecs(-1);
        to = to.addSecs(1);
    }
    const double first = double(from.toMSecsSinceEpoch());
    const double last = double(to.toMSecsSinceEpoch());
    const double span = last - first;
    const double plotWidth = plot.width();
    double room = 0;
    if (markerRoom > 0 && plotWidth > 2 * markerRoom)
        room = qMin(span * markerRoom / (plotWidth - 2 * markerRoom), span * kMostMarkerRoom);
    const double min = first - room;
    const double max = last + room;
    axis->setRange(min, max);

    // The labels stand a label's room apart at least, no more than the few
    // a time axis shows over its span, and each whole within the plot: the
    // chart keeps no room past its plot for a label that would reach beyond
    // it, but for the corner under the value axis.
    const QFont font = axis->labelsFont();
    const double labelRoom = VfReportChart::timeLabelRoom(font, format);
    double mostIntervals = VfReportChart::kMostTimeIntervals;
    if (plotWidth > 0) {
        mostIntervals = qMin(mostIntervals, plotWidth / labelRoom);
        const double perPixel = (max - min) / plotWidth;
        const double corner = qBound(0.0, plot.left() - kCornerGap, labelRoom / 2);
        leftMost = qMax(leftMost, min + (labelRoom / 2 - corner) * perPixel);
        rightMost = qMin(rightMost, max - labelRoom / 2 * perPixel);
    }
    // Round times are counted on the wall clock of the first sample.
    const double offset = from.offsetFromUtc() * 1000.0;
    const auto ticksOf = [&](qint64 step) {
        return TimeTicks::wholeStepsWithin(qint64(std::ceil(leftMost + offset)),
                                           qint64(std::floor(rightMost + offset)), step);
    };
    qint64 step = TimeTicks::stepOfAtLeast(qint64(std::ceil((max - min) / 1000 / mostIntervals)));
    QVector<qint64> ticks = ticksOf(step);
    // The chart cuts each label short to the plot's width shared among the
    // labels and one more: labels as close as the room allows near an end
    // would be cut, so fewer are shown then.
    const int mostLabels = plotWidth > 0 ? int(plotWidth / labelRoom) - 1 : ticks.size();
    while (ticks.size() > qMax(0, mostLabels)) {
        step = TimeTicks::stepOfAtLeast(step + 1);
        ticks = mostLabels > 0 ? ticksOf(step) : QVector<qint64>();
    }
    QVector<Label> labels;
    labels.reserve(ticks.size());
    for (qint64 tick : ticks) {
        const qint64 at = tick - qint64(offset);
        labels.append({QDateTime::fromMSecsSinceEpoch(at).toString(format), qreal(at)});
    }
    setLabels(axis, min, labels);
}
