/*
 * Builds the report's Qt charts: a scatter chart of four acceleration quantities of a run's
 * samples over time, and a bar chart of one axis's band values. acceleration makes one series per
 * trace, skipping any sample that is not a QuillonLog, has no valid time or has a value that is
 * not a number, and tracks the value extent and the first and last times to range its axes.
 * octaveBars keeps the numeric bands and merges them into as many bars as the chart width allows;
 * octaves then draws those bars. Merged bars get a sparse, upright name axis and lose their value
 * labels. A chart with no values gets a value axis from 0 to 1.
 */
#include "QuillonReportCharts.h"

#include "AmrPerOctave.h"
#include "QuillonLog.h"
#include "VfReportChart.h"
#include "VfReportText.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QLegend>
#include <QScatterSeries>
#include <QSet>
#include <QValueAxis>

#include <limits>

using namespace QtCharts;

namespace {

constexpr qreal kMarkerSize = 3;
// The first colour of the charts' default theme.
const QColor kBarColour(32, 159, 223);
constexpr int kThirdOctaveLabelAngle = -80;
constexpr int kUprightLabelAngle = -90;
// Pixel size of the shared axis names; octaveBars also uses it to count how many names fit across
// the width.
constexpr int kSharedLabelPixels = 7;
// Digits of the value labels that labelledBars puts on unshared bars.
constexpr int kBarLabelPrecision = 3;

// One series of the acceleration chart.
struct Trace
{
    const char *name;
    // A getter returning the sample's text; VfReportText::number turns it into a value or nothing.
    QString (QuillonLog::*value)() const;
    QColor colour;
    QScatterSeries::MarkerShape shape;
};

// One scatter series per entry, added to the chart and legend in this order.
const Trace kTraces[] = {
    {"a<sub>mr</sub>", &QuillonLog::amr, Qt::blue, QScatterSeries::MarkerShapeRectangle},
    {"a<sub>wX</sub>", &QuillonLog::awX, Qt::red, QScatterSeries::MarkerShapeCircle},
    {"a<sub>wY</sub>", &QuillonLog::awY, Qt::green, QScatterSeries::MarkerShapeRectangle},
    {"a<sub>wZ</sub>", &QuillonLog::awZ, Qt::gray, QScatterSeries::MarkerShapeCircle},
};

// The lowest and highest of the values shown.
struct Extent
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void add(double value)
    {
        lo = qMin(lo, value);
        hi = qMax(hi, value);
    }
    // Nothing has been added while hi is still -inf and lo +inf, since -inf >= +inf is false.
    bool empty() const { return !(hi >= lo); }
};

// The axis under shared bars (bar k at k): every nameEvery-th bar named
// upright, under its middle. A name that another has taken is left out: the
// axis names each place once.
QCategoryAxis *sharedBandNames(const QuillonReportCharts::OctaveBars &bars)
{
    auto *names = new QCategoryAxis;
    names->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bar k is centred on k, so 4 bars span -0.5 to 3.5.
    names->setRange(-0.5, bars.bars.size() - 0.5);
    names->setStartValue(-0.5);
    names->setGridLineVisible(false);
    names->setLabelsAngle(kUprightLabelAngle);
    names->setLabelsFont(VfReportChart::font(kSharedLabelPixels));
    QSet<QString> named;
    // qMax keeps the step at least 1 even when nameEvery is 0. With 10 bars and nameEvery 3, bars
    // 0, 3, 6 and 9 are named.
    for (int k = 0; k < bars.bars.size(); k += qMax(1, bars.nameEvery)) {
        const QString &name = bars.bars.at(k).label;
        if (!named.contains(name)) {
            named.insert(name);
            // With labels on their value, each name sits at k, under its bar's middle;
            // QCategoryAxis takes each label only once, which the set ensures.
            names->append(name, k);
        }
    }
    return names;
}

} // namespace

