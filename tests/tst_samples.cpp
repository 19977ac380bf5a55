// The bulk path of the results pages: thinning a long series, filling a chart
// series from a run's samples in one step (many markers in a turn of their
// own, drawn at once), and the sample table model.
#include "Experiment.h"
#include "Log.h"
#include "MarkerFeed.h"
#include "PointThinning.h"
#include "SampleLeaves.h"
#include "TestWait.h"
#include "VfSamples.h"

#include <QAbstractItemModel>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QJsonArray>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalSpy>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

using namespace QtCharts;

namespace {

// A sample that is the JSON object it is given.
class JsonLog : public Log
{
public:
    explicit JsonLog(const QJsonObject &json)
        : m_json(json)
    {
    }
    QJsonObject toJson() override { return m_json; }

private:
    QJsonObject m_json;
};

std::unique_ptr<Experiment> runOf(const QList<QJsonObject> &samples)
{
    auto run = std::make_unique<Experiment>();
    QList<Log *> logs;
    for (const QJsonObject &sample : samples)
        logs.append(new JsonLog(sample));
    run->setLogs(logs);
    return run;
}

// Six samples of an instrument at UTC-3: a level, a nested pair, and the
// values an instrument leaves when it has none.
std::unique_ptr<Experiment> mixedRun()
{
    return runOf({
        {{"date", "24/05/17,08:30:00-12"}, {"level", "84.9"}, {"pair", QJsonArray{1, "2.5"}}},
        {{"date", "24/05/17,08:30:01-12"}, {"level", "---"}, {"pair", QJsonArray{2, "OL"}}},
        {{"date", "24/05/17,08:30:02-12"}, {"level", "OL"}},
        {{"date", ""}, {"level", "80"}},
        {{"date", "24/05/17,08:30:04-12"}, {"level", ""}},
        {{"date", "24/05/17,08:30:05-12"}, {"level", 91.25}},
    });
}

qint64 localMSecs(int hour, int minute, int second)
{
    return QDateTime(QDate(2024, 5, 17), QTime(hour, minute, second), Qt::LocalTime)
        .toMSecsSinceEpoch();
}

// A time axis as the screens' charts have it (qml/VfTimeAxis.qml).
QCategoryAxis *newTimeAxis()
{
    auto *axis = new QCategoryAxis;
    axis->setProperty("showsTimes", true);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

// A chart holding one line series over a time or a value x axis.
struct Chart
{
    QChart chart;
    QLineSeries *series = new QLineSeries;

    explicit Chart(bool timeAxis)
    {
        chart.addSeries(series);
        QAbstractAxis *x = timeAxis ? static_cast<QAbstractAxis *>(newTimeAxis())
                                    : static_cast<QAbstractAxis *>(new QValueAxis);
        auto *y = new QValueAxis;
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    }
};

// The picture of `points` as markers of one pixel on a plot of `pixels` over
// the values in `area`, mapped as a chart maps them.
QImage picture(const QVector<QPointF> &points, const QRectF &area, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    const double across = pixels.width() / area.width();
    const double up = pixels.height() / area.height();
    for (const QPointF &point : points) {
        const int x = int(std::floor((point.x() - area.left()) * across));
        const int y = int(std::floor((point.y() - area.top()) * -up + pixels.height()));
        if (image.valid(x, y))
            image.setPixel(x, y, qRgb(0, 0, 255));
    }
    return image;
}

// A long pump run of one sample a second: the flow (in hundredths, as the
// pump gives it) wanders around its set-point of 2 L/min, now and then out of
// its limits either way.
QVector<QPointF> wanderingFlow(int samples)
{
    QVector<QPointF> flow;
    for (int i = 0; i < samples; ++i) {
        const int wander = (i * 7919) % 25 - 12;
        const int out = i % 97 == 0 ? 15 : i % 89 == 0 ? -14 : 0;
        flow.append(QPointF(i * 1000.0, (200 + wander + out) / 100.0));
    }
    return flow;
}

// A run whose samples hold the "flow" of `flow`, one a second from 08:00.
std::unique_ptr<Experiment> flowRun(const QVector<QPointF> &flow)
{
    QList<QJsonObject> logs;
    const QDateTime start(QDate(2024, 5, 17), QTime(8, 0));
    for (const QPointF &point : flow) {
        const QDateTime at = start.addMSecs(qint64(point.x()));
        logs.append({{"date", at.toString("yy/MM/dd,hh:mm:ss") + "+00"}, {"flow", point.y()}});
    }
    return runOf(logs);
}

// A long pump run's samples and a chart with a scatter series to show them.
struct FlowChart
{
    const QVector<QPointF> flow = wanderingFlow(20000);
    std::unique_ptr<Experiment> run = flowRun(flow);
    VfSamples samples;
    QChart chart;
    QScatterSeries *points = new QScatterSeries;

    FlowChart()
    {
        samples.setRun(run.get());
        chart.addSeries(points);
    }
};

// The values a flow chart spans: the time from the run's first sample and
// the flow's range.
QRectF flowArea(const QVector<QPointF> &flow)
{
    const auto [low, high] = std::minmax_element(
        flow.begin(), flow.end(), [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    return QRectF(0, low->y(), flow.last().x(), high->y() - low->y());
}

// Markers of `size` pixels and `shape` drawn at `markers` (chart points,
// whose first is the run's first sample) on a plot of `plot` pixels showing
// `flow`, and the markers that others would overlap.
class MarkersDrawn
{
public:
    MarkersDrawn(const QVector<QPointF> &flow, const QVector<QPointF> &markers, const QSizeF &plot,
                 QScatterSeries::MarkerShape shape, double size)
        : m_area(flowArea(flow))
        , m_start(markers.first().x())
        , m_plot(plot)
        , m_round(shape != QScatterSeries::MarkerShapeRectangle)
        , m_size(size)
    {
        for (const QPointF &marker : markers) {
            const QPointF at = pixelOf(marker);
            m_near[key(at)].append(at);
        }
    }

    // How many markers drawn are within `reach` pixels of the marker of
    // sample `sample` (x from the run's first sample), the way their shape
    // overlaps.
    int near(const QPointF &sample, double reach) const
    {
        const QPointF at = pixelOf(sample + QPointF(m_start, 0));
        int found = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QVector<QPointF> around =
                    m_near.value(key(at + QPointF(dx * m_size, dy * m_size)));
                found += int(std::count_if(around.begin(), around.end(), [&](const QPointF &m) {
                    const QPointF d = m - at;
                    return m_round ? std::hypot(d.x(), d.y()) < reach
                                   : std::max(std::abs(d.x()), std::abs(d.y())) < reach;
                }));
            }
        }
        return found;
    }

    // Whether every sample of `flow` would have had its marker overlap one
    // drawn.
    bool nearEverySample(const QVector<QPointF> &flow) const
    {
        return std::all_of(flow.begin(), flow.end(), [this](const QPointF &sample) {
            return near(sample, m_size + 0.1) > 0;
        });
    }

    // Whether no marker drawn overlaps another: each can be told apart.
    bool toldApart(const QVector<QPointF> &markers) const
    {
        return std::all_of(markers.begin(), markers.end(), [this](const QPointF &marker) {
            return near(marker - QPointF(m_start, 0), m_size - 0.1) == 1;
        });
    }

private:
    QPointF pixelOf(const QPointF &point) const
    {
        return QPointF((point.x() - m_start) / m_area.width() * m_plot.width(),
                       (point.y() - m_area.top()) / m_area.height() * m_plot.height());
    }
    // The square of a marker's size a marker stands in. Through qint32 first: a point left of
    // or above the plot gives a negative square, which a double cannot become unsigned as.
    quint64 key(const QPointF &at) const
    {
        return (quint64(quint32(qint32(std::floor(at.x() / m_size)))) << 32) |
               quint32(qint32(std::floor(at.y() / m_size)));
    }

    QRectF m_area;
    double m_start;
    QSizeF m_plot;
    bool m_round;
    double m_size;
    QHash<quint64, QVector<QPointF>> m_near;
};

// Lets a chart lay itself out at `size`.
void layOut(QChart &chart, const QSizeF &size)
{
    chart.resize(size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// A window showing a chart in a tab that may be out of view (made
// transparent), as a results page shows its charts; the chart's only series
// is of `seriesType`, red, over value axes.
struct ChartWindow
{
    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    QQuickItem *tab = nullptr;
    QXYSeries *series = nullptr;

    explicit ChartWindow(const QString &seriesType)
    {
        QQmlComponent component(&engine);
        component.setData(QString("import QtQuick 2.15\n"
                                  "import QtCharts 2.15\n"
                                  "Item {\n"
                                  "  anchors.fill: parent\n"
                                  "  Item {\n"
                                  "    objectName: 'tab'\n"
                                  "    anchors.fill: parent\n"
                                  "    ChartView {\n"
                                  "      anchors.fill: parent\n"
                                  "      legend.visible: false\n"
                                  "      ValueAxis { id: x }\n"
                                  "      ValueAxis { id: y }\n"
                                  "      %1 { axisX: x; axisY: y; color: 'red' }\n"
                                  "    }\n"
                                  "  }\n"
                                  "}\n")
                              .arg(seriesType)
                              .toUtf8(),
                          QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root) {
            qWarning() << component.errors();
            return;
        }
        root->setParentItem(window.contentItem());
        tab = root->findChild<QQuickItem *>("tab");
        // A view's series belong to its chart, not to the view.
        auto *view = tab->childItems().value(0);
        QAbstractSeries *first = nullptr;
        if (view)
            QMetaObject::invokeMethod(view, "series", Q_RETURN_ARG(QAbstractSeries *, first),
                                      Q_ARG(int, 0));
        series = qobject_cast<QXYSeries *>(first);
        window.resize(640, 480);
        window.show();
    }

    // The window's next frame, drawn now, with no event handled before it.
    // Offscreen, the window's own grab draws the frame but gives no picture:
    // the screen's grab of the window gives it.
    QImage nextFrame()
    {
        window.grabWindow();
        return window.screen()->grabWindow(window.winId()).toImage();
    }

    QAbstractAxis *axis(Qt::Orientation orientation) const
    {
        return series->attachedAxes().value(orientation == Qt::Horizontal ? 0 : 1);
    }

    // The axes set to show `area`.
    void show(const QRectF &area)
    {
        axis(Qt::Horizontal)->setRange(area.left(), area.right());
        axis(Qt::Vertical)->setRange(area.top() - 0.1, area.bottom() + 0.1);
    }
};

// The pixels of a picture that are red, as the charts' series are drawn.
int redPixels(const QImage &picture)
{
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
        }
    }
    return red;
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void thinning_data();
    void thinning();
    void thinningKeepsEveryPeakOfALongSeries();
    void thinnedMarkersDrawTheSamePicture();
    void markersThatWouldOverlapThinnedToTheFirst_data();
    void markersThatWouldOverlapThinnedToTheFirst();

    void seriesTakesTheSamplesWithBothValues();
    void seriesOverValuesFromNestedKeys();
    void scatterSeriesKeepsTheValuesBetweenItsExtremes();
    void scatterThinnedToItsPlotAndAgainWhenItGrows_data();
    void scatterThinnedToItsPlotAndAgainWhenItGrows();
    void lineThinnedToItsPlotAndAgainWhenItGrows();
    void chartNotYetLaidOutThinnedToItsPlot();
    void manyMarkersReachTheSeriesInATurnOfTheirOwn();
    void markersOfAGrownChartAreDrawnAndFound();
    void aChartOutOfViewDrawsWhenItComesIntoView();
    void markersOfAChartOnScreenShowAllAtOnce();
    void valuesOfEverySample();
    void valuesOfALongRunInRowOrder();
    void keysOfOneSampleKeepItsNumbersAlone_data();
    void keysOfOneSampleKeepItsNumbersAlone();
    void aLongRunIsReadInTheBackground();
    void tableCellsInTheirFormats();
    void timesOfARunOverSeveralDays_data();
    void timesOfARunOverSeveralDays();
    void timeLabelsFitTheirPlot_data();
    void timeLabelsFitTheirPlot();
    void timeCellsDoNotWaitForTheReading();
    void anotherRunReplacesTheRows();
};

void TestSamples::initTestCase()
{
    // Far from the instrument's UTC-3, so that a time shifted by a zone shows.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
}

void TestSamples::thinning_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QVector<QPointF>>("expected");

    const QVector<QPointF> few{{0, 5}, {1, 1}, {2, 9}, {3, 3}};
    QTest::newRow("two points per column stay") << few << 2 << few;
    // Columns [0, 3.5) and [3.5, 7]: each keeps its lowest and highest.
    QTest::newRow("lowest and highest of each column")
        << QVector<QPointF>{{0, 5}, {1, 1}, {2, 9}, {3, 3}, {4, 2}, {5, 8}, {6, 4}, {7, 6}} << 2
        << QVector<QPointF>{{1, 1}, {2, 9}, {4, 2}, {5, 8}};
    QTest::newRow("highest first when it comes first")
        << QVector<QPointF>{{0, 9}, {1, 5}, {2, 5}, {3, 1}, {4, 5}} << 1
        << QVector<QPointF>{{0, 9}, {3, 1}};
    QTest::newRow("out of order comes out in time order")
        << QVector<QPointF>{{7, 6}, {1, 1}, {5, 8}, {0, 5}, {2, 9}, {4, 2}, {3, 3}, {6, 4}} << 2
        << QVector<QPointF>{{1, 1}, {2, 9}, {4, 2}, {5, 8}};
    QTest::newRow("one instant") << QVector<QPointF>{{3, 4}, {3, 7}, {3, 1}, {3, 5}, {3, 2}} << 2
                                 << QVector<QPointF>{{3, 7}, {3, 1}};
    QTest::newRow("a flat column keeps one point")
        << QVector<QPointF>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}} << 2
        << QVector<QPointF>{{0, 2}, {2, 2}};
}

