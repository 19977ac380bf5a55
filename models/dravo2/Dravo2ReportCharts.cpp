/*
 * Turns logged samples into the dosimeter report's charts. level reads a sample's sound level, and
 * histogramMinutes sorts those levels into 5 dB classes, weighting each by the sample interval.
 * histogram draws those minutes as bars, one bar for each class that has time in it. It turns the
 * class labels upright when histogramExtraHeight says there are too many to stand level, and a
 * page layout can ask that same function first so that its room matches. levelOverTime hands the
 * level reader to the shared VfLevelCharts builder.
 */
#include "Dravo2ReportCharts.h"

#include "VfLevelCharts.h"
#include "VfPrinter.h"
#include "VfReportChart.h"
#include "VfReportText.h"
#include "models/dravo2/Dravo2Log.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

// Room under the plot for category labels turned upright.
constexpr int kTurnedLabelRoom = 40;
// The most classes whose labels stand level side by side.
constexpr int kMostLevelLabels = 12;
const QColor kHistogramColour(255, 127, 80);

QString dbTitle(const QString &text)
{
    return text + QStringLiteral(" [dB]");
}

} // namespace

std::optional<double> Dravo2ReportCharts::level(const Log *log)
{
    const auto *sample = qobject_cast<const Dravo2Log *>(log);
    // A log of any other type than Dravo2Log has no level.
    return sample ? VfReportText::number(sample->level()) : std::nullopt;
}

Dravo2ReportCharts::ClassMinutes Dravo2ReportCharts::histogramMinutes(const QList<Log *> &logs,
                                                                      int sampleSeconds)
{
    std::array<qint64, HistogramClasses> seconds{};
    for (const Log *log : logs) {
        const std::optional<double> value = level(log);
        // Text that is no number and levels below 0 dB add nothing to any class.
        if (!value || *value < 0)
            continue;
        // For example, 82.4 dB gives floor(16.48) = 16, the class [80, 85); 150 dB gives 30 and is
        // dropped.
        const double index = std::floor(*value / ClassWidthDb);
        if (index >= HistogramClasses)
            continue;
        // Seconds are summed as 64-bit integers so that long runs cannot overflow; a negative
        // interval counts as 0.
        seconds[size_t(index)] += qMax(0, sampleSeconds);
    }
    ClassMinutes minutes{};
    for (int k = 0; k < HistogramClasses; ++k)
        minutes[k] = seconds[k] / 60.0;
    return minutes;
}

QChart *Dravo2ReportCharts::levelOverTime(const QList<Log *> &logs, int plotWidth)
{
    return VfLevelCharts::levelOverTime(logs, &Dravo2ReportCharts::level, plotWidth,
                                        tr("Noise level x Time"), dbTitle(tr("Noise ").trimmed()));
}

int Dravo2ReportCharts::histogramExtraHeight(const ClassMinutes &minutes)
{
    const auto shown = std::count_if(minutes.cbegin(), minutes.cend(),
                                     [](double classMinutes) { return classMinutes > 0; });
    // Only classes with time count, since histogram draws no others: 13 such classes give 40 px,
    // 12 give 0.
    return shown > kMostLevelLabels ? kTurnedLabelRoom : 0;
}

QChart *Dravo2ReportCharts::histogram(const QList<Log *> &logs, int sampleSeconds)
{
    const ClassMinutes minutes = histogramMinutes(logs, sampleSeconds);
    auto *set = new QBarSet(dbTitle(tr("Level ").trimmed()));
    QStringList categories;
    double largest = 0;
    for (int k = 0; k < HistogramClasses; ++k) {
        // A class with no minutes gets neither a bar nor a category, so bars and labels stay
        // paired.
        if (!(minutes[k] > 0))
            continue;
        // A class is named by its upper edge, as on the results page: the
        // class [80, 85) dB reads "85".
        categories.append(QString::number((k + 1) * ClassWidthDb));
        // Bar values keep two decimals: 1.234 min becomes round(123.4) / 100 = 1.23.
        const double value = std::round(minutes[k] * 100) / 100;
        set->append(value);
        largest = qMax(largest, value);
    }

    QChart *chart = VfReportChart::newChart(tr("Histogram"));
    QBarSeries *series = VfReportChart::labelledBars(set, kHistogramColour, 6);
    series->setBarWidth(0.8);
    auto *classes = new QBarCategoryAxis;
    classes->append(categories);
    // Uses the same test as histogramExtraHeight, so the upright labels get the room that was laid
    // out for them.
    if (histogramExtraHeight(minutes) > 0)
        classes->setLabelsAngle(-90);
    classes->setTitleText(dbTitle(tr("Noise ").trimmed()));
    auto *time = new QValueAxis;
    VfReportChart::attach(chart, series, classes, time);
    // Room is left above the tallest bar for its value label; with no bars at all the axis spans 0
    // to 1.
    time->setRange(0, largest > 0 ? largest + VfReportChart::labelRoom(largest, 90) : 1);
    time->setTitleText(tr("Time ").trimmed() + QStringLiteral(" [min]"));
    VfReportChart::tidyValueAxis(time);
    return chart;
}
