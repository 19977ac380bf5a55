/*
 * Builds instrument runs into Experiments and prints them to PDF and CSV, through Core or straight
 * through Kestrum2Printer, then checks the output. PDF pages are read back as text through
 * PdfText, so sections, numbers, page counts and page numbering are checked by content; the CSV
 * file is compared byte by byte. All files go to one QTemporaryDir, and the ReportViewer records
 * which PDF a report opened. Slots that change the default locale, the TZ variable or the working
 * folder put them back, and cleanup sets the C locale again after each slot. The whole class is
 * skipped when the PDF text tools are missing.
 */
#include "Core.h"
#include "Device.h"
#include "Experiment.h"
#include "KestrumReportRun.h"
#include "PdfText.h"
#include "ReportViewer.h"
#include "SimulatedKestrumRuns.h"
#include "models/kestrum/Kestrum2Printer.h"
#include "models/kestrum/KestrumChart.h"

#include <QChart>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <memory>

namespace {

using Header = SimulatedKestrumRuns::Header;

// The same fixed start with a -3 h UTC offset as the instrument checks, so expected clock times
// begin at 08:30:00.
QDateTime start()
{
    return QDateTime(QDate(2021, 6, 15), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
}

// Report options are handed to Core and the printer as text, so this turns an options object into
// that form.
QString text(const QJsonObject &options)
{
    return KestrumReportRun::optionsText(options);
}

QString degrees(const char *unit)
{
    return QChar(0x00B0) + QString::fromLatin1(unit);
}

// A run of `records` samples every `seconds` from `from`.
std::unique_ptr<Experiment> makeRun(int records, const QDateTime &from = start(), int seconds = 60)
{
    Header header;
    header.sampleSeconds = seconds;
    return std::unique_ptr<Experiment>(KestrumReportRun::make(
        "KESTRUM 2", SimulatedKestrumRuns::makeKestrum2Run(7, records, from, header)));
}

// Drives the printer as Core does; the print result.
int writeReport(const QJsonObject &options, Experiment *run)
{
    // Returns the print result: 0 when the report was written, -1 when it was refused or could not
    // be written.
    return KestrumReportRun::print("KESTRUM 2", options, run);
}

} // namespace

// The "Kestrum 2 Report" and its CSV file, read back with poppler's tools and
// byte by byte.
class TestKestrum2Report : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Collects the URLs of opened reports, which downloadedAndOpenedRuns checks.
    std::unique_ptr<ReportViewer> m_viewer;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // The temporary folder must exist before any file path is built, and the C locale sets the
    // decimal point that most expected strings use.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PdfText::keepIfAsked(m_dir);
        QLocale::setDefault(QLocale::c());
        m_viewer = std::make_unique<ReportViewer>();
        // Skipping in initTestCase skips every slot, since all of them read the PDF back as text.
        if (!PdfText::toolsAvailable())
            QSKIP("poppler-utils are not installed");
    }

    // numbersAsWorkedOut and csvBytes switch to de_DE, so the C locale is restored even when they
    // fail.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Downloaded from the simulated instrument and opened from a ".ksm"
    // file, through Core as the pages do it.
    void downloadedAndOpenedRuns()
    {
        // One Core downloads the 40-sample run and saves it; the other opens the saved file, so
        // both routes print the same report.
        Core core;
        Core reader;
        QVERIFY(KestrumReportRun::downloadAndOpen(
            "KESTRUM 2", SimulatedKestrumRuns::makeKestrum2Run(3, 40, start()), path("saved"), core,
            reader));
        for (Core *source : {&core, &reader}) {
            m_viewer->opened.clear();
            const QString file = path(source == &core ? "downloaded" : "opened");
            QCOMPARE(
                source->generateReport(text(KestrumReportRun::everySection("KESTRUM 2", file))), 0);
            // Exactly one PDF is opened per report, and it is the one just written.
            QCOMPARE(m_viewer->opened, QList<QUrl>{QUrl::fromLocalFile(file + ".pdf")});
            const QStringList pages = PdfText::pages(file + ".pdf");
            QVERIFY2(PdfText::pageNumberFault(pages).isEmpty(),
                     qPrintable(PdfText::pageNumberFault(pages)));
            // The page count of the PDF must match the number of pages read as text.
            QCOMPARE(PdfText::pageCount(file + ".pdf"), pages.size());
            const QString first = pages.first();
            for (const QString &expected : {QString("Kestrum 2 Report @ KESTRUM 2 SN: SIM0001"),
                                            QString("Company evaluated: Acme Foundry"),
                                            QString("Site/Area: Casting hall"),
                                            QString("Valuation company: Hygiene Lab Ltd"),
                                            QString("Collected by: Carla Collector"),
                                            "Date: " + VfPrinter::dateText(QDate(2021, 6, 15)),
                                            QString("Experiment"),
                                            QString("Duration: 00:40:00"),
                                            QString("Pause time: 00:00:00"),
                                            QString("Start time: 08:30:00"),
                                            QString("Stop time: 09:10:00"),
                                            QString("Evaluation results"),
                                            "Dry temp [" + degrees("C") + "]",
                                            "WBGTi [" + degrees("C") + "]",
                                            QString("Calibration"),
                                            QString("Cal. cert.: CERT-0001"),
                                            QString("Chart"),
                                            QString("Temperature x Time"),
                                            QString("Notes"),
                                            QString("Furnace doors were open"),
                                            QString("Rita Reporter"),
                                            QString("ID: RG-4471")})
                QVERIFY2(first.contains(expected), qPrintable(expected));
            // The last table page holds sample 40, printed with three digits.
            QVERIFY(pages.last().contains("040"));
            QVERIFY(QFile::exists(file + ".csv"));
        }

        // A second report with the same options would replace both files;
        // one without the CSV only the PDF, one elsewhere nothing.
        QJsonObject again = KestrumReportRun::everySection("KESTRUM 2", path("downloaded"));
        // Lists the files a new report would replace: the PDF and CSV when both exist and CSV is
        // on.
        QCOMPARE(core.existingReportFiles(text(again)),
                 QStringList({path("downloaded") + ".pdf", path("downloaded") + ".csv"}));
        again.insert("ckbCsv", false);
        QCOMPARE(core.existingReportFiles(text(again)), QStringList({path("downloaded") + ".pdf"}));
        QCOMPARE(core.existingReportFiles(
                     text(KestrumReportRun::everySection("KESTRUM 2", path("elsewhere")))),
                 QStringList());

        // A CSV file that cannot be written fails the report, and the
        // message names that file, not the PDF written before it.
        QVERIFY(QDir(m_dir.path()).mkpath("blocked.csv"));
        QSignalSpy errors(&core, &Core::writeError);
        QCOMPARE(
            core.generateReport(text(KestrumReportRun::everySection("KESTRUM 2", path("blocked")))),
            -1);
        QCOMPARE(errors.count(), 1);
        const QString message = errors.first().first().toString();
        QVERIFY2(message.contains("blocked.csv"), qPrintable(message));
    }

    // Each row turns on only the listed switches and names text that must or must not appear on
    // the single page.
    void sectionsFollowTheirSwitches_data()
    {
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QStringList all{"Evaluation results", "Calibration", "Chart", "Notes",
                              "Dry temp",           "WBGTo [",     "Avg:",  "Company evaluated"};
        // With every switch off, only the experiment block and the date remain.
        QTest::newRow("all off") << QStringList() << QStringList{"Experiment", "Date: "} << all;
        QTest::newRow("extremes only")
            << QStringList{"ckbMaxMin"}
            << QStringList{"Evaluation results", "Dry temp", "Wet temp", "Globe temp", "Max:"}
            << QStringList{"WBGTo [", "Avg:"};
        QTest::newRow("means only")
            << QStringList{"ckbAvg"} << QStringList{"Evaluation results", "WBGTo [", "WBGTi ["}
            << QStringList{"Dry temp", "Max:"};
        // A chart needs both its own switch and at least one line switch; the table likewise needs
        // a column.
        QTest::newRow("chart without a line")
            << QStringList{"ckbChart"} << QStringList() << QStringList{"Chart"};
        QTest::newRow("line without the chart")
            << QStringList{"ckbWetTempChart"} << QStringList() << QStringList{"Chart"};
        QTest::newRow("table without a column")
            << QStringList{"ckbTable"} << QStringList{"1 of 1"} << QStringList{"Idx"};
        QTest::newRow("column without the table")
            << QStringList{"ckbWetTempTable"} << QStringList{"1 of 1"} << QStringList{"Idx"};
    }

    void sectionsFollowTheirSwitches()
    {
        QFETCH(QStringList, on);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        // 20 samples fit on one page, so "1 of 1" is expected whatever is switched on.
        std::unique_ptr<Experiment> run = makeRun(20);
        const QString file = path("switches");
        QCOMPARE(writeReport(KestrumReportRun::switchesOn(file, on), run.get()), 0);
        const QStringList pages = PdfText::pages(file + ".pdf");
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains("1 of 1"));
        for (const QString &expected : shown)
            QVERIFY2(pages.first().contains(expected), qPrintable(expected));
        for (const QString &absent : hidden)
            QVERIFY2(!pages.first().contains(absent), qPrintable(absent));
    }

    // The mean shows two decimals and a sample one, with the locale's decimal separator.
    void numbersAsWorkedOut_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("sample");
        QTest::newRow("C") << "C"
                           << "25.46"
                           << "25.5";
        QTest::newRow("de_DE") << "de_DE"
                               << "25,46"
                               << "25,5";
    }

    void numbersAsWorkedOut()
    {
        QFETCH(QString, locale);
        QFETCH(QString, mean);
        QFETCH(QString, sample);
        QLocale::setDefault(QLocale(locale));
        SimulatedInstrument::Run texts = SimulatedKestrumRuns::makeKestrum2Run(7, 1000, start());
        // The page-2 mean of 25.456 prints as 25.46; the page-3 maximum is dashed and prints as
        // "---".
        texts.pages[2] = SimulatedKestrumRuns::replaceField(texts.pages[2], 2, "25.456");
        texts.pages[3] = SimulatedKestrumRuns::replaceField(texts.pages[3], 2, "---");
        // The first sample's reading of 25.456 prints as 25.5 in the table; the second is dashed.
        texts.records[0] = SimulatedKestrumRuns::replaceField(texts.records[0], 5, "25.456");
        texts.records[1] = SimulatedKestrumRuns::replaceField(texts.records[1], 5, "---");
        std::unique_ptr<Experiment> run(KestrumReportRun::make("KESTRUM 2", texts));
        QVERIFY(run);
        const QString file = path("numbers-" + locale);
        QCOMPARE(writeReport(KestrumReportRun::switchesOn(
                                 file, {"ckbAvg", "ckbMaxMin", "ckbTable", "ckbWetTempTable"}),
                             run.get()),
                 0);
        const QStringList pages = PdfText::pages(file + ".pdf");
        QVERIFY(pages.first().contains("Avg: " + mean));
        QVERIFY(pages.first().contains("Max: ---"));
        const QString table = pages.mid(1).join('\n');
        QVERIFY(table.contains(
            QRegularExpression("001\\s+08:30:00\\s+" + QRegularExpression::escape(sample))));
        QVERIFY(table.contains(QRegularExpression("002\\s+08:31:00\\s+---")));
        // Sample 1000 is 999 minutes after 08:30, that is 01:09:00 on the next day, and its index
        // is wider than three digits.
        QVERIFY(table.contains(QRegularExpression("\\b1000\\s+01:09:00")));
        QVERIFY2(PdfText::pageNumberFault(pages).isEmpty(),
                 qPrintable(PdfText::pageNumberFault(pages)));
    }

    // Rows vary the length of the table, whether it crosses midnight, and notes long enough to
    // move to page 2.
    void pageCounts_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QString>("notes");
        QTest::newRow("301 samples of one day") << 301 << start() << "Doors open.";
        // Starting at 23:50, the 301 samples run 300 minutes into the next day.
        QTest::newRow("past midnight")
            << 301 << start().addSecs(15 * 3600 + 20 * 60) << "Doors open.";
        QTest::newRow("a day of samples") << 1440 << start() << "Doors open.";
        // The notes no longer fit under the chart: they start page 2.
        QTest::newRow("long notes") << 3 << start() << QString("A long remark. ").repeated(400);
    }

    void pageCounts()
    {
        QFETCH(int, records);
        QFETCH(QDateTime, from);
        QFETCH(QString, notes);
        // Printed straight through Kestrum2Printer so its own pageCount can be set against the
        // PDF.
        std::unique_ptr<Experiment> run = makeRun(records, from);
        QJsonObject options = KestrumReportRun::everySection("KESTRUM 2", path("pages"));
        options.insert("ckbCsv", false);
        options.insert("obsText", notes);
        Kestrum2Printer printer;
        printer.setProductName("KESTRUM 2");
        printer.setReportOptions(text(options));
        printer.setExperiment(run.get());
        // print paints the pages and endPainting finishes the file; both must return 0 before the
        // PDF is read.
        QCOMPARE(printer.print(), 0);
        QCOMPARE(printer.endPainting(), 0);
        const QString file = path("pages.pdf");
        const QStringList pages = PdfText::pages(file);
        QCOMPARE(PdfText::pageCount(file), printer.pageCount());
        QCOMPARE(pages.size(), printer.pageCount());
        QVERIFY2(PdfText::pageNumberFault(pages).isEmpty(),
                 qPrintable(PdfText::pageNumberFault(pages)));
        // Every sample is in the table once.
        const QString table = pages.mid(1).join('\n');
        // The last index is zero-padded to at least three digits and followed by a space, so 301
        // shows as "301 " and 1440 as "1440 ".
        QVERIFY(table.contains(QStringLiteral("%1 ").arg(records, 3, 10, QChar('0'))));
        // When the last sample falls on a later day than the first, the table must print the next
        // day's date.
        if (from.date() != from.addSecs(60 * (records - 1)).date())
            QVERIFY(table.contains(VfPrinter::dateText(from.date().addDays(1))));
        // 400 copies of a 15-character remark move the notes and the signature to page 2.
        if (notes.size() > 100) {
            QVERIFY(!pages.at(0).contains("Notes"));
            QVERIFY(pages.at(1).contains("Notes"));
            QVERIFY(pages.at(1).contains("Rita Reporter"));
        }
    }

    // Globe values 18.3 and 31.7 give an axis of 10 to 40; flat 25.0 gives 24 to 26; dashed values
    // are skipped; nothing to plot gives 0 to 40.
    void chartAxis_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("18.3 to 31.7") << QStringList{"18.3", "25.0", "31.7"} << 10.0 << 40.0;
        QTest::newRow("all 25.0") << QStringList{"25.0", "25.0"} << 24.0 << 26.0;
        QTest::newRow("a dashed sample") << QStringList{"18.3", "---", "31.7"} << 10.0 << 40.0;
        QTest::newRow("nothing to plot") << QStringList{"---", ""} << 0.0 << 40.0;
    }

    void chartAxis()
    {
        QFETCH(QStringList, values);
        QFETCH(double, low);
        QFETCH(double, high);
        QList<KestrumReading> readings;
        for (int i = 0; i < values.size(); ++i) {
            KestrumReading reading;
            reading.time = start().addSecs(60 * i);
            reading.values[KestrumReading::Globe] = values.at(i);
            // A line switched off does not widen the axis.
            reading.values[KestrumReading::Wet] = "-100";
            readings.append(reading);
        }
        KestrumChart::Shown shown{};
        shown[KestrumReading::Globe] = true;
        // Only the globe line is shown, so the chart has one series and the wet value of -100 must
        // not pull the axis down.
        std::unique_ptr<QtCharts::QChart> chart(
            KestrumChart::temperatureChart(readings, shown, degrees("C"), 500, 300));
        auto *axis = qobject_cast<QtCharts::QValueAxis *>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->min(), low);
        QCOMPARE(axis->max(), high);
        QCOMPARE(chart->series().size(), 1);
    }

    // The same clock text is expected under any TZ; only de_DE changes the decimal separator to a
    // comma.
    void csvBytes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("sample");
        const QByteArray line = "\"08:31:00\";\"25.1\";\"30.4\";\"33.0\";\"27.2\";\"27.9\"\r\n";
        QTest::newRow("UTC") << "C" << QByteArray("UTC") << line;
        QTest::newRow("Tokyo") << "C" << QByteArray("Asia/Tokyo") << line;
        QTest::newRow("de_DE") << "de_DE" << QByteArray("Europe/Berlin")
                               << QByteArray("\"08:31:00\";\"25,1\";\"30,4\";\"33,0\";\"27,2\";"
                                             "\"27,9\"\r\n");
    }

    void csvBytes()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, sample);
        // TZ is saved and restored before any QCOMPARE, since a failing compare returns early and
        // would leave the zone changed.
        const QByteArray savedZone = qgetenv("TZ");
        qputenv("TZ", zone);
        QLocale::setDefault(QLocale(locale));
        SimulatedInstrument::Run texts = SimulatedKestrumRuns::makeKestrum2Run(7, 3, start());
        // The second sample's five readings are written in record order as the quoted Wet, Dry,
        // Globe, WBGTi and WBGTo cells.
        texts.records[1] = "7,2,0,\"21/06/15,08:31:00-12\",25.1,30.4,33.0,27.2,27.9";
        // The third sample carries a dash, an empty field and a field with a doubled quote.
        texts.records[2] = "7,3,0,\"21/06/15,08:32:00-12\",---,,\"a\"\"b\",27.2,27.9";
        std::unique_ptr<Experiment> run(KestrumReportRun::make("KESTRUM 2", texts));
        // A zone such as Asia/Tokyo contains a slash, which becomes a dash so the name stays one
        // file.
        const QString file = path("csv-" + locale + zone.replace('/', '-'));
        QCOMPARE(writeReport(KestrumReportRun::switchesOn(file + ".pdf", {"ckbCsv"}), run.get()),
                 0);
        QFile csv(file + ".csv");
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        if (savedZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
        // A header, three samples and the empty text after the final line break make five parts.
        QCOMPARE(lines.size(), 5);
        // Cells are quoted and separated by semicolons, the header ends with a semicolon, and each
        // line ends in CR LF.
        QCOMPARE(lines.at(0) + '\n', QByteArray("\"Time\";\"Wet temp [\xb0"
                                                "C]\";\"Dry temp [\xb0"
                                                "C]\";\"Globe temp [\xb0"
                                                "C]\";\"WBGTi [\xb0"
                                                "C]\";\"WBGTo [\xb0"
                                                "C]\";\r\n"));
        QCOMPARE(lines.at(2) + '\n', sample);
        // Readings that are no number, and a quote doubled inside its cell.
        QVERIFY(lines.at(3).startsWith("\"08:32:00\";\"---\";\"---\";\"---\";"));
        QCOMPARE(lines.at(4), QByteArray());
    }

    // The CSV takes the PDF's name with a trailing .pdf in any case replaced, or added when
    // absent; a folder named a.pdf is left alone.
    void csvNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("csv");
        QTest::newRow("run7.pdf") << "data/run7.pdf"
                                  << "data/run7.csv";
        QTest::newRow("run7") << "data/run7"
                              << "data/run7.csv";
        QTest::newRow("run7.PDF") << "data/run7.PDF"
                                  << "data/run7.csv";
        QTest::newRow("folder a.pdf") << "a.pdf/run7.pdf"
                                      << "a.pdf/run7.csv";
    }

    void csvNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, csv);
        QVERIFY(QDir(m_dir.path()).mkpath(QFileInfo(path(fileName)).path()));
        std::unique_ptr<Experiment> run = makeRun(2);
        QCOMPARE(writeReport(KestrumReportRun::switchesOn(path(fileName), {"ckbCsv"}), run.get()),
                 0);
        QVERIFY2(QFile::exists(path(csv)), qPrintable(csv));
    }

    // With CSV off, a CSV file already there keeps its bytes.
    void csvLeftAloneOrReported()
    {
        std::unique_ptr<Experiment> run = makeRun(2);
        const QString kept = path("kept.csv");
        QFile existing(kept);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("earlier export\r\n");
        existing.close();
        QCOMPARE(writeReport(KestrumReportRun::switchesOn(path("kept"), {}), run.get()), 0);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("earlier export\r\n"));

        // A folder where the CSV file should go cannot be replaced by it, and
        // the PDF it belongs to is not written either: the print fails before
        // any page is painted.
        QVERIFY(QDir(m_dir.path()).mkpath("blocked.csv"));
        // The failure comes before any page is painted, so no PDF is left behind either.
        QCOMPARE(writeReport(KestrumReportRun::switchesOn(path("blocked"), {"ckbCsv"}), run.get()),
                 -1);
        QVERIFY(!QFile::exists(path("blocked.pdf")));
    }

    // Each row must be refused: JSON that is not an object, text that is not JSON, a missing or
    // empty file name, or a folder that does not exist.
    void refusedOptionsAndUnwritablePdf_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("array") << QString("[{\"fileName\": \"x\"}]");
        QTest::newRow("not JSON") << QString("fileName");
        QTest::newRow("no file name") << QString("{\"ckbCsv\": true}");
        QTest::newRow("empty file name") << QString("{\"fileName\": \"\", \"ckbCsv\": true}");
        QTest::newRow("folder missing")
            << QString("{\"fileName\": \"/nonexistent-dir/sub/report\", \"ckbCsv\": true}");
    }

    void refusedOptionsAndUnwritablePdf()
    {
        QFETCH(QString, options);
        std::unique_ptr<Experiment> run = makeRun(2);
        // A working folder of its own, which no other test writes to.
        QTemporaryDir here;
        const QString savedCurrent = QDir::currentPath();
        QDir::setCurrent(here.path());
        Kestrum2Printer printer;
        printer.setReportOptions(options);
        printer.setExperiment(run.get());
        // endPainting runs only after a print that returned 0; a refused print counts as -1.
        const int result = printer.print() == 0 ? printer.endPainting() : -1;
        // The working folder is restored before the compare, which would otherwise return early
        // and leave it changed.
        QDir::setCurrent(savedCurrent);
        QCOMPARE(result, -1);
        QVERIFY(QDir(here.path()).isEmpty());
    }
};

QTEST_MAIN(TestKestrum2Report)
#include "tst_kestrum2report.moc"