void TestSamples::thinning()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(int, columns);
    QFETCH(QVector<QPointF>, expected);
    QCOMPARE(thinToColumns(points, columns), expected);
}

void TestSamples::thinningKeepsEveryPeakOfALongSeries()
{
    // A day of one-second samples with one loud second and one quiet one.
    QVector<QPointF> day;
    for (int i = 0; i < 28800; ++i)
        day.append(QPointF(i * 1000.0, 60 + (i * 7919) % 20 / 2.0));
    day[12345].setY(131.7);
    day[20001].setY(21.3);
    const QVector<QPointF> thinned = thinToColumns(day, 800);
    QVERIFY(thinned.size() <= 1600);
    QVERIFY(thinned.contains(day.at(12345)));
    QVERIFY(thinned.contains(day.at(20001)));
    QVERIFY(std::is_sorted(thinned.begin(), thinned.end(),
                           [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); }));
}

void TestSamples::thinnedMarkersDrawTheSamePicture()
{
    const QVector<QPointF> flow = wanderingFlow(32400);
    const QRectF area(0, 1.8, 32400000, 0.4);
    for (const QSize pixels : {QSize(700, 333), QSize(1920, 1080), QSize(64, 48)}) {
        const QVector<QPoint> cells = pixelCells(flow, area, QRectF(QPointF(), pixels));
        QVERIFY(cells.size() < flow.size());
        QImage drawn(pixels, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        for (const QPoint &cell : cells) {
            if (drawn.valid(cell))
                drawn.setPixel(cell, qRgb(0, 0, 255));
        }
        QCOMPARE(drawn, picture(flow, area, pixels));
    }
    // Each column's extremes alone draw two bands and nothing between them.
    const QSize pixels(700, 333);
    QVERIFY(picture(thinToColumns(flow, pixels.width()), area, pixels) !=
            picture(flow, area, pixels));
}

void TestSamples::markersThatWouldOverlapThinnedToTheFirst_data()
{
    QTest::addColumn<bool>("round");
    QTest::addColumn<QVector<QPointF>>("expected");
    // Markers of 2 pixels over [0, 8] x [0, 8] on 8 x 8 pixels, so a value
    // is a pixel; points off the plot are thinned alike.
    QTest::newRow("squares") << false << QVector<QPointF>{{1, 1}, {3, 1}, {1, 3}, {5, 5}, {-4, 6}};
    // (6.5, 6.5) lies 2.1 pixels from (5, 5), past a circle's diameter.
    QTest::newRow("circles") << true << QVector<QPointF>{{1, 1}, {3, 1},     {1, 3},
                                                         {5, 5}, {6.5, 6.5}, {-4, 6}};
}

void TestSamples::markersThatWouldOverlapThinnedToTheFirst()
{
    QFETCH(bool, round);
    QFETCH(QVector<QPointF>, expected);
    const QVector<QPointF> points{{1, 1}, {1.5, 1.5}, {3, 1},     {1, 3},     {2, 1.2},
                                  {5, 5}, {6.9, 5},   {5.5, 6.5}, {6.5, 6.5}, {-4, 6}};
    QCOMPARE(thinToMarkers(points, QRectF(0, 0, 8, 8), QRectF(0, 0, 8, 8), 2, round), expected);
    // One value on an axis: a single pixel that way.
    QCOMPARE(thinToMarkers({{1, 5}, {1.5, 5}, {2, 5}, {3.1, 5}}, QRectF(1, 5, 4, 0),
                           QRectF(0, 0, 4, 4), 2, round),
             (QVector<QPointF>{{1, 5}, {3.1, 5}}));
}

void TestSamples::seriesTakesTheSamplesWithBothValues()
{
    std::unique_ptr<Experiment> run = mixedRun();
    VfSamples samples;
    samples.setRun(run.get());
    Chart chart(true);
    // The range alone leaves the series as it was.
    QVariantMap before = samples.seriesRange(chart.series, "date", "level");
    QCOMPARE(chart.series->count(), 0);
    const QVariantMap range = samples.fillSeries(chart.series, "date", "level");
    before.insert("shown", range.value("shown"));
    QCOMPARE(before, range);

    // No level ("---", "OL", empty) or no time: left out; the times are the
    // instrument's own clock.
    QCOMPARE(chart.series->pointsVector(),
             (QVector<QPointF>{{double(localMSecs(8, 30, 0)), 84.9},
                               {double(localMSecs(8, 30, 5)), 91.25}}));
    QCOMPARE(range.value("count").toInt(), 2);
    QCOMPARE(range.value("shown").toInt(), 2);
    QCOMPARE(range.value("xMin").toDateTime().time(), QTime(8, 30, 0));
    QCOMPARE(range.value("xMax").toDateTime().time(), QTime(8, 30, 5));
    QCOMPARE(range.value("yMin").toDouble(), 84.9);
    QCOMPARE(range.value("yMax").toDouble(), 91.25);

    // Filled again, the points are replaced, not added.
    samples.fillSeries(chart.series, "date", "level");
    QCOMPARE(chart.series->count(), 2);

    // A run without such samples empties the series and gives no range.
    const QVariantMap none = samples.fillSeries(chart.series, "date", "missing");
    QCOMPARE(chart.series->count(), 0);
    QCOMPARE(none.value("count").toInt(), 0);
    QVERIFY(!none.contains("yMin"));
    QObject notASeries;
    QVERIFY(samples.fillSeries(&notASeries, "date", "level").isEmpty());
}

void TestSamples::seriesOverValuesFromNestedKeys()
{
    std::unique_ptr<Experiment> run = mixedRun();
    VfSamples samples;
    samples.setRun(run.get());
    Chart chart(false);
    const QVariantMap range = samples.fillSeries(chart.series, "pair.0", "pair.1", 4.0);
    QCOMPARE(chart.series->pointsVector(), (QVector<QPointF>{{1, 10}}));
    QCOMPARE(range.value("xMin").toDouble(), 1.0);
    QCOMPARE(range.value("yMax").toDouble(), 10.0);
}

void TestSamples::scatterSeriesKeepsTheValuesBetweenItsExtremes()
{
    FlowChart pump;
    auto *line = new QLineSeries;
    pump.chart.addSeries(line);
    pump.chart.createDefaultAxes();

    pump.samples.fillSeries(pump.points, "date", "flow");
    pump.samples.fillSeries(line, "date", "flow");
    WAIT_VERIFY(!pump.samples.isFilling());
    const auto inLimits = [](const QPointF &point) { return std::abs(point.y() - 2) < 0.1; };
    const QVector<QPointF> shown = pump.points->pointsVector();
    QVERIFY(shown.size() < pump.flow.size());
    QVERIFY(std::count_if(shown.begin(), shown.end(), inLimits) > shown.size() / 2);
    // A line of a few samples per pixel still keeps only each column's
    // extremes, few of them within the limits.
    const QVector<QPointF> traced = line->pointsVector();
    const auto tracedInLimits = std::count_if(traced.begin(), traced.end(), inLimits);
    QVERIFY2(tracedInLimits < traced.size() / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(tracedInLimits).arg(traced.size())));
}

