#include "VfSamples.h"

#include "BackgroundPriority.h"
#include "ChartView.h"
#include "Experiment.h"
#include "Log.h"
#include "MarkerFeed.h"
#include "ParallelChunks.h"
#include "PointThinning.h"
#include "SampleLeaves.h"
#include "ScreenTimeAxis.h"
#include "Shake.h"
#include "VfSampleTable.h"

#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScatterSeries>
#include <QScreen>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

using namespace QtCharts;

namespace {

// Fewer samples are read faster on one thread.
constexpr int kSamplesPerThread = 2048;
// Pixels of a thinned series' grid when no screen says better.
constexpr QSize kFewestPixels(1024, 768);
// The plot a series was last thinned for, kept on the series.
constexpr char kThinnedFor[] = "valtrixThinnedFor";
// Set on a chart whose scene rect follows it.
constexpr char kSceneKept[] = "valtrixSceneKept";
// A series is thinned again only once its plot has grown past this much of
// the plot it was thinned for: the few pixels an axis's new labels take or
// give would otherwise make every marker again.
constexpr double kThinAgainGrowth = 1.1;

// The samples' numbers by their dotted keys, a column per key.
using Columns = SampleLeaves::Columns;

// Every sample of `logs` read once into columns, on several threads, each
// into columns of its own rows (reading a sample changes nothing), joined in
// row order. Stops early, with what it has, once `stop` is set. Each chunk's
// columns are joined alone: a key that one chunk holds costs nothing in the
// others.
Columns readSampleColumns(const QList<Log *> &logs, const std::atomic<bool> &stop)
{
    const int count = logs.size();
    std::vector<Columns> chunks(ParallelChunks::chunkCount(count, kSamplesPerThread));
    std::vector<int> chunkBegins(chunks.size());
    ParallelChunks::run(count, kSamplesPerThread, [&](int chunk, int begin, int end) {
        chunkBegins[chunk] = begin;
        SampleLeaves leaves(chunks[chunk]);
        for (int row = begin; row < end && !stop; ++row) {
            leaves.setRow(row - begin);
            logs.at(row)->readLeaves(leaves);
        }
    });
    Columns columns;
    for (size_t chunk = 0; chunk < chunks.size(); ++chunk) {
        for (auto part = chunks[chunk].cbegin(); part != chunks[chunk].cend(); ++part)
            columns[part.key()].append(part.value(), chunkBegins[chunk]);
    }
    return columns;
}

bool hasTimeXAxis(QXYSeries *series)
{
    const QList<QAbstractAxis *> axes = series->attachedAxes();
    for (const QAbstractAxis *axis : axes) {
        if (axis->orientation() == Qt::Horizontal && ScreenTimeAxis::showsTimes(axis))
            return true;
    }
    return false;
}

QSize plotPixels(const QChart *chart)
{
    const QSizeF plot = chart ? chart->plotArea().size() : QSizeF();
    return QSize(int(std::ceil(plot.width())), int(std::ceil(plot.height())));
}

// The largest plot a series may get before its chart is laid out: the
// largest screen's.
QSize screenPixelsFor(const QXYSeries *series)
{
    QSize largest = kFewestPixels;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        largest = largest.expandedTo(screen->size());
    if (const QChart *chart = series->chart())
        largest = largest.expandedTo(plotPixels(chart));
    return largest;
}

// The pixel grid a series is thinned to: its plot once the chart is laid
// out. A line keeps the extremes of each pixel column, so no peak is lost;
// its segments are drawn antialiased, a few microseconds each, so a line of
// the screen's width rather than its plot's made the frame that drew it
// slow. Markers cost a drawn item each. Either is thinned again once the
// plot has grown well past its grid.
QSize plotPixelsFor(const QXYSeries *series)
{
    QChart *chart = series->chart();
    // A chart given a size, axes or titles anew places its plot on its next
    // event; thinned for the plot before that, a series keeps markers for
    // pixels it never gets. A chart with no size yet has no plot to place.
    QGraphicsLayout *layout = chart ? chart->layout() : nullptr;
    if (layout && !layout->isActivated() && !chart->size().isEmpty())
        layout->activate();
    const QSize plot = chart ? plotPixels(chart) : QSize();
    return plot.isEmpty() ? screenPixelsFor(series) : plot;
}

// A chart's scene rect is its chart's. Left unset, the scene measured every
// item after each change, for the rect they had grown to: a scatter's
// thousands of markers took a tenth of a second of the frame that showed
// them. The chart is all its scene draws.
void keepSceneToChart(QChart *chart)
{
    if (!chart || !chart->scene() || chart->property(kSceneKept).toBool())
        return;
    chart->setProperty(kSceneKept, true);
    const auto follow = [chart] {
        // A null rect would unset it again.
        chart->scene()->setSceneRect(chart->geometry().united(QRectF(0, 0, 1, 1)));
    };
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, follow);
    follow();
}

