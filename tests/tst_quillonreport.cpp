/*
 * Tests the PDF report that QuillonPrinter writes for a chain of QUILLON runs. QuillonReportRun
 * builds chains from SimulatedQuillonRuns headers, each run holding a number of samples from
 * start(). Exposure times are then set on the chain, and writeReport prints it with a JSON object
 * of section switches. PdfText reads the PDF back as page texts or words, which are matched
 * against lines and regular expressions. Beyond content, the tests check page totals, the memory
 * kept per run, locale separators, and the route through Core to the viewer and its errors.
 */
#include "AmrPerOctave.h"
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "PdfText.h"
#include "PrinterFactory.h"
#include "QuillonReportRun.h"
#include "ReportViewer.h"
#include "RunChain.h"
#include "VfFile.h"
#include "VfPrinter.h"
#include "VfSubSuperScript.h"
#include "models/quillon/QuillonExperiment.h"
#include "models/quillon/QuillonPrinter.h"
#include "models/quillon/QuillonResults.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using Header = SimulatedQuillonRuns::Header;

using Chain = RunChain;

// An instrument in UTC-3; the test runs in another zone, so that a time
// converted to the computer's zone would show.
QDateTime start()
{
    return parseDeviceDateTime("24/05/17,20:30:00-12");
}

QuillonResults *resultsOf(Experiment *run)
{
    // Null when the run has no results, or results of another class.
    return qobject_cast<QuillonResults *>(run->results());
}

bool contains(const QString &page, const QString &pattern)
{
    // Patterns are regular expressions, so callers escape brackets, parentheses and points.
    return QRegularExpression(pattern).match(page).hasMatch();
}

// The vibration meter's printer, noting how many sample tables it kept
// from counting their pages until it prints them.
class CountingPrinter : public QuillonPrinter
{
public:
    void createTable(bool withTable) override
    {
        // Records how many counted tables remain after a table is drawn.
        QuillonPrinter::createTable(withTable);
        keptTables = m_countedTables.size();
    }

    // -1 until createTable is first called.
    int keptTables = -1;
};

} // namespace