void TestSamples::scatterThinnedToItsPlotAndAgainWhenItGrows_data()
{
    QTest::addColumn<int>("shapeIndex");
    QTest::addColumn<double>("size");
    QTest::newRow("circles") << int(QScatterSeries::MarkerShapeCircle) << 9.0;
    QTest::newRow("squares") << int(QScatterSeries::MarkerShapeRectangle) << 6.0;
}

void TestSamples::scatterThinnedToItsPlotAndAgainWhenItGrows()
{
    QFETCH(int, shapeIndex);
    QFETCH(double, size);
    const auto shape = QScatterSeries::MarkerShape(shapeIndex);
    FlowChart pump;
    pump.points->setMarkerShape(shape);
    pump.points->setMarkerSize(size);
    pump.chart.createDefaultAxes();
    layOut(pump.chart, QSizeF(300, 200));
    const QSizeF small = pump.chart.plotArea().size();
    QVERIFY(!small.isEmpty());

    const int kept = pump.samples.fillSeries(pump.points, "date", "flow").value("shown").toInt();
    WAIT_VERIFY(!pump.samples.isFilling());
    const QVector<QPointF> fewest = pump.points->pointsVector();
    QCOMPARE(fewest.size(), kept);
    QVERIFY(fewest.size() < pump.flow.size() / 4);
    const MarkersDrawn smallPicture(pump.flow, fewest, small, shape, size);
    QVERIFY(smallPicture.toldApart(fewest));
    QVERIFY(smallPicture.nearEverySample(pump.flow));

    // A few pixels more (an axis's labels) keep the markers as they are.
    layOut(pump.chart, QSizeF(310, 206));
    QVERIFY(pump.chart.plotArea().width() > small.width());
    QVERIFY(!pump.samples.isFilling());
    QCOMPARE(pump.points->pointsVector(), fewest);

    // A much larger plot is thinned again for its size, still a marker per
    // few pixels rather than per pixel.
    layOut(pump.chart, QSizeF(1600, 1000));
    const QSizeF large = pump.chart.plotArea().size();
    WAIT_VERIFY(!pump.samples.isFilling());
    const QVector<QPointF> atLarge = pump.points->pointsVector();
    QVERIFY(atLarge.size() > fewest.size());
    const MarkersDrawn largePicture(pump.flow, atLarge, large, shape, size);
    QVERIFY(largePicture.toldApart(atLarge));
    QVERIFY(largePicture.nearEverySample(pump.flow));
    const QRectF area = flowArea(pump.flow);
    QVERIFY(atLarge.size() < pixelCells(pump.flow, area, QRectF(QPointF(), large)).size());

    // Shrinking keeps what is there.
    layOut(pump.chart, QSizeF(300, 200));
    QCOMPARE(pump.points->count(), atLarge.size());
}