// Gives the series `points` thinned to its plot: a line at once, markers
// through the feed. Returns the number of points it is to show.
int showThinned(MarkerFeed &feed, QXYSeries *series, const QVector<QPointF> &points,
                const QRectF &area)
{
    const QSize pixels = plotPixelsFor(series);
    series->setProperty(kThinnedFor, pixels);
    if (!qobject_cast<QScatterSeries *>(series)) {
        series->replace(thinToColumns(points, pixels.width()));
        return series->count();
    }
    // Markers of one series that would overlap stand for each other: a
    // chart makes and draws an item per marker, and a long run's markers
    // half a marker apart took it seconds.
    const auto *scatter = static_cast<const QScatterSeries *>(series);
    const bool round = scatter->markerShape() != QScatterSeries::MarkerShapeRectangle;
    const QVector<QPointF> thinned = thinToMarkers(points, area, QRectF(QPointF(), QSizeF(pixels)),
                                                   scatter->markerSize(), round);
    feed.replace(series, thinned);
    return thinned.size();
}

// Thins a series' `points` over `area` again once its plot has grown well
// past the one they were thinned for.
QMetaObject::Connection thinAgainWhenPlotGrows(MarkerFeed &feed, QXYSeries *series,
                                               const QVector<QPointF> &points, const QRectF &area)
{
    QChart *chart = series->chart();
    if (!chart)
        return {};
    return QObject::connect(chart, &QChart::plotAreaChanged, series, [&feed, series, points, area] {
        const QSize thinnedFor = series->property(kThinnedFor).toSize();
        const QSize plot = plotPixels(series->chart());
        if (plot.width() > thinnedFor.width() * kThinAgainGrowth ||
            plot.height() > thinnedFor.height() * kThinAgainGrowth)
            showThinned(feed, series, points, area);
    });
}

// Whether chart times `first` and `last` (the earlier first) fall on
// different days.
bool onSeveralDays(double first, double last)
{
    return std::isfinite(first) && std::isfinite(last) && first < last &&
           QDateTime::fromMSecsSinceEpoch(qint64(first)).date() !=
               QDateTime::fromMSecsSinceEpoch(qint64(last)).date();
}

} // namespace

VfSamples::VfSamples(QObject *parent)
    : QObject(parent)
    , m_markers(new MarkerFeed(this))
{
    connect(m_markers, &MarkerFeed::busyChanged, this, &VfSamples::fillingChanged);
}

VfSamples::~VfSamples()
{
    stopReading();
    forgetThinning();
}

bool VfSamples::isFilling() const
{
    return m_markers->isBusy();
}

void VfSamples::forgetThinning()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_thinAgain))
        QObject::disconnect(connection);
    m_thinAgain.clear();
}

void VfSamples::setRun(const Experiment *run)
{
    if (run == m_run)
        return;
    const int shown = m_logs.size();
    if (shown > 0) {
        for (VfSampleTable *table : qAsConst(m_tables))
            table->beginRemoveAll(shown);
        m_logs.clear();
        for (VfSampleTable *table : qAsConst(m_tables))
            table->endRemoveAll();
    }
    // The runs shown until now may be deleted once this returns.
    stopReading();
    // The points kept for thinning again, or still to be handed to a
    // series, belong to the run that goes.
    forgetThinning();
    m_markers->stop();
    m_run = run;
    ++m_runId;
    const bool wasReady = m_columnsRead;
    m_columns = Columns();
    m_severalDays.clear();
    m_guessedDays.clear();
    m_cachedRow = -1;
    m_cachedSample = QJsonObject();
    const QList<Log *> logs = run ? run->logs() : QList<Log *>();
    m_columnsRead = logs.isEmpty();
    if (!logs.isEmpty()) {
        for (VfSampleTable *table : qAsConst(m_tables))
            table->beginInsertAll(logs.size());
        m_logs = logs;
        for (VfSampleTable *table : qAsConst(m_tables))
            table->endInsertAll();
    }
    // A view that asked for a time column while the rows went in has had
    // them read already.
    if (!m_columnsRead)
        startReading();
    emit runChanged();
    if (wasReady != m_columnsRead)
        emit readyChanged();
}