QChart *QuillonReportCharts::acceleration(const QList<Log *> &logs)
{
    QChart *chart = VfReportChart::newChart(tr("Acceleration x Time"));
    chart->legend()->show();
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    auto *times = new QDateTimeAxis;
    auto *values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    chart->addAxis(times, Qt::AlignBottom);

    Extent extent;
    QDateTime first;
    QDateTime last;
    for (const Trace &trace : kTraces) {
        QVector<QPointF> points;
        points.reserve(logs.size());
        for (const Log *log : logs) {
            const auto *sample = qobject_cast<const QuillonLog *>(log);
            const QDateTime at = VfReportChart::chartTime(log->registerDate());
            // A log that is not a QuillonLog has no value, so it is skipped like a non-numeric
            // one.
            const std::optional<double> value =
                sample ? VfReportText::number((sample->*trace.value)()) : std::nullopt;
            if (!value || !at.isValid())
                continue;
            extent.add(*value);
            // first and last cover every trace, so the time axis spans all the points drawn.
            if (!first.isValid() || at < first)
                first = at;
            if (!last.isValid() || at > last)
                last = at;
            // QDateTimeAxis places points by milliseconds since the epoch.
            points.append(QPointF(at.toMSecsSinceEpoch(), *value));
        }
        auto *series = new QScatterSeries;
        series->setName(QLatin1String(trace.name));
        series->setColor(trace.colour);
        series->setBorderColor(Qt::transparent);
        series->setMarkerShape(trace.shape);
        series->setMarkerSize(kMarkerSize);
        VfReportChart::setMarkers(series, points);
        chart->addSeries(series);
        series->attachAxis(times);
        series->attachAxis(values);
    }
    if (extent.empty())
        values->setRange(0, 1);
    else
        VfReportChart::setValueRange(values, extent.lo, extent.hi);
    VfReportChart::tidyValueAxis(values);
    values->setTitleText(tr("Acceleration ") + QStringLiteral(" [m/s\u00b2]"));
    VfReportChart::tidyTimeAxis(times, first, last);
    times->setTitleText(tr("Time", "X axis label"));
    return chart;
}

QuillonReportCharts::OctaveBars QuillonReportCharts::octaveBars(const QList<AmrPerOctave *> &bands,
                                                                int width)
{
    QVector<VfBandBars::Bar> bars;
    bars.reserve(bands.size());
    for (const AmrPerOctave *band : bands) {
        const std::optional<double> value = VfReportText::number(band->amr());
        // Bands whose a_mr is not a number get no bar, so there may be fewer bars than bands.
        if (value)
            bars.append(VfBandBars::Bar{*value, VfReportText::bandLabel(band->frequency())});
    }
    OctaveBars shown;
    shown.bars = VfBandBars::merged(bars, VfBandBars::barsFor(width));
    // Compared with the numeric bars, not with all bands, so dropping non-numeric bands alone does
    // not count as sharing.
    shown.shared = shown.bars.size() < bars.size();
    const int names = VfBandBars::namesFor(width, VfReportChart::font(kSharedLabelPixels));
    // Rounds up: 40 bars with room for 12 names gives 4, so every fourth bar is named and 10 names
    // are drawn.
    shown.nameEvery = (shown.bars.size() + names - 1) / names;
    return shown;
}

QChart *QuillonReportCharts::octaves(const OctaveBars &bars, const QString &axis,
                                     const QString &octaveAnalysis)
{
    auto *set = new QBarSet(QString());
    Extent extent;
    for (const VfBandBars::Bar &bar : bars.bars) {
        set->append(bar.value);
        extent.add(bar.value);
    }

    // Any text other than "1/1" is treated as third-octave, in the title and the label layout.
    const bool octave = octaveAnalysis == QLatin1String("1/1");
    const QString quantity = QStringLiteral("Am<sub>%1</sub>").arg(axis);
    QChart *chart = VfReportChart::newChart(
        quantity + (octave ? QStringLiteral(" x ") : QStringLiteral(" x 1/3 ")) + tr("Octave"));
    QBarSeries *series = VfReportChart::labelledBars(set, kBarColour, kBarLabelPrecision);
    QAbstractAxis *frequencies = nullptr;
    if (bars.shared) {
        series->setLabelsVisible(false);
        frequencies = sharedBandNames(bars);
    } else {
        auto *names = new QBarCategoryAxis;
        for (const VfBandBars::Bar &bar : bars.bars)
            names->append(bar.label);
        // Third-octave charts have more bands, so their value labels are smaller and their names
        // are tilted.
        if (!octave) {
            set->setLabelFont(VfReportChart::font(6));
            names->setLabelsAngle(kThirdOctaveLabelAngle);
        }
        frequencies = names;
    }
    frequencies->setTitleText(tr("Frequency ") + QStringLiteral(" [Hz]"));
    auto *values = new QValueAxis;
    VfReportChart::attach(chart, series, frequencies, values);
    if (extent.empty()) {
        values->setRange(0, 1);
    } else {
        // Room above the highest bar for its value label.
        const int line = QFontMetrics(VfReportChart::font()).height();
        // Adds three font lines' worth of headroom, scaled by the value range: with a 12 px line,
        // hi 2 and lo 0, the top is 2 + 36 × 2 / 200 = 2.36.
        const double top = extent.hi + 3.0 * line * (extent.hi - extent.lo) / 200;
        // The bars stand on 0.
        VfReportChart::setValueRange(values, qMin(0.0, extent.lo), top);
    }
    VfReportChart::tidyValueAxis(values);
    values->setTitleText(quantity + QStringLiteral("[m/s<sup>2</sup>]"));
    return chart;
}