// A line keeps each pixel column's extremes of its plot, not of the screen
// (each segment costs the frame that draws it), and is thinned again for a
// plot that grew well past it.
void TestSamples::lineThinnedToItsPlotAndAgainWhenItGrows()
{
    FlowChart pump;
    auto *line = new QLineSeries;
    pump.chart.addSeries(line);
    pump.chart.createDefaultAxes();
    const auto [low, high] =
        std::minmax_element(pump.flow.begin(), pump.flow.end(),
                            [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    const auto keepsExtremes = [&, low = low->y(), high = high->y()] {
        const QVector<QPointF> traced = line->pointsVector();
        const auto [shownLow, shownHigh] =
            std::minmax_element(traced.begin(), traced.end(),
                                [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        return shownLow->y() == low && shownHigh->y() == high;
    };

    layOut(pump.chart, QSizeF(300, 200));
    const int small = int(std::ceil(pump.chart.plotArea().width()));
    pump.samples.fillSeries(line, "date", "flow");
    QVERIFY(line->count() <= 2 * small);
    QVERIFY(keepsExtremes());

    layOut(pump.chart, QSizeF(1600, 1000));
    const int large = int(std::ceil(pump.chart.plotArea().width()));
    QVERIFY(line->count() > 2 * small && line->count() <= 2 * large);
    QVERIFY(keepsExtremes());
}

// A chart resized a moment ago (one just made on a page, or a window made
// smaller) places its plot on its next event; a series filled before that is
// thinned for that plot, not for the one it had or the room around it.
void TestSamples::chartNotYetLaidOutThinnedToItsPlot()
{
    // In a scene, as on a page, a chart lays itself out on an event; the
    // scene goes last, the chart leaving it first.
    QGraphicsScene scene;
    FlowChart pump;
    auto *line = new QLineSeries;
    pump.chart.addSeries(line);
    scene.addItem(&pump.chart);
    layOut(pump.chart, QSizeF(300, 200));
    // Axes take room from the plot.
    pump.chart.createDefaultAxes();
    pump.samples.fillSeries(line, "date", "flow");
    const int count = line->count();
    layOut(pump.chart, QSizeF(300, 200));
    const int plot = int(std::ceil(pump.chart.plotArea().width()));
    QVERIFY2(count <= 2 * plot, qPrintable(QString("%1 points on %2 pixels").arg(count).arg(plot)));
}

// A chart makes an item per marker, each more slowly the more it has: many
// markers go in in one step, in a turn of the event loop of their own, one
// series a turn; a few at once; the series ends with exactly the points
// given, whether it grows or shrinks.
void TestSamples::manyMarkersReachTheSeriesInATurnOfTheirOwn()
{
    QChart chart;
    auto *series = new QScatterSeries;
    auto *other = new QScatterSeries;
    chart.addSeries(series);
    chart.addSeries(other);
    MarkerFeed feed;
    QSignalSpy busy(&feed, &MarkerFeed::busyChanged);
    const QVector<QPointF> many = wanderingFlow(20000);
    const QVector<QPointF> few = many.mid(100, 50);

    // The turns of the event loop in which each series took points.
    int turn = 0;
    bool turnEnded = true;
    QHash<QXYSeries *, int> turnOf;
    for (QXYSeries *fed : {static_cast<QXYSeries *>(series), static_cast<QXYSeries *>(other)}) {
        QObject::connect(fed, &QXYSeries::pointsReplaced, [&, fed] {
            if (turnEnded) {
                ++turn;
                turnEnded = false;
                QMetaObject::invokeMethod(
                    &feed, [&turnEnded] { turnEnded = true; }, Qt::QueuedConnection);
            }
            turnOf.insert(fed, turn);
        });
    }
    // A series takes its markers in a turn: the feed moves as the turns come.
    const auto turns = [&turn] { return turn; };
    feed.replace(series, many);
    feed.replace(other, many.mid(0, 10000));
    QVERIFY(feed.isBusy());
    QCOMPARE(series->count(), 0);
    WAIT_VERIFY_WHILE_MOVING(!feed.isBusy(), turns);
    QCOMPARE(series->pointsVector(), many);
    QCOMPARE(other->pointsVector(), many.mid(0, 10000));
    QVERIFY(turnOf.value(other) > turnOf.value(series));
    QCOMPARE(busy.count(), 2);

    feed.replace(series, few);
    WAIT_VERIFY_WHILE_MOVING(!feed.isBusy(), turns);
    QCOMPARE(series->pointsVector(), few);
    const QVector<QPointF> aFewMore = many.mid(100, 60);
    feed.replace(series, aFewMore);
    QVERIFY(!feed.isBusy());
    QCOMPARE(series->pointsVector(), aFewMore);

    // Points given again before the series' turn win.
    feed.replace(series, many);
    feed.replace(series, few);
    WAIT_VERIFY_WHILE_MOVING(!feed.isBusy(), turns);
    QCOMPARE(series->pointsVector(), few);

    // Stopped, a series still waiting is left with no points, not with
    // points it was to lose; one that goes while it waits is let go.
    feed.replace(series, many);
    feed.stop();
    QVERIFY(!feed.isBusy());
    QCOMPARE(series->count(), 0);
    feed.replace(other, few);
    QVERIFY(feed.isBusy());
    chart.removeSeries(other);
    delete other;
    WAIT_VERIFY(!feed.isBusy());
}

// A filled chart's scene takes the chart's rect rather than measuring its
// markers after every change; markers of a chart that grew past its first
// rect are still drawn, and found where they are (a hover).
void TestSamples::markersOfAGrownChartAreDrawnAndFound()
{
    QGraphicsScene scene;
    FlowChart pump;
    pump.points->setColor(Qt::red);
    pump.points->setBorderColor(Qt::red);
    pump.chart.createDefaultAxes();
    scene.addItem(&pump.chart);
    layOut(pump.chart, QSizeF(300, 200));
    const QVariantMap range = pump.samples.fillSeries(pump.points, "date", "flow");
    pump.chart.axes(Qt::Horizontal).first()->setRange(range.value("xMin"), range.value("xMax"));
    pump.chart.axes(Qt::Vertical).first()->setRange(range.value("yMin"), range.value("yMax"));
    WAIT_VERIFY(!pump.samples.isFilling());
    QCOMPARE(scene.sceneRect(), pump.chart.geometry());

    const QSizeF large(1200, 800);
    layOut(pump.chart, large);
    WAIT_VERIFY(!pump.samples.isFilling());
    QCOMPARE(scene.sceneRect(), QRectF(QPointF(), large));
    const QPointF last = pump.chart.mapToPosition(pump.points->pointsVector().last(), pump.points);
    QVERIFY(last.x() > 300 && last.y() > 0);
    QVERIFY(!scene.items(last).isEmpty());
    QImage image(large.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), large), QRectF(QPointF(), large));
    painter.end();
    QCOMPARE(image.pixelColor(last.toPoint()), QColor(Qt::red));
}

// A chart filled while its tab is out of view draws nothing meanwhile (a
// long run's lines took a tenth of a second of the frame that showed the
// first tab); when the tab comes into view, its very next frame shows the
// chart whole, not the empty picture it had.
void TestSamples::aChartOutOfViewDrawsWhenItComesIntoView()
{
    FlowChart pump;
    ChartWindow shown("LineSeries");
    QVERIFY(shown.series);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestWait::limitMs));
    shown.tab->setOpacity(0);
    const QVariantMap range = pump.samples.seriesRange(shown.series, "date", "flow");
    shown.show(QRectF(QPointF(range.value("xMin").toDouble(), range.value("yMin").toDouble()),
                      QPointF(range.value("xMax").toDouble(), range.value("yMax").toDouble())));
    pump.samples.fillSeries(shown.series, "date", "flow");
    QVERIFY(shown.series->count() > 0);
    QCOMPARE(shown.series->chart()->opacity(), 0.0);
    QCoreApplication::processEvents();

    shown.tab->setOpacity(1);
    pump.samples.setChartsInView(shown.tab, true);
    QCOMPARE(shown.series->chart()->opacity(), 1.0);
    QVERIFY(redPixels(shown.nextFrame()) > 500);

    // Out of view again, and filled anew: held again.
    shown.tab->setOpacity(0);
    pump.samples.setChartsInView(shown.tab, false);
    QCOMPARE(shown.series->chart()->opacity(), 0.0);
    // A chart in view is never held.
    shown.tab->setOpacity(1);
    pump.samples.setChartsInView(shown.tab, true);
    pump.samples.fillSeries(shown.series, "date", "flow");
    QCOMPARE(shown.series->chart()->opacity(), 1.0);
}

