#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "PdfText.h"
#include "PrinterFactory.h"
#include "ReportViewer.h"
#include "ReportWords.h"
#include "RumoReportChain.h"
#include "RunChain.h"
#include "VfFile.h"
#include "VfReportChart.h"
#include "VfSubSuperScript.h"
#include "VfTableRow.h"
#include "models/rumo/RumoExpData.h"
#include "models/rumo/RumoLog.h"
#include "models/rumo/RumoPrinter.h"
#include "models/rumo/RumoResults.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QValueAxis>

#include <QtTest>

#include <memory>

namespace {

using Header = SimulatedRumoRuns::Header;

using Chain = RunChain;

// The runs start at 08:30 in the instrument's zone, three hours behind UTC.
QDateTime start()
{
    return parseDeviceDateTime("24/05/17,08:30:00-12");
}

QJsonArray indexes(const QList<int> &list)
{
    QJsonArray array;
    for (int index : list)
        array.append(index);
    return array;
}

// Every switch of the report on, the identification texts set.
QJsonObject allOn(const QString &fileName, const QList<int> &charts, const QList<int> &columns)
{
    QJsonObject options{{"fileName", QUrl::fromLocalFile(fileName).toString()},
                        {"ckbMaxMin", true},
                        {"ckbAvg", true},
                        {"ckbCalibration", true},
                        {"ckbTable", true},
                        {"selectedTableColumnsList", indexes(columns)},
                        {"ckbChart", true},
                        {"selectedChartsList", indexes(charts)},
                        {"collectorInfoEnable", true},
                        {"collectorName", "Carla Collector"},
                        {"ownCompanyInfoEnable", true},
                        {"ownCompany", "Hygiene Lab Ltd"},
                        {"repInfoEnable", true},
                        {"repName", "Rita Reporter"},
                        {"repIdInfoEnable", true},
                        {"repIdReg", "RG-4471"},
                        {"cmpnyInfoEnable", true},
                        {"cmpnyName", "Acme Foundry"},
                        {"siteInfoEnable", true},
                        {"siteName", "Boiler house"},
                        {"obsEnable", true},
                        {"obsText", "Doors were open in the afternoon."}};
    return options;
}

// Drives the logger's printer as Core does; the print result.
int writeReport(const QJsonObject &options, Experiment *head)
{
    std::unique_ptr<VfPrinter> printer(PrinterFactory::create(QStringLiteral("RUMO")));
    if (!printer)
        return -99;
    printer->setProductName(QStringLiteral("RUMO"));
    printer->setSn(QStringLiteral("RM-000321"));
    printer->setReportOptions(QString::fromUtf8(QJsonDocument(options).toJson()));
    printer->setExperiment(head);
    const int result = printer->print();
    if (result == 0 && printer->endPainting() != 0)
        return -98;
    return result;
}

Chain downloadChain(const QList<int> &records, const QList<Header> &headers = {})
{
    return Chain(RumoReportChain::download(records, start(), headers));
}

// Runs saved to a ".rmx" file and opened again, as the application does.
Chain reopen(const QList<QJsonObject> &runs, const QString &path)
{
    const QJsonObject device{{"name", "RUMO"}, {"SN", "RM-000321"}};
    if (VfFile::write(path, DataFileEnvelope::encode(DataFileEnvelope::document(
                                QStringLiteral("test"), device, runs))) != 0)
        return Chain();
    std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
    if (!file || !file->open(QIODevice::ReadOnly))
        return Chain();
    const QByteArray content = file->readAll();
    std::unique_ptr<Device> reader(file->readHeader(content));
    return Chain(reader ? file->parse(content) : nullptr);
}

Chain reopen(Experiment *head, const QString &path)
{
    QList<QJsonObject> runs;
    for (Experiment *run = head; run; run = run->next())
        runs.append(run->toJson());
    return reopen(runs, path);
}

// A chain of `count` copies of `run` read from a ".rmx" file, each named
// "RUN" and its place in the chain.
Chain copiesOf(Experiment *run, int count, const QString &path)
{
    QList<QJsonObject> runs;
    const QJsonObject json = run->toJson();
    for (int i = 1; i <= count; ++i) {
        QJsonObject copy = json;
        QJsonObject results = copy.value("results").toObject();
        results.insert("label", QStringLiteral("RUN %1").arg(i, 4, 10, QLatin1Char('0')));
        copy.insert("results", results);
        runs.append(copy);
    }
    return reopen(runs, path);
}

// `count` items of a header page, told apart by their units: `prefix` and
// the item's place, its value the place.
QList<SimulatedRumoRuns::Item> numberedItems(int count, char prefix)
{
    QList<SimulatedRumoRuns::Item> items;
    for (int i = 0; i < count; ++i)
        items.append({"TWA", "f", QByteArray::number(i),
                      prefix + QByteArray::number(i).rightJustified(4, '0')});
    return items;
}

// Where a word stands in a report: its page (from 1) and its box in points.
struct Place
{
    int page = 0;
    QRectF box;
};

// The right edge of the painter's window, in points from the page's left:
// an A4 page less its 20 mm right margin.
constexpr double kContentRight = 595.28 - 20 / 25.4 * 72;

} // namespace