QJsonObject VfSamples::sample(int row) const
{
    if (row < 0 || row >= m_logs.size())
        return QJsonObject();
    if (row != m_cachedRow) {
        m_cachedSample = m_logs.at(row)->toJson();
        m_cachedRow = row;
    }
    return m_cachedSample;
}

QJsonValue VfSamples::valueAt(const QJsonObject &sample, const QString &key)
{
    const QStringList path = key.split(QLatin1Char('.'));
    QJsonValue value = sample;
    for (const QString &step : path) {
        if (value.isObject()) {
            value = value.toObject().value(step);
        } else if (value.isArray()) {
            bool isIndex = false;
            const int index = step.toInt(&isIndex);
            value = isIndex ? value.toArray().at(index) : QJsonValue(QJsonValue::Undefined);
        } else {
            return QJsonValue(QJsonValue::Undefined);
        }
    }
    return value;
}

QVector<double> VfSamples::column(const QString &key) const
{
    return m_columns.value(key).values(m_logs.size());
}

double VfSamples::number(const QJsonValue &value)
{
    return SampleLeaves::number(value);
}

void VfSamples::startReading()
{
    m_reading = std::make_unique<Reading>();
    Reading *reading = m_reading.get();
    const QList<Log *> logs = m_logs;
    const auto read = [this, reading, logs] {
        reading->columns = readSampleColumns(logs, reading->stop);
        reading->ended = true;
        QMetaObject::invokeMethod(this, "takeEndedReading", Qt::QueuedConnection);
    };
    try {
        reading->thread = std::thread([read] {
            BackgroundPriority::lowerCurrentThread();
            Shake::pause(Shake::Point::SamplesRead);
            read();
            Shake::pause(Shake::Point::SamplesHandBack);
        });
    } catch (const std::system_error &) {
        // No thread could be started (a process short of address space):
        // the samples are read here.
        read();
    }
}

void VfSamples::takeEndedReading()
{
    // A reading of an earlier run has been stopped or taken; the reading of
    // the run shown tells its own end.
    if (m_reading && m_reading->ended)
        takeReading();
}

void VfSamples::stopReading()
{
    if (!m_reading)
        return;
    m_reading->stop = true;
    if (m_reading->thread.joinable())
        m_reading->thread.join();
    m_reading.reset();
}

void VfSamples::takeReading()
{
    if (m_reading->thread.joinable())
        m_reading->thread.join();
    m_columns = std::move(m_reading->columns);
    m_reading.reset();
    m_columnsRead = true;
    // Cells drawn from a wrong guess are drawn again.
    bool guessedWrong = false;
    for (auto guess = m_guessedDays.cbegin(); guess != m_guessedDays.cend(); ++guess)
        guessedWrong = spansSeveralDays(guess.key()) != guess.value() || guessedWrong;
    m_guessedDays.clear();
    if (guessedWrong) {
        for (VfSampleTable *table : qAsConst(m_tables))
            table->timesRead();
    }
    emit readyChanged();
}

void VfSamples::readColumns()
{
    if (m_columnsRead)
        return;
    if (m_reading) {
        takeReading();
        return;
    }
    const std::atomic<bool> never{false};
    m_columns = readSampleColumns(m_logs, never);
    m_columnsRead = true;
    emit readyChanged();
}

VfSamples::SeriesPoints VfSamples::seriesPoints(const QString &xKey, const QString &yKey,
                                                double yScale, bool withPoints)
{
    readColumns();
    const QVector<double> xs = column(xKey);
    const QVector<double> ys = column(yKey);
    SeriesPoints series;
    if (withPoints)
        series.points.reserve(qMin(xs.size(), ys.size()));
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -xMin;
    double yMin = xMin;
    double yMax = -xMin;
    for (int i = 0; i < xs.size() && i < ys.size(); ++i) {
        const double x = xs.at(i);
        const double y = ys.at(i) * yScale;
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        if (withPoints)
            series.points.append(QPointF(x, y));
        ++series.count;
        xMin = qMin(xMin, x);
        xMax = qMax(xMax, x);
        yMin = qMin(yMin, y);
        yMax = qMax(yMax, y);
    }
    if (series.count > 0) {
        series.xMin = xMin;
        series.xMax = xMax;
        series.yMin = yMin;
        series.yMax = yMax;
    }
    return series;
}