// A chart on screen is never seen with part of its markers (they swept
// across a long run's chart for seconds): every frame shows none of them or
// all, and the feed ends with the frame that shows them all.
void TestSamples::markersOfAChartOnScreenShowAllAtOnce()
{
    ChartWindow shown("ScatterSeries");
    QVERIFY(shown.series);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestWait::limitMs));
    const QVector<QPointF> many = wanderingFlow(8000);
    shown.show(flowArea(many));
    // The red of each frame shown while the markers go in, and of the one
    // shown when the feed ends.
    QVector<int> redOfFrames;
    int redWhenFed = -1;
    const auto lastFrame = [&shown] {
        return shown.window.screen()->grabWindow(shown.window.winId()).toImage();
    };
    QObject::connect(&shown.window, &QQuickWindow::frameSwapped,
                     [&] { redOfFrames.append(redPixels(lastFrame())); });
    MarkerFeed feed;
    QObject::connect(&feed, &MarkerFeed::busyChanged, [&] {
        if (!feed.isBusy())
            redWhenFed = redPixels(lastFrame());
    });

    feed.replace(shown.series, many);
    QVERIFY(feed.isBusy());
    // It moves as the series takes its markers and as frames come.
    WAIT_VERIFY_WHILE_MOVING(!feed.isBusy(), [&] {
        return QVariantList{shown.series->count(), redOfFrames.size()};
    });
    QCOMPARE(shown.series->pointsVector(), many);
    const int whole = redPixels(shown.nextFrame());
    QVERIFY(whole > 1000);
    QCOMPARE(redWhenFed, whole);
    for (int red : qAsConst(redOfFrames))
        QVERIFY2(red == 0 || red == whole,
                 qPrintable(QString("a frame showed %1 of %2 red pixels").arg(red).arg(whole)));
}