// The "Rumo Report" of a chain of downloaded or reopened runs, read back from
// the PDF with poppler's tools.
class TestRumoReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ReportViewer> m_viewer;

    QString pdf(const QString &name) const { return m_dir.filePath(name + ".pdf"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PdfText::keepIfAsked(m_dir);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_viewer = std::make_unique<ReportViewer>();
        if (!PdfText::toolsAvailable())
            QSKIP("poppler-utils are not installed");
    }

    void everyBlockOfAThreeRunChain()
    {
        Header office = SimulatedRumoRuns::sensorHeader(1);
        office.averages = {"1.115", "40", "100.5", "30", "---"};
        office.configuration = {{"TWA", "f", "12345.678", "lx"}, {"TWA", "F", "1", ""}};
        Chain chain = downloadChain({6, 5, 4}, {office, SimulatedRumoRuns::sensorHeader(2),
                                                SimulatedRumoRuns::sensorHeader(3)});
        QVERIFY(chain);
        const QString file = pdf("three runs");
        QCOMPARE(writeReport(allOn(file, {0, 1}, {0, 2}), chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        // The first page, a page per run and one table page per run.
        QCOMPARE(pages.size(), 7);

        const QStringList first{"Rumo Report @ RUMO SN: RM-000321",
                                "Company evaluated: Acme Foundry",
                                "Site/Area: Boiler house",
                                "Experiment type: AMB",
                                "Valuation company: Hygiene Lab Ltd",
                                "Collected by: Carla Collector",
                                "Date: " + VfPrinter::dateText(QDate(2024, 5, 17)),
                                "Sensor information",
                                "Sensor certificate",
                                "OFFICE 2",
                                "WORKSHOP LIGHT",
                                "BOILER ROOM",
                                "SCERT-7 (" + VfPrinter::dateText(QDate(2024, 3, 12)) + ")",
                                "Notes",
                                "Doors were open in the afternoon.",
                                "Rita Reporter",
                                "ID: RG-4471"};
        for (const QString &line : first)
            QVERIFY2(pages.at(0).contains(line), qPrintable(line + "\n" + pages.at(0)));

        const QStringList office1{
            "Configuration", "Event: 1", "Task name: OFFICE 2", "Sample time [s]: 60",
            // The instrument's own clock, whatever this computer's zone.
            "Start time: 08:30:00", "Duration: 00:06:00", "Pause time: 00:02:00",
            "TWA [lx]: 12,345.7", "TWA: ---", "Limits and average", "Temperature [°C]", "1.12",
            "Charts", "Temperature x Time", "Humidity x Time"};
        for (const QString &line : office1)
            QVERIFY2(pages.at(1).contains(line), qPrintable(line + "\n" + pages.at(1)));
        // The average "1.115" in the instrument's single precision.
        QVERIFY(pages.at(1).contains(
            QRegularExpression(QString::fromUtf8("Temperature \\[°C\\] +[0-9.]+ +1\\.12 "))));
        // An average the instrument left empty prints as such.
        QVERIFY(pages.at(1).contains(QRegularExpression("Air velocity \\[m/s\\].*---")));
        QVERIFY(!pages.at(1).contains("Evaluation results"));

        for (const char *line : {"Idx", "D/T", "Temperature [°C]", "Pressure [kPa]", "001", "006"})
            QVERIFY2(pages.at(2).contains(QString::fromUtf8(line)), line);
        QVERIFY(!pages.at(2).contains("Humidity"));

        // Each table names its run above its header.
        for (int run = 1; run <= 3; ++run) {
            const QString table = pages.at(2 * run);
            const QRegularExpression caption(QStringLiteral("^\\s*Event %1\\s*$").arg(run),
                                             QRegularExpression::MultilineOption);
            QVERIFY2(table.contains(caption), qPrintable(table));
            QVERIFY(table.indexOf(caption) < table.indexOf("Idx"));
        }
        QVERIFY(pages.at(3).contains("Event: 2"));
        QVERIFY(pages.at(3).contains("Light source type: LED"));
        QVERIFY(pages.at(3).contains("Illuminance x Time"));
        QVERIFY(pages.at(5).contains("Event: 3"));
        QVERIFY(pages.at(5).contains("Evaluation results"));
        QVERIFY(pages.at(5).contains("TWA [ppm]: 12.5"));

        // The same chain opened from its file prints the same report.
        Chain reopened = reopen(chain.get(), m_dir.filePath("three runs.rmx"));
        QVERIFY(reopened);
        const QString again = pdf("three runs reopened");
        QCOMPARE(writeReport(allOn(again, {0, 1}, {0, 2}), reopened.get()), 0);
        QCOMPARE(PdfText::checkedPages(again), pages);
    }

    // The columns of the identification and "Sensor information" blocks
    // stand an inset further apart than their width.
    void columnsStandAnInsetApart()
    {
        Chain chain = downloadChain({3});
        QVERIFY(chain);
        ReportWords page;
        std::unique_ptr<VfPrinter> printer(PrinterFactory::create(QStringLiteral("RUMO")));
        QVERIFY(page.print(printer.get(), allOn(pdf("columns"), {}, {}), chain.get()));
        const auto left = [&](const QString &text, int occurrence) {
            return page.word(text, occurrence).box.left();
        };
        const int width = page.windowWidth();
        const int inset = 3;
        QVERIFY(qAbs(left("Valuation", 0) - left("Company", 0) - width / 2) < 0.5);
        // Event, Name, Sensor SN and Sensor certificate, under the title.
        const int step = (width - 2 * inset) / 4 + inset;
        const double event = left("Event", 0);
        QVERIFY(qAbs(left("Name", 0) - event - step) < 0.5);
        QVERIFY(qAbs(left("Sensor", 1) - event - 2 * step) < 0.5);
        QVERIFY(qAbs(left("Sensor", 2) - event - 3 * step) < 0.5);
    }

    // A value beyond single precision cannot be the instrument's: it is not
    // available ("---") in the report, in the file and after reopening,
    // never 0 or infinity.
    void valuesBeyondSinglePrecision()
    {
        Header office = SimulatedRumoRuns::sensorHeader(1);
        office.configuration = {{"TWA", "f", "1e39", "lx"}, {"TWA", "f", "2.5", "ppm"}};
        office.evaluation = {{"TWA", "f", "-1e39", "dB"}};
        office.averages = {"1e39", "40", "100.5", "30", "0.2"};
        Chain chain = downloadChain({4}, {office});
        QVERIFY(chain);
        const QStringList lines{"TWA [lx]: ---", "TWA [ppm]: 2.5", "TWA [dB]: ---"};
        const QString file = pdf("beyond single precision");
        QCOMPARE(writeReport(allOn(file, {0}, {0}), chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        for (const QString &line : lines)
            QVERIFY2(pages.at(1).contains(line), qPrintable(line + "\n" + pages.at(1)));
        QVERIFY(pages.at(1).contains(
            QRegularExpression(QString::fromUtf8("Temperature \\[°C\\] +[0-9.]+ +--- +[0-9.]+"))));

        const QJsonObject saved = chain->toJson().value("results").toObject();
        QCOMPARE(saved.value("configList").toArray().at(0).toObject().value("dataValue"),
                 QJsonValue(QJsonValue::Null));
        QCOMPARE(saved.value("evaluationResultsList").toArray().at(0).toObject().value("dataValue"),
                 QJsonValue(QJsonValue::Null));

        Chain reopened = reopen(chain.get(), m_dir.filePath("beyond single precision.rmx"));
        QVERIFY(reopened);
        const auto *results = qobject_cast<RumoResults *>(reopened->results());
        QVERIFY(results);
        QCOMPARE(results->configList().at(0)->valueText(), QString("---"));
        QCOMPARE(results->evaluationResultsList().at(0)->valueText(), QString("---"));
        const QString again = pdf("beyond single precision reopened");
        QCOMPARE(writeReport(allOn(again, {0}, {0}), reopened.get()), 0);
        QCOMPARE(PdfText::checkedPages(again), pages);
    }

    // The page count holds for every choice of charts and tables, also for a
    // quantity that one run of the chain does not have.
    void pagesAgreeWithTheirCount_data()
    {
        QTest::addColumn<QList<int>>("charts");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<bool>("tables");
        QTest::addColumn<int>("chartTitles");
        QTest::addColumn<int>("tablePages");
        QTest::newRow("no charts, no tables") << QList<int>{} << QList<int>{0} << false << 0 << 0;
        QTest::newRow("one chart, tables") << QList<int>{0} << QList<int>{0, 1} << true << 3 << 3;
        QTest::newRow("five charts")
            << QList<int>{0, 1, 2, 3, 4} << QList<int>{} << true << 11 << 0;
        QTest::newRow("eight charts")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{4} << true << 11 << 1;
        QTest::newRow("nine charts")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{} << false << 0 << 0;
        // The third run (two quantities) lacks quantity 3.
        QTest::newRow("quantity one run lacks")
            << QList<int>{1, 3} << QList<int>{3} << true << 5 << 2;
    }

    void pagesAgreeWithTheirCount()
    {
        QFETCH(QList<int>, charts);
        QFETCH(QList<int>, columns);
        QFETCH(bool, tables);
        QFETCH(int, chartTitles);
        QFETCH(int, tablePages);
        Chain chain = downloadChain({4, 4, 4});
        QVERIFY(chain);
        QJsonObject options = allOn(pdf(QTest::currentDataTag()), charts, columns);
        options.insert("ckbTable", tables);
        const QString file = pdf(QTest::currentDataTag());
        QCOMPARE(writeReport(options, chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        QCOMPARE(pages.size(), 4 + tablePages);
        const QString all = pages.join(QLatin1Char('\f'));
        QCOMPARE(all.count(QStringLiteral(" x Time")), chartTitles);
        int pagesWithTable = 0;
        for (const QString &page : pages)
            pagesWithTable += page.contains(QStringLiteral("D/T")) ? 1 : 0;
        QCOMPARE(pagesWithTable, tablePages);
    }

    // A table too wide for the page is left out of the pages and of their
    // count, and the run's pages say so where it would have followed them;
    // the other runs keep theirs.
    void tableTooWideIsLeftOut_data()
    {
        QTest::addColumn<int>("quantities");
        QTest::addColumn<int>("unitLength");
        QTest::addColumn<bool>("tooWide");
        QTest::newRow("the quantities fit") << 5 << 2 << false;
        QTest::newRow("a unit too long") << 5 << 300 << true;
        QTest::newRow("too many quantities") << 12 << 2 << true;
    }

    void tableTooWideIsLeftOut()
    {
        QFETCH(int, quantities);
        QFETCH(int, unitLength);
        QFETCH(bool, tooWide);
        const Header sensor = SimulatedRumoRuns::sensorHeader(1);
        Header wide = sensor;
        wide.quantities.clear();
        QList<int> columns;
        for (int i = 0; i < quantities; ++i) {
            wide.quantities.append(sensor.quantities.at(i % sensor.quantities.size()));
            columns.append(i);
        }
        wide.quantities[0].unit = QByteArray(unitLength, 'x');
        Chain chain = downloadChain({4, 4}, {wide, SimulatedRumoRuns::sensorHeader(2)});
        QVERIFY(chain);
        const QString file = pdf(QTest::currentDataTag());
        QCOMPARE(writeReport(allOn(file, {0}, columns), chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        QCOMPARE(pages.size(), tooWide ? 4 : 5);
        const QString leftOut =
            "The sample table of this run is wider than the page with the quantities selected "
            "for it: it is left out.";
        const QString run = pages.at(1);
        QVERIFY(run.contains("Event: 1"));
        QCOMPARE(run.contains(leftOut), tooWide);
        if (tooWide)
            QVERIFY(run.indexOf("Sample table") > run.indexOf("Temperature x Time"));
        QCOMPARE(pages.join(QLatin1Char('\f')).count("left out"), tooWide ? 1 : 0);
        QCOMPARE(pages.at(2).contains("D/T"), !tooWide);
        QVERIFY(pages.at(pages.size() - 2).contains("Event: 2"));
        QVERIFY(pages.last().contains("D/T"));
        QVERIFY(pages.last().contains("Illuminance [lx]"));
    }

    // A run lists any number of quantities: every one gets its row of limits
    // and average, once and in order, the rows that do not fit going on under
    // the column heads on the pages that follow, and the charts still get
    // their place after them. The next run's page follows.
    void everyQuantityHasItsRow_data()
    {
        QTest::addColumn<int>("quantities");
        QTest::newRow("the simulator's five") << 5;
        // The run's page holds 71 rows below its configuration: with 60 the
        // charts have no room left there.
        QTest::newRow("charts on the next page") << 60;
        QTest::newRow("one page and one row") << 72;
        QTest::newRow("a few hundred") << 300;
    }

    void everyQuantityHasItsRow()
    {
        QFETCH(int, quantities);
        const Header sensor = SimulatedRumoRuns::sensorHeader(1);
        Header wide = sensor;
        wide.quantities.clear();
        for (int i = 0; i < quantities; ++i) {
            // The unit tells the rows apart.
            SimulatedRumoRuns::Quantity quantity =
                sensor.quantities.at(i % sensor.quantities.size());
            quantity.unit = QStringLiteral("q%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
            wide.quantities.append(quantity);
            wide.minima.append(QByteArray::number(i));
            wide.averages.append(QByteArray::number(i + 0.25));
            wide.maxima.append(QByteArray::number(i + 0.5));
        }
        Chain chain = downloadChain({3, 3}, {wide, SimulatedRumoRuns::sensorHeader(2)});
        QVERIFY(chain);
        const QString file = pdf(QTest::currentDataTag());
        QCOMPARE(writeReport(allOn(file, {0, 1}, {0}), chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        QVERIFY(!pages.isEmpty());

        const QRegularExpression row(
            QStringLiteral("\\[q(\\d{4})\\] +([0-9.,]+) +([0-9.,]+) +([0-9.,]+) *$"),
            QRegularExpression::MultilineOption);
        const QLocale locale;
        int expected = 0;
        int chartsPage = -1;
        int nextRunPage = -1;
        for (int page = 1; page < pages.size(); ++page) {
            const QString text = pages.at(page);
            if (text.contains("Event: 2"))
                nextRunPage = page;
            if (nextRunPage >= 0)
                break;
            const int first = expected;
            for (auto match = row.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                QCOMPARE(found.captured(1).toInt(), expected);
                QCOMPARE(found.captured(3), locale.toString(expected + 0.25, 'f', 2));
                ++expected;
            }
            // Every page the rows go on shows their column heads above them.
            if (expected > first)
                QVERIFY2(text.indexOf(QRegularExpression("Quantity +Min +Avg +Max")) >= 0 &&
                             text.indexOf(QRegularExpression("Quantity +Min +Avg +Max")) <
                                 text.indexOf("[q"),
                         qPrintable(text));
            if (text.contains("Temperature x Time"))
                chartsPage = page;
        }
        QCOMPARE(expected, quantities);
        const QString all = pages.join(QLatin1Char('\f'));
        QVERIFY(!all.contains("no room for the charts"));
        QCOMPARE(all.count(" x Time"), 4);
        QVERIFY(chartsPage > 0 && chartsPage < nextRunPage);
        QVERIFY(pages.at(nextRunPage).contains("Illuminance x Time"));
    }

    // A chain holds any number of runs: each has its row in the sensor list,
    // once and in order, the rows that do not fit going on under the column
    // heads on the pages that follow; the notes and the signature follow the
    // last row, whole, and each run's page follows them.
    void everyRunHasItsSensorRow_data()
    {
        QTest::addColumn<int>("runs");
        QTest::newRow("three") << 3;
        // The first page holds 64 rows above the notes and signature, 74 alone.
        QTest::newRow("notes and signature on the next page") << 70;
        QTest::newRow("one page and one row") << 75;
        QTest::newRow("a few hundred") << 300;
    }

    void everyRunHasItsSensorRow()
    {
        QFETCH(int, runs);
        Chain one = downloadChain({2});
        QVERIFY(one);
        Chain chain = copiesOf(one.get(), runs, m_dir.filePath(QTest::currentDataTag()) + ".rmx");
        QVERIFY(chain);
        const QString file = pdf(QTest::currentDataTag());
        QJsonObject options = allOn(file, {}, {});
        options.insert("ckbTable", false);
        QCOMPARE(writeReport(options, chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        QVERIFY(!pages.isEmpty());

        const QRegularExpression row(QStringLiteral("^ *(\\d+) +RUN (\\d{4}) +S-0042 +SCERT-7"),
                                     QRegularExpression::MultilineOption);
        const QRegularExpression heads(
            QStringLiteral("Event +Name +Sensor SN +Sensor certificate"));
        int expected = 0;
        int page = 0;
        for (; page < pages.size() && !pages.at(page).contains("Configuration"); ++page) {
            const QString text = pages.at(page);
            const int first = expected;
            for (auto match = row.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                ++expected;
                QCOMPARE(found.captured(1).toInt(), expected);
                QCOMPARE(found.captured(2).toInt(), expected);
            }
            // Every page the rows go on shows their column heads above them.
            if (expected > first)
                QVERIFY2(text.indexOf(heads) >= 0 && text.indexOf(heads) < text.indexOf("RUN "),
                         qPrintable(text));
        }
        QCOMPARE(expected, runs);
        // The notes and the signature, whole, below the last row.
        const QString before = pages.mid(0, page).join(QLatin1Char('\f'));
        const int lastRow =
            before.lastIndexOf(QStringLiteral("RUN %1").arg(runs, 4, 10, QChar('0')));
        int at = lastRow;
        for (const QString &line : {QString("Notes"), QString("Doors were open in the afternoon."),
                                    QString("Rita Reporter"), QString("ID: RG-4471")}) {
            const int next = before.indexOf(line, at);
            QVERIFY2(next > at, qPrintable(line + "\n" + before.mid(lastRow)));
            at = next;
        }
        // Then a page for each run, in order.
        for (int run = 1; run <= runs; ++run, ++page) {
            QVERIFY(page < pages.size());
            QVERIFY2(pages.at(page).contains(QStringLiteral("Event: %1 ").arg(run)),
                     qPrintable(pages.at(page)));
        }
        QCOMPARE(page, pages.size());
    }

    // A run lists any number of configuration and evaluation items: each
    // stands once, whole and inside the page, in its grid: three to a
    // column, the columns side by side and, past six of them, in further
    // rows below, on the pages that follow when they do not fit.
    void everyItemIsReadable_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("two") << 2;
        QTest::newRow("a full grid row") << 12;
        QTest::newRow("120") << 120;
        QTest::newRow("over a page") << 600;
    }

    void everyItemIsReadable()
    {
        QFETCH(int, items);
        Header header = SimulatedRumoRuns::sensorHeader(1);
        header.configuration = numberedItems(items, 'c');
        header.evaluation = numberedItems(items, 'e');
        Chain chain = downloadChain({3, 3}, {header, SimulatedRumoRuns::sensorHeader(2)});
        QVERIFY(chain);
        const QString file = pdf(QTest::currentDataTag());
        QCOMPARE(writeReport(allOn(file, {0}, {}), chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        QVERIFY(!pages.isEmpty());

        // Each line reads whole in the text of its page.
        const QRegularExpression line(QStringLiteral("TWA \\[([ce])(\\d{4})\\]: (\\d+)"));
        QMap<QString, Place> places;
        for (int page = 1; page <= pages.size(); ++page) {
            for (auto match = line.globalMatch(pages.at(page - 1)); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                QCOMPARE(found.captured(2).toInt(), found.captured(3).toInt());
                const QString key = found.captured(1) + found.captured(2);
                QVERIFY2(!places.contains(key), qPrintable(key));
                places.insert(key, Place{page, QRectF()});
            }
            const QRegularExpression unit(QStringLiteral("^\\[([ce]\\d{4})\\]:$"));
            const QList<PdfText::Word> words = PdfText::words(file, page);
            for (int k = 0; k + 1 < words.size(); ++k) {
                const QRegularExpressionMatch found = unit.match(words.at(k).text);
                if (!found.hasMatch())
                    continue;
                const QString key = found.captured(1);
                // The item's line, from its label to its value.
                const QRectF box =
                    words.at(k).box.united(words.at(k + 1).box).united(words.value(k - 1).box);
                QVERIFY2(places.value(key).page == page, qPrintable(key));
                places[key].box = box;
                QVERIFY2(box.right() <= kContentRight, qPrintable(key));
            }
        }
        QCOMPARE(places.size(), 2 * items);
        for (const char prefix : {'c', 'e'}) {
            const auto at = [&](int i) {
                return places.value(prefix + QString::number(i).rightJustified(4, '0'));
            };
            for (int i = 1; i < items; ++i) {
                const Place place = at(i);
                const Place above = at(i - 1);
                const QString where = QStringLiteral("%1%2").arg(prefix).arg(i);
                QVERIFY2(!place.box.isEmpty(), qPrintable(where));
                if (i % 3 != 0) {
                    // Under the item before, in its column.
                    QVERIFY2(place.page == above.page && place.box.top() >= above.box.bottom() &&
                                 qAbs(place.box.left() - above.box.left()) < 0.5,
                             qPrintable(where));
                    continue;
                }
                const Place left = at(i - 3);
                const bool nextColumn =
                    place.page == left.page && qAbs(place.box.top() - left.box.top()) < 0.5;
                if (nextColumn) {
                    // Beside the column before, clear of its lines.
                    for (int k = i - 3; k < i; ++k)
                        QVERIFY2(place.box.left() > at(k).box.right(), qPrintable(where));
                } else {
                    // A grid row below, or on a page after.
                    QVERIFY2(place.page > above.page || (place.page == above.page &&
                                                         place.box.top() >= above.box.bottom()),
                             qPrintable(where));
                    QVERIFY2(place.box.left() < left.box.left(), qPrintable(where));
                }
            }
        }
        // The blocks that follow and the next run's page are there.
        const QString all = pages.join(QLatin1Char('\f'));
        QCOMPARE(all.count("Limits and average"), 2);
        QCOMPARE(all.count("Temperature x Time"), 1);
        QVERIFY(pages.last().contains("Event: 2"));
    }

    void chartsPairUpBeyondFourRows()
    {
        const int paired[] = {0, 0, 0, 0, 0, 2, 4, 6, 8};
        for (int count = 0; count <= RumoPrinter::MaxCharts; ++count)
            QCOMPARE(RumoPrinter::pairedCharts(count), paired[count]);
    }

    // Eight charts on a run page full of blocks stay above the page's bottom
    // band: the lowest frame drawn across the page is the band's rule, and
    // nothing is drawn between the charts' frame and it.
    void eightChartsStayOnTheirPage()
    {
        Header header = SimulatedRumoRuns::sensorHeader(1);
        header.quantities += SimulatedRumoRuns::sensorHeader(2).quantities.mid(0, 3);
        header.evaluation = {{"TWA", "f", "1", ""}, {"TWA", "f", "2", ""}};
        Chain chain = downloadChain({20}, {header});
        QVERIFY(chain);
        const QString file = pdf("eight charts");
        QCOMPARE(writeReport(allOn(file, {0, 1, 2, 3, 4, 5, 6, 7}, {}), chain.get()), 0);
        QCOMPARE(PdfText::checkedPages(file).size(), 2);
        QCOMPARE(PdfText::inkAboveBottomRule(file, 2, m_dir.filePath("eight")), -1);
    }

    // A run over midnight labels its times with the day: on the half-width
    // charts every time label and every value title still shows whole.
    void chartLabelsShowWholeOverMidnight()
    {
        Header header = SimulatedRumoRuns::sensorHeader(1);
        header.quantities += SimulatedRumoRuns::sensorHeader(2).quantities.mid(0, 3);
        header.sampleSeconds = 3600;
        Chain chain = downloadChain({40}, {header});
        QVERIFY(chain);
        const QString file = pdf("over midnight");
        QCOMPARE(writeReport(allOn(file, {0, 1, 2, 3, 4, 5, 6, 7}, {}), chain.get()), 0);
        const QStringList pages = PdfText::checkedPages(file);
        const QString charts = pages.value(pages.size() - 1);
        QVERIFY2(!charts.contains(QChar(0x2026)) && !charts.contains("..."), qPrintable(charts));
        QVERIFY2(charts.contains(QRegularExpression("\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d")),
                 qPrintable(charts));
        QVERIFY2(charts.contains("Temperature [°C]"), qPrintable(charts));
    }

    // A run over several days: each half-width chart's time axis starts
    // within one sample interval of its first sample, not a step of days
    // before it with part of the plot empty.
    void severalDaysAxisStartsAtTheFirstSample_data()
    {
        QTest::addColumn<int>("sampleSeconds");
        QTest::addColumn<int>("records");
        QTest::newRow("three days") << 600 << 400;
        QTest::newRow("sixteen days") << 3600 << 400;
    }

    void severalDaysAxisStartsAtTheFirstSample()
    {
        QFETCH(int, sampleSeconds);
        QFETCH(int, records);
        Header header = SimulatedRumoRuns::sensorHeader(1);
        header.sampleSeconds = sampleSeconds;
        Chain chain = downloadChain({records}, {header});
        QVERIFY(chain);
        const QSize halfWidth(330, 220);
        std::unique_ptr<QtCharts::QChart> chart(
            RumoPrinter::quantityChart(chain.get(), 0, halfWidth.width()));
        QVERIFY(chart);
        QImage image(halfWidth, QImage::Format_RGB32);
        QPainter painter(&image);
        VfReportChart::render(chart.get(), &painter, halfWidth);
        auto *times = qobject_cast<QtCharts::QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
        auto *line = qobject_cast<QtCharts::QLineSeries *>(chart->series().value(0));
        QVERIFY(times && line && line->count() > 1);
        const qint64 first = qint64(line->at(0).x());
        const qint64 last = qint64(line->at(line->count() - 1).x());
        const qint64 min = times->min().toMSecsSinceEpoch();
        QVERIFY2(min <= first && first - min < sampleSeconds * 1000LL,
                 qPrintable(times->min().toString(Qt::ISODate) + " for a first sample at " +
                            QDateTime::fromMSecsSinceEpoch(first).toString(Qt::ISODate)));
        QVERIFY(times->max().toMSecsSinceEpoch() >= last);
    }

    void flatSeriesStandsInsideItsAxis_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("positive") << QByteArray("21.5") << 0.0 << 21.5;
        QTest::newRow("negative") << QByteArray("-4") << -4.0 << 0.0;
        QTest::newRow("zero") << QByteArray("0") << -1.0 << 1.0;
        QTest::newRow("left empty") << QByteArray("---") << -1.0 << 1.0;
    }

    void flatSeriesStandsInsideItsAxis()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, low);
        QFETCH(double, high);
        Chain chain = downloadChain({3});
        QVERIFY(chain);
        QList<Log *> logs = chain->logs();
        for (Log *log : logs) {
            auto *sample = qobject_cast<RumoLog *>(log);
            QStringList values = sample->physicalQuantitiesList();
            values[0] = QString::fromLatin1(value);
            sample->setPhysicalQuantitiesList(values);
        }
        std::unique_ptr<QtCharts::QChart> chart(RumoPrinter::quantityChart(chain.get(), 0, 400));
        QVERIFY(chart);
        auto *axis = qobject_cast<QtCharts::QValueAxis *>(chart->axes(Qt::Vertical).first());
        QVERIFY(axis);
        QVERIFY2(axis->min() <= low && axis->max() >= high,
                 qPrintable(QString("%1 .. %2").arg(axis->min()).arg(axis->max())));
        QVERIFY(axis->max() > axis->min());
    }

    void sampleTableRows()
    {
        Chain chain = downloadChain({3});
        QVERIFY(chain);
        QList<Log *> logs;
        for (int i = 0; i < 1000; ++i) {
            auto *log = new RumoLog;
            log->setRegisterDate(start().addSecs(i));
            log->setPhysicalQuantitiesList({"1.115", "x", "3", "4"});
            logs.append(log);
        }
        chain->setLogs(logs);
        RumoPrinter printer;
        printer.setReportOptions(R"({"ckbTable": true, "selectedTableColumnsList": [2, 0, 4, 9]})");
        const QList<VfTableRow> rows = printer.tableRow(chain.get());
        QCOMPARE(rows.size(), 1000);
        // Quantity 4 is missing from these samples, quantity 9 from the run.
        QCOMPARE(rows.first().cells(), QStringList({"001", "08:30:00", "3.00", "1.12", "---"}));
        QCOMPARE(rows.last().cell(0), QString("1000"));
        QCOMPARE(rows.last().date(), QDate(2024, 5, 17));
        const QList<VfSubSuperScript *> titles = printer.tableHeader(chain.get());
        QCOMPARE(titles.size(), 5);
        QCOMPARE(titles.at(2)->text(), QString("Pressure"));
        QCOMPARE(titles.at(2)->next()->text(), QString(" [kPa]"));
        QCOMPARE(titles.at(3)->next()->text(), QString::fromUtf8(" [°C]"));
    }

    void optionLists()
    {
        RumoPrinter printer;
        printer.setReportOptions(R"({"selectedChartsList": [3, "x", true], "ckbAvg": true})");
        QCOMPARE(printer.selectedCharts(), QList<int>({3, 0, 0}));
        QVERIFY(printer.averageShown());
        printer.setReportOptions("not JSON");
        QCOMPARE(printer.selectedCharts(), QList<int>({3, 0, 0}));
        printer.setReportOptions(R"({"fileName": "x"})");
        QVERIFY(printer.selectedCharts().isEmpty());
        QVERIFY(!printer.averageShown());
    }

    void unwritableFileFails()
    {
        Chain chain = downloadChain({2});
        QVERIFY(chain);
        // The files are looked up before any page is painted: the print
        // itself fails.
        QCOMPARE(writeReport(allOn(m_dir.filePath("no such folder/report"), {0}, {0}), chain.get()),
                 -1);
    }
};

QTEST_MAIN(TestRumoReport)
#include "tst_rumoreport.moc"