QVariantMap VfSamples::rangeMap(const SeriesPoints &points, QXYSeries *series)
{
    QVariantMap range{{QStringLiteral("count"), points.count}};
    if (points.count == 0)
        return range;
    if (hasTimeXAxis(series)) {
        range.insert(QStringLiteral("xMin"), QDateTime::fromMSecsSinceEpoch(qint64(points.xMin)));
        range.insert(QStringLiteral("xMax"), QDateTime::fromMSecsSinceEpoch(qint64(points.xMax)));
    } else {
        range.insert(QStringLiteral("xMin"), points.xMin);
        range.insert(QStringLiteral("xMax"), points.xMax);
    }
    range.insert(QStringLiteral("yMin"), points.yMin);
    range.insert(QStringLiteral("yMax"), points.yMax);
    return range;
}

QVariantMap VfSamples::fillSeries(QObject *series, const QString &xKey, const QString &yKey,
                                  double yScale)
{
    auto *xy = qobject_cast<QXYSeries *>(series);
    if (!xy)
        return QVariantMap();
    const SeriesPoints points = seriesPoints(xKey, yKey, yScale);
    keepSceneToChart(xy->chart());
    ChartView::holdIfUnseen(xy);
    QObject::disconnect(m_thinAgain.take(xy));
    const int shown = showThinned(*m_markers, xy, points.points, points.area());
    m_thinAgain.insert(xy, thinAgainWhenPlotGrows(*m_markers, xy, points.points, points.area()));
    QVariantMap range = rangeMap(points, xy);
    range.insert(QStringLiteral("shown"), shown);
    return range;
}

void VfSamples::setChartsInView(QObject *item, bool inView)
{
    ChartView::setInView(qobject_cast<QQuickItem *>(item), inView);
}

void VfSamples::holdChartIfUnseen(QObject *series)
{
    ChartView::holdIfUnseen(qobject_cast<QAbstractSeries *>(series));
}

QVariantMap VfSamples::seriesRange(QObject *series, const QString &xKey, const QString &yKey,
                                   double yScale)
{
    auto *xy = qobject_cast<QXYSeries *>(series);
    // A day's points for a range alone would be made and freed for nothing.
    return xy ? rangeMap(seriesPoints(xKey, yKey, yScale, false), xy) : QVariantMap();
}

void VfSamples::tidyTimeAxis(QObject *axis, const QDateTime &from, const QDateTime &to,
                             const QRectF &plot, qreal markerRoom)
{
    if (auto *times = qobject_cast<QCategoryAxis *>(axis))
        ScreenTimeAxis::tidy(times, from, to, plot, markerRoom);
}

bool VfSamples::spansSeveralDays(const QString &key)
{
    const auto known = m_severalDays.constFind(key);
    if (known != m_severalDays.constEnd())
        return *known;
    // A table asks while it lays out its first rows: waiting there for the
    // reading of a long run would hold the window. The first and the last
    // sample answer for now; the tables are told again if that was wrong.
    if (!m_columnsRead) {
        const int last = m_logs.size() - 1;
        const bool guess =
            onSeveralDays(number(valueAt(sample(0), key)), number(valueAt(sample(last), key)));
        m_guessedDays.insert(key, guess);
        return guess;
    }
    const QVector<double> times = column(key);
    double first = std::numeric_limits<double>::infinity();
    double last = -first;
    for (double time : times) {
        if (std::isfinite(time)) {
            first = qMin(first, time);
            last = qMax(last, time);
        }
    }
    const bool several = onSeveralDays(first, last);
    m_severalDays.insert(key, several);
    return several;
}

QVariantList VfSamples::values(const QString &key)
{
    readColumns();
    const QVector<double> values = column(key);
    QVariantList list;
    list.reserve(values.size());
    for (double value : values)
        list.append(value);
    return list;
}

QObject *VfSamples::newTable(const QVariantList &columns, QObject *owner)
{
    auto *table = new VfSampleTable(this, columns);
    m_tables.append(table);
    connect(table, &QObject::destroyed, this, [this, table] { m_tables.removeOne(table); });
    if (owner)
        connect(owner, &QObject::destroyed, table, &QObject::deleteLater);
    // The table lives with this object, whatever QML's collector decides.
    QQmlEngine::setObjectOwnership(table, QQmlEngine::CppOwnership);
    return table;
}