void TestSamples::valuesOfEverySample()
{
    std::unique_ptr<Experiment> run = mixedRun();
    VfSamples samples;
    QVERIFY(samples.values("level").isEmpty());
    samples.setRun(run.get());
    const QVariantList levels = samples.values("level");
    QCOMPARE(levels.size(), 6);
    QCOMPARE(levels.at(0).toDouble(), 84.9);
    QVERIFY(std::isnan(levels.at(1).toDouble()));
    QVERIFY(std::isnan(levels.at(2).toDouble()));
    QCOMPARE(levels.at(3).toDouble(), 80.0);
    QVERIFY(std::isnan(levels.at(4).toDouble()));
    QCOMPARE(levels.at(5).toDouble(), 91.25);
    // A key only some samples have.
    const QVariantList pairs = samples.values("pair.0");
    QCOMPARE(pairs.size(), 6);
    QCOMPARE(pairs.at(1).toDouble(), 2.0);
    QVERIFY(std::isnan(pairs.at(2).toDouble()));
    QCOMPARE(samples.values("date").at(1).toDouble(), double(localMSecs(8, 30, 1)));
}

// A full day of samples, read on several threads: every value stays in its
// row, also for keys only a stretch of the run has.
void TestSamples::valuesOfALongRunInRowOrder()
{
    const int count = 40000;
    QList<QJsonObject> samples;
    for (int row = 0; row < count; ++row) {
        QJsonObject sample{{"level", row}};
        if (row % 3 == 0)
            sample.insert("third", row);
        if (row >= count - 10)
            sample.insert("last", row);
        samples.append(sample);
    }
    std::unique_ptr<Experiment> run = runOf(samples);
    VfSamples values;
    values.setRun(run.get());
    const QVariantList levels = values.values("level");
    const QVariantList thirds = values.values("third");
    const QVariantList lasts = values.values("last");
    QCOMPARE(levels.size(), count);
    QCOMPARE(thirds.size(), count);
    QCOMPARE(lasts.size(), count);
    for (int row = 0; row < count; ++row) {
        QCOMPARE(levels.at(row).toDouble(), double(row));
        QCOMPARE(std::isnan(thirds.at(row).toDouble()), row % 3 != 0);
        QCOMPARE(std::isnan(lasts.at(row).toDouble()), row < count - 10);
    }
    QCOMPARE(lasts.last().toDouble(), double(count - 1));
}

// A key that only some samples hold keeps their numbers alone: a sample of a
// file may list thousands of values, and a column of every row for each of
// them made a run of a few hundred samples take gigabytes. Its rows read as
// they were given, NaN elsewhere, wherever its rows fall in the parts the
// reading joins.
void TestSamples::keysOfOneSampleKeepItsNumbersAlone_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("partRows");
    QTest::newRow("one row of many") << QList<int>{150} << 300;
    QTest::newRow("the first and the last row") << QList<int>{0, 299} << 300;
    QTest::newRow("rows of every part") << QList<int>{0, 1, 2, 5, 6, 9} << 3;
    QTest::newRow("every row") << QList<int>{0, 1, 2, 3, 4, 5} << 2;
    QTest::newRow("every row, then none") << QList<int>{0, 1, 2} << 2;
}

void TestSamples::keysOfOneSampleKeepItsNumbersAlone()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, partRows);
    const int count = 300;
    const int keys = 1000;
    // The rows read in parts of `partRows`, each into columns of its own,
    // then joined in row order.
    SampleLeaves::Columns joined;
    for (int first = 0; first < count; first += partRows) {
        SampleLeaves::Columns part;
        SampleLeaves leaves(part);
        for (int row = first; row < first + partRows; ++row) {
            leaves.setRow(row - first);
            if (!rows.contains(row))
                continue;
            for (int key = 0; key < keys; ++key)
                leaves.addNumber("list." + QString::number(key), row + key);
        }
        for (auto column = part.cbegin(); column != part.cend(); ++column)
            joined[column.key()].append(column.value(), first);
    }
    QCOMPARE(joined.size(), keys);
    for (int key = 0; key < keys; key += 333) {
        const SampleColumn column = joined.value("list." + QString::number(key));
        QCOMPARE(column.size(), rows.size());
        const QVector<double> values = column.values(count);
        QCOMPARE(values.size(), count);
        for (int row = 0; row < count; ++row) {
            if (rows.contains(row))
                QCOMPARE(values.at(row), double(row + key));
            else
                QVERIFY(std::isnan(values.at(row)));
        }
    }
}

// A run is read into numbers in the background, so that its page shows
// before; a run shown in its place stops the reading, and the earlier run can
// go at once.
void TestSamples::aLongRunIsReadInTheBackground()
{
    QList<QJsonObject> levels;
    for (int row = 0; row < 40000; ++row)
        levels.append({{"level", row}});
    std::unique_ptr<Experiment> longRun = runOf(levels);
    std::unique_ptr<Experiment> shortRun = runOf({{{"level", 7}}});
    VfSamples samples;
    QSignalSpy ready(&samples, &VfSamples::readyChanged);

    samples.setRun(longRun.get());
    QVERIFY(!samples.isReady());
    WAIT_VERIFY(samples.isReady());
    QCOMPARE(ready.count(), 2);
    QCOMPARE(samples.values("level").size(), levels.size());

    samples.setRun(nullptr);
    QVERIFY(samples.isReady());
    samples.setRun(longRun.get());
    samples.setRun(shortRun.get());
    longRun.reset();
    WAIT_VERIFY(samples.isReady());
    // Whatever the stopped reading still sends changes nothing.
    QTest::qWait(50);
    QCOMPARE(samples.values("level"), QVariantList{7.0});

    // Asked before the reading is done, the numbers are there all the same.
    samples.setRun(nullptr);
    samples.setRun(shortRun.get());
    QVERIFY(!samples.isReady());
    QCOMPARE(samples.values("level"), QVariantList{7.0});
    QVERIFY(samples.isReady());
}