// The "Vibration evaluation report" of downloaded runs and of chains made for
// the case, read back from the PDF with poppler's tools.
class TestQuillonReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Records the URLs of reports opened for viewing; writeReport alone opens none, while
    // generateReport through Core opens one.
    std::unique_ptr<ReportViewer> m_viewer;

    QString pdf(const QString &name) const { return m_dir.filePath(name + ".pdf"); }

    static Chain chain(const QList<Header> &headers, int records = 5)
    {
        // Runs of `records` samples each, starting at start().
        return Chain(QuillonReportRun::chain(headers, records, start()));
    }

    static Header header(int index) { return SimulatedQuillonRuns::header(index, 5); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PdfText::keepIfAsked(m_dir);
        // Points as decimal separators, which the value patterns expect; cleanup restores this
        // after commaLocale changes it.
        QLocale::setDefault(QLocale::c());
        m_viewer = std::make_unique<ReportViewer>();
        if (!PdfText::toolsAvailable())
            QSKIP("poppler-utils are not installed");
    }

    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void firstPageAndRunPages()
    {
        Header first = header(1);
        // 3725 seconds, printed below as Duration: 01:02:05.
        first.duration = "3725";
        first.label = "GRINDING";
        Chain head = chain({first, header(2)}, 30);
        QVERIFY(head);
        QuillonReportRun::setExposures(head.get(), {"02:30", "01:00"});
        QJsonObject options = QuillonReportRun::everySection(pdf("all"));
        options.insert("cmpnyName", "Acme Foundry");
        options.insert("siteName", "Casting hall");
        options.insert("emplName", "Paul Worker");
        options.insert("ownCompany", "Hygiene Lab Ltd");
        options.insert("collectorName", "Carla Collector");
        options.insert("repName", "Rita Reporter");
        options.insert("obsText", "Tool changed at noon.");
        CalibrationCertificate calibration;
        calibration.setCertification("CERT-0001");
        calibration.setDate(parseDeviceDateTime("21/10/29,14:20:02+00"));
        // writeReport returns 0 on success.
        QCOMPARE(QuillonReportRun::writeReport(options, head.get(), calibration), 0);

        const QStringList pages = PdfText::pages(pdf("all"));
        // The pages read as text must match the PDF's own page count, and pageNumberFault must
        // find nothing to report.
        QCOMPARE(pages.size(), PdfText::pageCount(pdf("all")));
        QVERIFY2(PdfText::pageNumberFault(pages).isEmpty(),
                 qPrintable(PdfText::pageNumberFault(pages)));
        const QString page1 = pages.at(0);
        for (const QString &line :
             {QString("Vibration evaluation report @ QUILLON SN: Q-000042"),
              QString("Company evaluated: Acme Foundry"), QString("Site/Area: Casting hall"),
              QString("Employee: Paul Worker"), QString("Application: WBV"),
              QString("Valuation company: Hygiene Lab Ltd"),
              QString("Collected by: Carla Collector"),
              "Date: " + VfPrinter::dateText(QDate(2024, 5, 17)),
              QString("Working hours [hh:mm]: 08:00"), QString("Exposure components"),
              QString("Evaluation results"),
              "Calibration certificate: CERT-0001 " + VfPrinter::dateText(QDate(2021, 10, 29)),
              QString("Tool changed at noon."), QString("Rita Reporter")})
            QVERIFY2(page1.contains(line), qPrintable(line + "\n" + page1));
        // Each exposure-components row begins with the event number and its hh:mm time.
        QVERIFY(contains(page1, "\\n\\s*1\\s+02:30\\s"));
        QVERIFY(contains(page1, "\\n\\s*2\\s+01:00\\s"));

        // Each run on a page of its own, its table pages after it.
        const QString run1 = pages.at(1);
        for (const QString &line :
             {"Configuration", "Event: 1", "Task name: GRINDING", "Duration: 01:02:05",
              "Exposure time: 02:30:00", "Start time: 20:30:00", "Sensor", "Limits", "Acceleration",
              "Dose"})
            QVERIFY2(run1.contains(line), qPrintable(line + "\n" + run1));
        // Run 1 fills pages 1 to 4: its run page, chart, octaves and a sample table numbering
        // samples 001 to 030.
        QVERIFY(pages.at(2).contains("Acceleration x Time"));
        QVERIFY(pages.at(3).contains("Octaves"));
        QVERIFY(pages.at(4).contains("001"));
        QVERIFY(pages.at(4).contains("030"));
        // Keeps the last page naming Event: 2, which must come right after run 1's four pages.
        int secondRun = -1;
        for (int k = 0; k < pages.size(); ++k)
            secondRun = pages.at(k).contains("Event: 2") ? k : secondRun;
        QCOMPARE(secondRun, 5);
        QVERIFY(pages.at(secondRun + 3).contains("001"));
        // writeReport by itself opens nothing in the viewer.
        QCOMPARE(m_viewer->opened.size(), 0);
    }

    // However many bands a file lists on an axis, the octave charts draw no
    // more bars and band names than they have room for, and the highest band
    // still reaches the top of its chart.
    void manyBandsShareBars()
    {
        Chain head = chain({header(1)});
        QVERIFY(head);
        QuillonResults *results = resultsOf(head.get());
        for (int a = 0; a < QuillonResults::AxisCount; ++a) {
            QList<AmrPerOctave *> bands;
            // 5000 bands on each axis; only band 1234 reaches 7.5, the rest sit at 0.35.
            for (int i = 0; i < 5000; ++i) {
                auto *band = new AmrPerOctave;
                band->setFrequency(QString::number(50 + i));
                band->setAmr(i == 1234 ? "7.5" : "0.35");
                bands.append(band);
            }
            results->setBands(QuillonResults::Axis(a), bands);
        }
        QCOMPARE(QuillonReportRun::writeReport(QuillonReportRun::only(pdf("bands"), {"ckbOctaves"}),
                                               head.get()),
                 0);
        const QStringList pages = PdfText::pages(pdf("bands"));
        int octaves = -1;
        for (int k = 0; k < pages.size(); ++k)
            octaves = pages.at(k).contains("Octaves") ? k : octaves;
        QVERIFY(octaves >= 0);
        // Words of the octaves page; pages are counted from 1 here but from 0 in `pages`.
        const QList<PdfText::Word> words = PdfText::words(pdf("bands"), octaves + 1);
        // Three charts of a few dozen names each, their titles and ticks.
        QVERIFY2(words.size() < 600, qPrintable(QString::number(words.size())));
        // The band names read 50 and up, or kilohertz below 5.1: a number
        // below 50 and from 7.5 up is a value tick.
        double highestTick = 0;
        for (const PdfText::Word &word : words) {
            // A word that is no number reads as 0 and so never raises the highest tick.
            const double number = word.text.toDouble();
            if (number < 50)
                highestTick = qMax(highestTick, number);
        }
        QVERIFY2(highestTick >= 7.5, qPrintable(QString::number(highestTick)));
    }

    void sectionsFollowTheirSwitches()
    {
        Chain head = chain({header(1)});
        QVERIFY(head);
        // With every switch off, the report has only the first page and one run page.
        QCOMPARE(QuillonReportRun::writeReport(QuillonReportRun::only(pdf("bare"), {}), head.get()),
                 0);
        QStringList pages = PdfText::pages(pdf("bare"));
        QCOMPARE(pages.size(), 2);
        const QString bare = pages.join('\n');
        for (const char *line : {"Application: WBV", "Date: ", "Working hours [hh:mm]: 08:00",
                                 "Exposure components", "Event", "Exposure", "Configuration"})
            QVERIFY2(bare.contains(line), line);
        for (const char *absent :
             {"Company evaluated", "Evaluation results", "Calibration", "Sensor", "Limits",
              "Acceleration", "Dose", "Notes", "av[m", "A(8)["})
            QVERIFY2(!bare.contains(absent), absent);

        // These switches add their sections and nothing else: A(8) appears without aren.
        QCOMPARE(QuillonReportRun::writeReport(
                     QuillonReportRun::only(pdf("some"), {"ckbA8Final", "ckbAv", "ckbAxisVDV",
                                                          "ckbMTVVDetail", "ckbCalibration"}),
                     head.get()),
                 0);
        pages = PdfText::pages(pdf("some"));
        QVERIFY(pages.at(0).contains("Evaluation results"));
        QVERIFY(pages.at(0).contains("A(8) [m/s\u00b2]: "));
        QVERIFY(!pages.at(0).contains("aren [m/s"));
        QVERIFY(pages.at(0).contains("av[m/s\u00b2]"));
        QVERIFY(contains(pages.at(0), "VDVX \\[m/s"));
        QVERIFY(pages.at(0).contains("Calibration certificate: "));
        // The MTVV detail goes on the run page.
        QVERIFY(pages.at(1).contains("MTVV [m/s\u00b2]"));
    }

    void valuesWorkedOutByHand()
    {
        // One run worked by hand: am 0.30 on X, amrGlobal 0.50, 1 h, VDV and factor 1.00 on every
        // axis, exposed 02:00.
        Header run = header(1);
        run.amrGlobal = "0.50";
        run.axes[0].am = "0.30";
        run.axes[0].peak = "1.20";
        run.totalTime = "3600";
        for (auto &axis : run.axes) {
            axis.vdv = "1.00";
            axis.factor = "1.00";
        }
        Chain head = chain({run});
        QVERIFY(head);
        QuillonReportRun::setExposures(head.get(), {"02:00"});
        QCOMPARE(QuillonReportRun::writeReport(QuillonReportRun::everySection(pdf("values")),
                                               head.get()),
                 0);
        const QStringList pages = PdfText::pages(pdf("values"));
        const QString runPage = pages.at(1);
        // A(8) = sqrt(0.50^2 x 2 / 8) = 0.25 and A(8)X = sqrt(0.30^2 x 2 / 8) = 0.15; at 8 working
        // hours are and aren equal A(8).
        for (const char *pattern :
             {"A\\(8\\) \\[m/s\u00b2\\]: 0\\.25", "A\\(8\\)X \\[m/s\u00b2\\]: 0\\.15",
              "are \\[m/s\u00b2\\]: 0\\.25", "aren \\[m/s\u00b2\\]: 0\\.25", "X: 4\\.00",
              "VDVR \\[m/s.*\\]: 1\\.19"})
            QVERIFY2(contains(runPage, pattern), pattern);
        // Each axis's VDV over 02:00 of a 1 h run: 2^0.25; the three together 3^0.25 x that.
        QVERIFY(contains(pages.at(0), "are \\[m/s\u00b2\\]: 0\\.25"));
        // The components row holds event, exposure and amrGlobal, then two values of 0.25.
        QVERIFY(contains(pages.at(0), "\\n\\s*1\\s+02:00\\s+0\\.50\\s+0\\.25\\s+0\\.25"));

        // At 01:00 of the 1 h run each axis keeps VDV 1, so the three together give 3^0.25 = 1.32.
        QuillonReportRun::setExposures(head.get(), {"01:00"});
        QCOMPARE(
            QuillonReportRun::writeReport(QuillonReportRun::everySection(pdf("vdvr")), head.get()),
            0);
        QVERIFY(contains(PdfText::page(pdf("vdvr"), 2), "VDVR \\[m/s.*\\]: 1\\.32"));

        Header other = header(2);
        other.arep = "0.70";
        Chain two = chain({run, other});
        QVERIFY(two);
        // Only the second run uses its a_rep 0.70: sqrt((0.50^2 x 2 + 0.70^2 x 1.5) / 8) = 0.39.
        resultsOf(two->next())->setBArepEvaluation(true);
        QuillonReportRun::setExposures(two.get(), {"02:00", "01:30"});
        QCOMPARE(QuillonReportRun::writeReport(QuillonReportRun::only(pdf("day"), {"ckbAreFinal"}),
                                               two.get()),
                 0);
        QVERIFY(contains(PdfText::page(pdf("day"), 1), "are \\[m/s\u00b2\\]: 0\\.39"));
    }

    void commaLocale()
    {
        Header run = header(1);
        run.amrGlobal = "0.50";
        Chain head = chain({run});
        QVERIFY(head);
        QuillonReportRun::setExposures(head.get(), {"02:00"});
        // This locale writes decimals with a comma, so the same 0.25 must print as 0,25.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(
            QuillonReportRun::writeReport(QuillonReportRun::everySection(pdf("comma")), head.get()),
            0);
        const QString page = PdfText::page(pdf("comma"), 2);
        QVERIFY(contains(page, "are \\[m/s\u00b2\\]: 0,25"));
        QVERIFY(page.contains("1,75"));
        // No number with a point and two decimals may remain on the page.
        QVERIFY(!contains(page, "\\d\\.\\d\\d"));
    }

    void absentValuesPrintAsAbsent()
    {
        Header run = header(1);
        // Values left empty or "---" on purpose, each checked below to print as "---".
        run.axes[0].am = "";
        run.axes[0].arep = "";
        run.axes[1].peak = "";
        run.axes[2].vdv = "";
        run.axes[0].weighted[1].maximum = "---";
        run.duration = "";
        run.sampleTime = "";
        Chain head = chain({run, header(2)});
        QVERIFY(head);
        // The second run is given no exposure time: its exposure values
        // cannot be worked out.
        resultsOf(head.get())->refreshExposureComponent({{"exposureTime", "02:00"}});
        QCOMPARE(QuillonReportRun::writeReport(QuillonReportRun::everySection(pdf("absent")),
                                               head.get()),
                 0);
        const QStringList pages = PdfText::pages(pdf("absent"));
        // With one run lacking an exposure time, the day's are cannot be worked out.
        QVERIFY(pages.at(0).contains("are [m/s\u00b2]: ---"));
        // Run 2's row: no exposure, its amrGlobal 0.50, and no exposure values.
        QVERIFY(contains(pages.at(0), "\\n\\s*2\\s+---\\s+0\\.50\\s+---\\s+---"));
        const QString runPage = pages.at(1);
        QVERIFY(runPage.contains("Duration: ---"));
        QVERIFY(runPage.contains("Sample time [s]: ---"));
        QVERIFY(!runPage.contains("MTVV"));
        QVERIFY(contains(runPage, "A\\(8\\)X \\[m/s\u00b2\\]: ---"));
        QVERIFY(contains(runPage, "VDVZ \\[m/s.*\\]: ---"));
        // An absent value must never print as a zero, inf or nan.
        QVERIFY(!runPage.contains("0.00"));
        QVERIFY(!runPage.contains("inf") && !runPage.contains("nan"));
    }

    void pageTotalIsThePagesPrinted_data()
    {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("records");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<bool>("table");
        // A run's chart pages are pages of their own, counted like its page;
        // long chains leave them out, so that their reports stay quick to
        // draw in a sanitizer build.
        QTest::addColumn<bool>("charts");
        QTest::newRow("1000 samples over midnight")
            << 1 << 1000 << parseDeviceDateTime("24/05/17,23:50:00-12") << true << true;
        QTest::newRow("a chain of 40 runs") << 40 << 3 << start() << false << false;
        QTest::newRow("more runs than a page holds") << 70 << 1 << start() << false << false;
        QTest::newRow("40 runs with tables") << 40 << 3 << start() << true << false;
        QTest::newRow("a run without samples") << 1 << 0 << start() << true << true;
    }

    void pageTotalIsThePagesPrinted()
    {
        QFETCH(int, runs);
        QFETCH(int, records);
        QFETCH(QDateTime, from);
        QFETCH(bool, table);
        QFETCH(bool, charts);
        Chain head;
        QStringList times;
        for (int i = 1; i <= runs; ++i) {
            // Runs an hour apart, each exposed ten minutes.
            Experiment *run = QuillonReportRun::make(i, records, from.addSecs(3600 * (i - 1)),
                                                     SimulatedQuillonRuns::header(i, records));
            QVERIFY(run);
            if (head)
                head->append(run);
            else
                head.reset(run);
            times << "00:10";
        }
        QuillonReportRun::setExposures(head.get(), times);
        QJsonObject options = QuillonReportRun::everySection(pdf(QTest::currentDataTag()));
        options.insert("ckbTable", table);
        options.insert("ckbChart", charts);
        options.insert("ckbOctaves", charts);
        // A long note of 200 repetitions lengthens the first page's text.
        options.insert("obsText", QString("A note. ").repeated(200));
        QCOMPARE(QuillonReportRun::writeReport(options, head.get()), 0);
        const QStringList pages = PdfText::pages(pdf(QTest::currentDataTag()));
        QCOMPARE(pages.size(), PdfText::pageCount(pdf(QTest::currentDataTag())));
        QVERIFY2(PdfText::pageNumberFault(pages).isEmpty(),
                 qPrintable(PdfText::pageNumberFault(pages)));
        int runPages = 0;
        for (const QString &page : pages)
            runPages += page.contains("Configuration") ? 1 : 0;
        // Each run has exactly one page naming Configuration.
        QCOMPARE(runPages, runs);
        if (records == 1000)
            QVERIFY(pages.last().contains("1000"));
    }

    // A report of a chain keeps nothing for each run once its pages are
    // printed, nor the sample table of a run of a few samples from counting
    // its pages to printing them: a table's titles with their fonts take
    // some 10 KB, which a chain of hundreds of thousands of runs made
    // gigabytes.
    void chainReportKeepsNothingForEachRun()
    {
        QList<Header> headers;
        for (int i = 1; i <= 30; ++i)
            headers.append(header(i));
        Chain head = chain(headers, 3);
        QVERIFY(head);
        QJsonObject options = QuillonReportRun::everySection(pdf("kept"));
        options.insert("ckbChart", false);
        options.insert("ckbOctaves", false);
        CountingPrinter printer;
        printer.setProductName(QStringLiteral("QUILLON"));
        // The printer takes its options as JSON text and the chain before print; endPainting then
        // finishes the PDF.
        printer.setReportOptions(QString::fromUtf8(QJsonDocument(options).toJson()));
        printer.setExperiment(head.get());
        QCOMPARE(printer.print(), 0);
        QCOMPARE(printer.endPainting(), 0);
        // No sample table stays counted once the report is done.
        QCOMPARE(printer.keptTables, 0);
        // No sub/superscript object is left as a direct child of the printer.
        QCOMPARE(
            printer.findChildren<VfSubSuperScript *>(QString(), Qt::FindDirectChildrenOnly).size(),
            0);
        const QStringList pages = PdfText::pages(pdf("kept"));
        int tables = 0;
        for (const QString &page : pages)
            tables += page.contains("Event 30") ? 1 : 0;
        QCOMPARE(tables, 1);
    }

    void runWithoutResultsStillHasItsPage()
    {
        Chain head = chain({header(1)});
        QVERIFY(head);
        // A run of index 9 with no results, appended after run 1.
        auto *bare = new QuillonExperiment;
        bare->setIndex(9);
        head->append(bare);
        QCOMPARE(QuillonReportRun::writeReport(QuillonReportRun::everySection(pdf("bare run")),
                                               head.get()),
                 0);
        const QStringList pages = PdfText::pages(pdf("bare run"));
        QVERIFY2(PdfText::pageNumberFault(pages).isEmpty(),
                 qPrintable(PdfText::pageNumberFault(pages)));
        // Its run page, the one before last, names it Event: 2, its place in the chain, not its
        // index.
        const QString last = pages.at(pages.size() - 2);
        QVERIFY(last.contains("Event: 2"));
        QVERIFY(last.contains("Duration: ---"));
        // Its chart page is there, empty; it has no bands to chart.
        QVERIFY(pages.last().contains("Acceleration x Time"));
    }

    void throughCore()
    {
        Chain head = chain({header(1)});
        QVERIFY(head);
        Device device;
        device.setProductName("QUILLON");
        const QString file = m_dir.filePath("day.qln");
        QCOMPARE(VfFile::write(file, DataFileEnvelope::encode(DataFileEnvelope::document(
                                         "test", device.toJson(), {head->toJson()}))),
                 0);
        Core core;
        core.parseFile(file);
        QVERIFY(core.currentExperiment());
        QJsonObject options = QuillonReportRun::everySection(pdf("core"));
        // Through Core the report is written and then opened once in the viewer.
        QCOMPARE(core.generateReport(QString::fromUtf8(QJsonDocument(options).toJson())), 0);
        QCOMPARE(m_viewer->opened.size(), 1);
        QCOMPARE(m_viewer->opened.first(), QUrl::fromLocalFile(pdf("core")));
        options.insert("fileName", m_dir.filePath("no such folder/report.pdf"));
        // A folder that does not exist makes generateReport return -1 and open nothing.
        QCOMPARE(core.generateReport(QString::fromUtf8(QJsonDocument(options).toJson())), -1);
        QCOMPARE(m_viewer->opened.size(), 1);

        // A CSV file that cannot be written fails the report, and the message
        // names that file, not the PDF written before it.
        QVERIFY(QDir(m_dir.path()).mkpath("blocked.csv"));
        options.insert("fileName", m_dir.filePath("blocked.pdf"));
        QSignalSpy errors(&core, &Core::writeError);
        QCOMPARE(core.generateReport(QString::fromUtf8(QJsonDocument(options).toJson())), -1);
        QCOMPARE(errors.count(), 1);
        // writeError is emitted once, with the message as its first argument.
        const QString message = errors.first().first().toString();
        QVERIFY2(message.contains("blocked.csv"), qPrintable(message));
        QCOMPARE(m_viewer->opened.size(), 1);
    }

    void applicationTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // Only types 0 to 4 have a text; anything else, numeric or not, prints "---".
        QTest::newRow("0") << "0"
                           << "WBV";
        QTest::newRow("1") << "1"
                           << "HAV";
        QTest::newRow("2") << "2"
                           << "HAV";
        QTest::newRow("3") << "3"
                           << "8 kHz";
        QTest::newRow("4") << "4"
                           << "1 kHz";
        QTest::newRow("5") << "5"
                           << "---";
        QTest::newRow("empty") << ""
                               << "---";
        QTest::newRow("dashes") << "---"
                                << "---";
        QTest::newRow("text") << "x"
                              << "---";
    }

    void applicationTexts()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QCOMPARE(QuillonPrinter::applicationText(type), text);
    }
};

int main(int argc, char *argv[])
{
    // A zone far from the instrument's: its times must print as it recorded them.
    qputenv("TZ", "Asia/Tokyo");
    // main is written out instead of using QTEST_MAIN so that TZ is set before QApplication is
    // built.
    QApplication app(argc, argv);
    TestQuillonReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quillonreport.moc"