void TestSamples::tableCellsInTheirFormats()
{
    std::unique_ptr<Experiment> run = mixedRun();
    VfSamples samples;
    samples.setRun(run.get());
    auto *table = qobject_cast<QAbstractItemModel *>(
        samples.newTable({QVariantMap{{"key", "date"}, {"format", "time"}},
                          QVariantMap{{"key", "level"}, {"format", "number"}, {"decimals", 1}},
                          QVariantMap{{"key", "date"}, {"role", "when"}, {"format", "dateTime"}},
                          QVariantMap{{"key", "pair.1"}, {"role", "second"}}}));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->property("count").toInt(), 6);
    const QHash<int, QByteArray> roles = table->roleNames();
    QCOMPARE(roles.value(Qt::UserRole), QByteArray("date"));
    QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("level"));
    QCOMPARE(roles.value(Qt::UserRole + 2), QByteArray("when"));
    QCOMPARE(roles.value(Qt::UserRole + 3), QByteArray("second"));

    const QLocale locale;
    const auto row = [table](int r) {
        QVariantMap cells;
        QMetaObject::invokeMethod(table, "get", Q_RETURN_ARG(QVariantMap, cells), Q_ARG(int, r));
        return cells;
    };
    QCOMPARE(row(0).value("date").toString(), QString("08:30:00"));
    QCOMPARE(row(0).value("level").toString(), locale.toString(84.9, 'f', 1));
    QCOMPARE(row(0).value("when").toString(),
             locale.toString(QDateTime(QDate(2024, 5, 17), QTime(8, 30)), QLocale::ShortFormat));
    QCOMPARE(row(0).value("second").toString(), QString("2.5"));
    // What is not a number is shown as it came, what is empty as "---".
    QCOMPARE(row(1).value("level").toString(), QString("---"));
    QCOMPARE(row(1).value("second").toString(), QString("OL"));
    QCOMPARE(row(2).value("level").toString(), QString("OL"));
    QCOMPARE(row(2).value("second").toString(), QString("---"));
    QCOMPARE(row(3).value("date").toString(), QString("---"));
    QCOMPARE(row(4).value("level").toString(), QString("---"));
    QCOMPARE(row(5).value("level").toString(), locale.toString(91.25, 'f', 1));
    QVERIFY(row(6).isEmpty());
    // The view's way: by role.
    QCOMPARE(table->data(table->index(5, 0), Qt::UserRole).toString(), QString("08:30:05"));
    QVERIFY(!table->data(table->index(5, 0), Qt::UserRole + 4).isValid());
}

void TestSamples::timesOfARunOverSeveralDays_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("firstCell");
    QTest::addColumn<QString>("lastCell");
    QTest::addColumn<qint64>("step");
    QTest::newRow("an hour") << "24/05/17,08:26:47-12" << 3600 << "hh:mm:ss"
                             << "08:26:47"
                             << "09:26:47" << qint64(600);
    QTest::newRow("within a day, to its last second")
        << "24/05/17,00:00:00+00" << 86399 << "hh:mm:ss"
        << "00:00:00"
        << "23:59:59" << qint64(4 * 3600);
    QTest::newRow("past midnight") << "24/05/17,21:05:26+36" << 4 * 3600 << "dd/MM hh:mm:ss"
                                   << "17/05 21:05:26"
                                   << "18/05 01:05:26" << qint64(3600);
    QTest::newRow("500 hours") << "24/05/17,05:26:47-12" << 500 * 3600 << "dd/MM hh:mm:ss"
                               << "17/05 05:26:47"
                               << "07/06 01:26:47" << qint64(4 * 86400);
}

// The samples of a run shown in the table and along a time axis: the day
// with each time once the run goes past midnight, and within a day ticks on
// round times of the instrument's clock.
void TestSamples::timesOfARunOverSeveralDays()
{
    QFETCH(QString, first);
    QFETCH(int, seconds);
    QFETCH(QString, format);
    QFETCH(QString, firstCell);
    QFETCH(QString, lastCell);
    QFETCH(qint64, step);
    const QString zone = first.right(3);
    const QDateTime start =
        QDateTime::fromString(first.left(17), "yy/MM/dd,hh:mm:ss").addYears(100);
    QList<QJsonObject> logs;
    for (int at : {0, seconds / 3, seconds}) {
        logs.append(
            {{"date", start.addSecs(at).toString("yy/MM/dd,hh:mm:ss") + zone}, {"level", 80}});
    }
    std::unique_ptr<Experiment> run = runOf(logs);
    VfSamples samples;
    samples.setRun(run.get());
    auto *table = qobject_cast<QAbstractItemModel *>(
        samples.newTable({QVariantMap{{"key", "date"}, {"format", "time"}}}));
    QCOMPARE(table->data(table->index(0, 0), Qt::UserRole).toString(), firstCell);
    QCOMPARE(table->data(table->index(2, 0), Qt::UserRole).toString(), lastCell);

    Chart chart(true);
    const QVariantMap range = samples.fillSeries(chart.series, "date", "level");
    const QDateTime from = range.value("xMin").toDateTime();
    const QDateTime to = range.value("xMax").toDateTime();
    auto *axis = qobject_cast<QCategoryAxis *>(chart.chart.axes(Qt::Horizontal).value(0));
    samples.tidyTimeAxis(axis, from, to);
    // From the first sample to the last, labelled on whole steps of the
    // wall clock between (whole days at midnight).
    QCOMPARE(axis->min(), double(from.toMSecsSinceEpoch()));
    QCOMPARE(axis->max(), double(to.toMSecsSinceEpoch()));
    const QStringList labels = axis->categoriesLabels();
    QVERIFY2(labels.size() >= 2 && labels.size() <= 7, qPrintable(labels.join(' ')));
    for (int i = 0; i < labels.size(); ++i) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(axis->endValue(labels.at(i))));
        QCOMPARE(labels.at(i), at.toString(format));
        QVERIFY(at >= from && at <= to);
        QCOMPARE(QDateTime(at.date(), QTime(0, 0)).secsTo(at) % qMin<qint64>(step, 86400),
                 qint64(0));
        if (i > 0)
            QCOMPARE(qint64(axis->endValue(labels.at(i)) - axis->endValue(labels.at(i - 1))),
                     step * 1000);
    }
}

void TestSamples::timeLabelsFitTheirPlot_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("plotWidth");
    QTest::addColumn<double>("markerRoom");
    const QTime start(8, 26, 47);
    for (double width : {60.0, 400.0, 1200.0}) {
        for (double room : {0.0, 4.5}) {
            const QByteArray plot =
                QByteArray::number(width) + " pixels, room " + QByteArray::number(room);
            QTest::newRow("a sample, " + plot) << start << 0 << width << room;
            QTest::newRow("three seconds, " + plot) << start << 3 << width << room;
            QTest::newRow("an hour, " + plot) << start << 3600 << width << room;
            QTest::newRow("a day over midnight, " + plot) << start << 86400 << width << room;
            QTest::newRow("three weeks, " + plot) << start << 21 * 86400 << width << room;
        }
    }
    // Labels a few steps apart from one end to the other, the first in the
    // corner: room for them side by side, but not for one more.
    QTest::newRow("25 seconds from a round time") << QTime(8, 30) << 25 << 320.0 << 0.0;
}

// A screen's time axis spans the run and no more (a marker's room at most),
// and its labels stand apart, each whole within the plot or the corner left
// of it, on round times; a plot with room for them shows several.
void TestSamples::timeLabelsFitTheirPlot()
{
    QFETCH(QTime, start);
    QFETCH(int, seconds);
    QFETCH(double, plotWidth);
    QFETCH(double, markerRoom);
    const QDateTime from(QDate(2024, 5, 17), start);
    const QDateTime to = from.addSecs(seconds);
    std::unique_ptr<QCategoryAxis> axis(newTimeAxis());
    QFont font;
    font.setPixelSize(11);
    axis->setLabelsFont(font);
    VfSamples samples;
    // The value axis's labels and title leave a corner left of the plot.
    const QRectF plot(60, 0, plotWidth, 300);
    samples.tidyTimeAxis(axis.get(), from, to, plot, markerRoom);

    const double first = double(from.toMSecsSinceEpoch());
    const double last = double(to.toMSecsSinceEpoch());
    const double span = axis->max() - axis->min();
    if (seconds == 0) {
        // A lone sample stands in the middle of a span of two seconds.
        QVERIFY(axis->min() <= first - 1000 && axis->max() >= last + 1000);
        QVERIFY(span <= 2000 * 1.03);
    } else {
        QVERIFY(axis->min() <= first && axis->max() >= last);
        QVERIFY2((first - axis->min()) / span <= 0.01 && (axis->max() - last) / span <= 0.01,
                 qPrintable(QString("%1 to %2").arg(axis->min()).arg(axis->max())));
    }

    const QString format = seconds >= 86400 ? "dd/MM hh:mm:ss" : "hh:mm:ss";
    const QFontMetrics metrics(font);
    const QStringList labels = axis->categoriesLabels();
    double lastRight = -1;
    int widest = 0;
    for (const QString &label : labels) {
        widest = qMax(widest, metrics.horizontalAdvance(label));
        const double at = axis->endValue(label);
        QCOMPARE(label, QDateTime::fromMSecsSinceEpoch(qint64(at)).toString(format));
        QCOMPARE(qint64(at) % 1000, qint64(0));
        const double x = plot.left() + (at - axis->min()) / span * plotWidth;
        const double half = metrics.horizontalAdvance(label) / 2.0;
        QVERIFY2(x - half >= 0 && x + half <= plot.right(), qPrintable(label));
        QVERIFY2(x - half > lastRight, qPrintable(label));
        lastRight = x + half;
    }
    // The chart shares the plot's width among the labels and one more, less
    // a padding of 4 pixels either side of each: whole labels fit there.
    QVERIFY2(labels.isEmpty() || plotWidth / (labels.size() + 1) - 8 >= widest,
             qPrintable(labels.join(' ')));
    if (plotWidth >= 400 && seconds == 0)
        QCOMPARE(labels, QStringList{from.toString("hh:mm:ss")});
    if (plotWidth >= 400 && seconds > 0)
        QVERIFY2(labels.size() >= 2, qPrintable(labels.join(' ')));
    if (plotWidth >= 1200 && seconds >= 3600)
        QVERIFY2(labels.size() >= 4, qPrintable(labels.join(' ')));
}

// A table lays out its first rows while a long run is still read in the
// background: its time cells answer from the run's ends at once, and are
// told again once the whole run is read. This run's first and last samples
// share a day, one in between (the clock set back) does not.
void TestSamples::timeCellsDoNotWaitForTheReading()
{
    QList<QJsonObject> logs;
    for (int row = 0; row < 40000; ++row)
        logs.append({{"date", "24/05/17,08:00:00+00"}, {"level", row}});
    logs[20000].insert("date", "24/05/18,09:00:00+00");
    std::unique_ptr<Experiment> run = runOf(logs);
    VfSamples samples;
    samples.setRun(run.get());
    auto *table = qobject_cast<QAbstractItemModel *>(
        samples.newTable({QVariantMap{{"key", "date"}, {"format", "time"}}}));
    QSignalSpy changed(table, &QAbstractItemModel::dataChanged);

    QVERIFY(!samples.isReady());
    QCOMPARE(table->data(table->index(0, 0), Qt::UserRole).toString(), QString("08:00:00"));
    QVERIFY(!samples.isReady());

    WAIT_VERIFY(samples.isReady());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), logs.size() - 1);
    QCOMPARE(table->data(table->index(0, 0), Qt::UserRole).toString(), QString("17/05 08:00:00"));
}

void TestSamples::anotherRunReplacesTheRows()
{
    std::unique_ptr<Experiment> first = mixedRun();
    std::unique_ptr<Experiment> second = runOf({{{"level", "70"}}});
    VfSamples samples;
    samples.setRun(first.get());
    auto *table = qobject_cast<QAbstractItemModel *>(
        samples.newTable({QVariantMap{{"key", "level"}, {"format", "number"}}}));
    QSignalSpy removed(table, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
    QSignalSpy count(table, SIGNAL(countChanged()));
    QSignalSpy runChanged(&samples, &VfSamples::runChanged);
    const int firstId = samples.runId();

    samples.setRun(first.get());
    QCOMPARE(removed.count() + inserted.count(), 0);
    QCOMPARE(runChanged.count(), 0);

    samples.setRun(second.get());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).mid(1), (QList<QVariant>{0, 5}));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).mid(1), (QList<QVariant>{0, 0}));
    QCOMPARE(count.count(), 2);
    QCOMPARE(runChanged.count(), 1);
    QVERIFY(samples.runId() != firstId);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->data(table->index(0, 0), Qt::UserRole).toString(),
             QLocale().toString(70.0, 'f', 2));

    // Once no run is shown, the run can go.
    samples.setRun(nullptr);
    second.reset();
    QCOMPARE(removed.count(), 2);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(samples.count(), 0);
    QVERIFY(samples.values("level").isEmpty());
}

QTEST_MAIN(TestSamples)
#include "tst_samples.moc"
