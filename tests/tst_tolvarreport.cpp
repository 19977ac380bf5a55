/*
 * Prints simulated TOLVAR pump runs to PDF and checks the output through its extracted text, its
 * page count and its embedded images. Runs come from TolvarReportRun or, in one test, from a
 * SimulatedInstrument read through Core. The local helpers build a printer from PrinterFactory,
 * hand it the product name, serial, JSON options and run, then print. The tests check layout,
 * units, flow marks, status lines, picture cells and chart axes, and compare their expectations
 * with the PDF text. Text checks need pdftotext and pdfinfo, and image counts need pdfimages.
 */
#include "Core.h"
#include "Device.h"
#include "Experiment.h"
#include "Interface.h"
#include "PdfText.h"
#include "PrinterFactory.h"
#include "ReportViewer.h"
#include "ReportWords.h"
#include "RunChain.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"
#include "TestWait.h"
#include "TolvarReportRun.h"
#include "VfPrinter.h"
#include "models/tolvar/Tolvar4Printer.h"
#include "models/tolvar/Tolvar4Results.h"
#include "models/tolvar/TolvarLog.h"
#include "models/tolvar/TolvarPrinter.h"
#include "models/tolvar/TolvarReportCharts.h"
#include "models/tolvar/TolvarResults.h"

#include <QChart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>
#include <memory>

using Model = SimulatedTolvarRuns::Model;
// Registers Model with the meta-type system so that addColumn and QFETCH can carry it in the
// data-driven tests.
Q_DECLARE_METATYPE(SimulatedTolvarRuns::Model)

namespace {

// Fixed start at 08:00 with a -3 h offset; every expected clock time (08:00:00, 08:10:00,
// 18:04:00) follows from this instant, shown in the run's own offset.
QDateTime start()
{
    return QDateTime(QDate(2024, 5, 17), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
}

// The printer and Core take their options as JSON text, so option objects are serialised compactly
// before being passed on.
QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// One name serves both to pick the printer class from PrinterFactory and to install the simulated
// model; any model other than Tolvar4 maps to the 3 PLUS name.
QByteArray productName(Model model)
{
    return model == Model::Tolvar4 ? "TOLVAR 4" : "TOLVAR 3 PLUS";
}

// Prints `run` with `options`; the printer's result, and its page total.
int print(Model model, Experiment *run, const QJsonObject &options, int *pageTotal = nullptr)
{
    // The unique_ptr deletes the printer on every return path, including the early one when print
    // fails.
    std::unique_ptr<VfPrinter> printer(PrinterFactory::create(productName(model)));
    printer->setProductName(productName(model));
    printer->setSn("SN-7");
    printer->setReportOptions(text(options));
    printer->setExperiment(run);
    // pageCount is read right after print, before endPainting, so the caller gets the total the
    // printer laid out.
    const int result = printer->print();
    if (pageTotal)
        *pageTotal = printer->pageCount();
    // A nonzero print result is returned as is and painting is not ended; on success the
    // endPainting result becomes the helper's result.
    return result == 0 ? printer->endPainting() : result;
}

// Every page of `file` ends its footer with "k of N", N the file's page count.
bool footersCountThePages(const QString &file, QString *failure)
{
    // For a 3-page file the loop looks for "1 of 3", "2 of 3" and "3 of 3" on pages 1 to 3 in
    // turn.
    const QStringList pages = PdfText::pages(file);
    for (int k = 1; k <= pages.size(); ++k) {
        const QString footer = QStringLiteral("%1 of %2").arg(k).arg(pages.size());
        if (!pages.at(k - 1).contains(footer)) {
            *failure = QStringLiteral("page %1 lacks \"%2\"").arg(k).arg(footer);
            return false;
        }
    }
    // An empty page list skips the loop, so it must be rejected here or a PDF with no pages would
    // pass.
    return !pages.isEmpty();
}

// The images a PDF holds, as pdfimages lists them.
int imageCount(const QString &file)
{
    // Returns -1 when pdfimages does not finish, which never equals an expected count of 0 or
    // more.
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    if (!TestWait::programFinished(process))
        return -1;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    int images = 0;
    // Each listing row that begins with two numbers and the word "image" adds one, because the
    // match result converts to 0 or 1; header and separator lines do not match.
    for (const QByteArray &line : lines)
        images +=
            QRegularExpression("^\\s*\\d+\\s+\\d+\\s+image\\b").match(QString(line)).hasMatch();
    return images;
}

TolvarResults *resultsOf(Experiment *run)
{
    // The cast gives null when the results are not TolvarResults; callers dereference the result
    // without a check.
    return qobject_cast<TolvarResults *>(run->results());
}

QList<TolvarLog *> samplesOf(Experiment *run)
{
    QList<TolvarLog *> samples;
    // A log that is not a TolvarLog is still appended, as a null entry, so indexes stay aligned
    // with run->logs().
    for (Log *log : run->logs())
        samples.append(qobject_cast<TolvarLog *>(log));
    return samples;
}

} // namespace

// The pump reports through their PDF text: blocks, units, flow marks, page
// totals, pictures and charts.
class TestTolvarReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skips the whole suite, not one test, when the text tools are missing.
        if (!PdfText::toolsAvailable())
            QSKIP("pdftotext and pdfinfo are needed");
    }

    void downloadedAndReopenedRunsPrintTheSame_data()
    {
        QTest::addColumn<Model>("model");
        // Each model runs once; the file extension and the status line differ between them.
        QTest::newRow("TOLVAR 3 PLUS") << Model::Tolvar3Plus;
        QTest::newRow("TOLVAR 4") << Model::Tolvar4;
    }

    void downloadedAndReopenedRunsPrintTheSame()
    {
        QFETCH(Model, model);
        QTemporaryDir dir;
        SimulatedInstrument pump;
        // The pump holds one run of 600 samples starting at start().
        QVERIFY(installSimulatedModel(pump, productName(model)));
        addSimulatedRun(pump, 1, 600, start());
        // Must be set before Core looks for devices so that the simulated pump's port is found; it
        // is removed again once both reports exist.
        qputenv("VALTRIX_EXTRA_PORTS", pump.portPath().toLocal8Bit());
        // The viewer records every URL handed to it, which is checked once both reports are
        // written.
        ReportViewer viewer;

        QStringList files;
        {
            // Each Core lives in its own scope, so the first is destroyed before the saved run is
            // opened by the second.
            Core core;
            core.findDevices();
            QCOMPARE(core.createDevice(0), 0);
            QCOMPARE(core.findExperiments(), 0);
            // Picks the first run found on the pump.
            QCOMPARE(core.createExperiment("[0]"), 0);
            files.append(dir.filePath("downloaded run"));
            QCOMPARE(core.generateReport(text(TolvarReportRun::everySection(files.last()))), 0);
            // Saved under a bare name; the model adds the extension that the second Core opens
            // below.
            QCOMPARE(core.saveExperimentToFile(dir.filePath("run")), 0);
        }
        {
            Core core;
            // A TOLVAR 4 run is saved as .tl4, a TOLVAR 3 PLUS run as .tlv.
            core.parseFile(dir.filePath(model == Model::Tolvar4 ? "run.tl4" : "run.tlv"));
            QVERIFY(core.currentExperiment());
            files.append(dir.filePath("reopened run"));
            QCOMPARE(core.generateReport(text(TolvarReportRun::everySection(files.last()))), 0);
        }
        qunsetenv("VALTRIX_EXTRA_PORTS");
        // The viewer gets the files written, with their extension.
        QCOMPARE(viewer.opened, (QList<QUrl>{QUrl::fromLocalFile(files.at(0) + ".pdf"),
                                             QUrl::fromLocalFile(files.at(1) + ".pdf")}));
        const QStringList downloaded = PdfText::pages(files.at(0) + ".pdf");
        // The reopened run must print the same text, page by page, as the downloaded one.
        QCOMPARE(PdfText::pages(files.at(1) + ".pdf"), downloaded);
        QString failure;
        QVERIFY2(footersCountThePages(files.at(0) + ".pdf", &failure), qPrintable(failure));
        // Page 1, the chart page and table pages for 600 samples.
        QVERIFY(downloaded.size() >= 4);

        // simplified() joins the extracted lines with single spaces, so each expected phrase can
        // be matched despite the layout.
        const QString first = downloaded.first().simplified();
        const QString title = model == Model::Tolvar4 ? "TOLVAR 4 Report @ TOLVAR 4 SN: SIM0001"
                                                      : "TOLVAR 3 PLUS Report @ TOLVAR 3 PLUS SN: "
                                                        "SIM0001";
        const QStringList expected{
            title,
            "Company evaluated: Acme Foundry",
            "Valuation company: Hygiene Lab",
            "Site/Area: Casting hall",
            "Collected by: Rui Costa",
            "Employee: Ana Lima",
            "Position: Moulder",
            "Activity: Sand casting",
            "Experiment",
            "Date: " + VfPrinter::dateText(start().date()),
            // 600 samples a minute apart, the pause and the last minute.
            "Duration: 10:05:00",
            "Pause time: 00:05:00",
            "Start time: 08:00:00",
            "Stop time: 18:04:00",
            "Experiment results",
            "Sampler type",
            "CASSETTE 37MM",
            "Flow [L/min]",
            "Max: 2.12",
            "Min: 1.88",
            "Backpressure [kPa]",
            "Volume [L]",
            "Calibration",
            "Field calibration",
            "Pre check [L/min]: 2.01 (" + VfPrinter::dateText(start().date()) + " 07:50)",
            "Laboratory calibration",
            "Pump: CERT-0001 " + VfPrinter::dateText(QDate(2021, 10, 29)),
            "Flow meter: FM-0042 01/02/2024",
            "Notes",
            "Sampling during the morning shift.",
            "Eva Marques",
            "ID: RS-778",
        };
        for (const QString &line : expected)
            QVERIFY2(first.contains(line), qPrintable(line));
        // Only the TOLVAR 4 report shows this status line for the simulated run.
        QCOMPARE(first.contains("Status: Deviate more than 5%"), model == Model::Tolvar4);
        QVERIFY(downloaded.at(1).contains("Flow x Time"));
        // The time axis starts at the instrument's own 08:00, whatever this
        // computer's zone.
        QVERIFY(downloaded.at(1).contains(QRegularExpression("\\s08:00:00\\s")));
        QVERIFY(downloaded.at(1).contains("Backpressure x Time"));
        // The table: the flow mark, the instrument's own times.
        const QString table = downloaded.at(2);
        QVERIFY(table.contains("Idx"));
        // Row 001 carries no mark, while rows 011 and 013 are marked "*" with 2.12 and 1.88, the
        // Max and Min shown on page 1.
        QVERIFY(table.contains(QRegularExpression("001\\s+08:00:00\\s+2\\.02\\s+2\\.3\\s+2\\.0")));
        QVERIFY(table.contains(QRegularExpression("011\\s+\\*\\s+08:10:00\\s+2\\.12\\s+")));
        QVERIFY(table.contains(QRegularExpression("013\\s+\\*\\s+08:12:00\\s+1\\.88\\s+")));
    }

    void pageTotals_data()
    {
        QTest::addColumn<bool>("flowChart");
        QTest::addColumn<bool>("pressureChart");
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("pages");
        // A page total of 0 means "more than three pages", used where a 700-row table spreads over
        // several pages.
        QTest::newRow("first page only") << false << false << false << 0 << 1;
        QTest::newRow("flow chart") << true << false << false << 0 << 2;
        QTest::newRow("backpressure chart") << false << true << false << 0 << 2;
        QTest::newRow("table without charts") << false << false << true << 0 << 0;
        QTest::newRow("everything") << true << true << true << 3 << 0;
        QTest::newRow("pictures and charts") << true << true << false << 3 << 2;
    }

    void pageTotals()
    {
        QFETCH(bool, flowChart);
        QFETCH(bool, pressureChart);
        QFETCH(bool, table);
        QFETCH(int, pictures);
        QFETCH(int, pages);
        QTemporaryDir dir;
        // 700 samples, enough for the table to need more than one page.
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar4, 700, start()));
        QVERIFY(run);
        // One small image is saved once and listed again as a file URL for each picture wanted.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(dir.filePath("picture.png")));
        QJsonArray list;
        for (int i = 0; i < pictures; ++i)
            list.append(QUrl::fromLocalFile(dir.filePath("picture.png")).toString());
        const QString file = dir.filePath("report.pdf");
        const QJsonObject options{{"fileName", file},
                                  {"ckbChartFlow", flowChart},
                                  {"ckbChartBackPressure", pressureChart},
                                  {"ckbTable", table},
                                  {"listPictures", list}};
        int total = 0;
        QCOMPARE(print(Model::Tolvar4, run.get(), options, &total), 0);
        // pdfinfo's count of the written file must agree with the printer's own total.
        QCOMPARE(PdfText::pageCount(file), total);
        if (pages > 0)
            QCOMPARE(total, pages);
        else
            QVERIFY(total > 3);
        QString failure;
        QVERIFY2(footersCountThePages(file, &failure), qPrintable(failure));
        const QStringList texts = PdfText::pages(file);
        // 1 % total picks page 2 when there is more than one page and page 1 when the report has a
        // single page, so the index stays in range; "Charts" must appear there exactly when a
        // chart was asked for.
        QCOMPARE(texts.at(1 % total).contains("Charts"), flowChart || pressureChart);
        // The expected image count equals the pictures listed, so chart pages must add no raster
        // images.
        QCOMPARE(imageCount(file), pictures);
    }

    void pressureUnits_data()
    {
        QTest::addColumn<bool>("kPa");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("value");
        QTest::newRow("kPa") << true << "Backpressure [kPa]"
                             << "2.5";
        // 2.5 kPa is about 10.04 inH2O (2.5 × 4.0146), which shows as 10.0 with one decimal.
        QTest::newRow("inH2O") << false << "Backpressure [inH2O]"
                               << "10.0";
    }

    void pressureUnits()
    {
        QFETCH(bool, kPa);
        QFETCH(QString, unit);
        QFETCH(QString, value);
        QTemporaryDir dir;
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar3Plus, 5, start()));
        QVERIFY(run);
        for (TolvarLog *sample : samplesOf(run.get()))
            sample->setBackPressure(2.5);
        run->toJson();
        const QString file = dir.filePath("report.pdf");
        QCOMPARE(print(Model::Tolvar3Plus, run.get(),
                       {{"fileName", file}, {"rdkPa", kPa}, {"ckbTable", true}}),
                 0);
        const QStringList pages = PdfText::pages(file);
        // Five rows fit on one table page after the first page.
        QCOMPARE(pages.size(), 2);
        const QString results = pages.at(0).simplified();
        QVERIFY(results.contains(unit));
        for (const char *statistic : {"Max: ", "Min: ", "Average: "})
            QVERIFY2(results.contains(statistic + value), statistic);
        QVERIFY(pages.at(1).simplified().contains(kPa ? "Backpressure [kPa]" : unit));
        // Row 001 shows the converted backpressure right after its flow of 2.02.
        QVERIFY(pages.at(1).contains(QRegularExpression("001\\s+08:00:00\\s+2\\.02\\s+" +
                                                        QRegularExpression::escape(value))));
    }

    void flowMarks_data()
    {
        QTest::addColumn<double>("flowSet");
        QTest::addColumn<double>("flow");
        QTest::addColumn<QString>("mark");
        // The marks test a band of ±5 % around the set point: 2.0 gives limits 1.90 and 2.10, so
        // 2.11 and 1.89 fall outside.
        QTest::newRow("on the upper limit") << 2.0 << 2.10 << " ";
        QTest::newRow("beyond the upper limit") << 2.0 << 2.11 << "*";
        QTest::newRow("on the lower limit") << 2.0 << 1.90 << " ";
        QTest::newRow("beyond the lower limit") << 2.0 << 1.89 << "*";
        // 1.70 × 1.05 = 1.785 and 1.70 × 0.95 = 1.615 land exactly on the limits, where rounding
        // could tip the result; both must stay unmarked.
        QTest::newRow("on the limit of 1.70") << 1.70 << 1.785 << " ";
        QTest::newRow("on the lower limit of 1.70") << 1.70 << 1.615 << " ";
        // A missing flow or a missing set point never produces a mark.
        QTest::newRow("flow left empty") << 2.0 << qQNaN() << " ";
        QTest::newRow("no set-point") << qQNaN() << 9.0 << " ";
    }

    void flowMarks()
    {
        QFETCH(double, flowSet);
        QFETCH(double, flow);
        QFETCH(QString, mark);
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar3Plus, 1, start()));
        QVERIFY(run);
        resultsOf(run.get())->setFlowSet(flowSet);
        samplesOf(run.get()).first()->setFlow(flow);
        TolvarPrinter printer;
        // tableRow builds the table rows directly, without writing a PDF.
        const QList<VfTableRow> rows = printer.tableRow(run.get());
        QCOMPARE(rows.size(), 1);
        // Cell 1 holds the mark and cell 3 the flow, formatted with the current locale to two
        // decimals, or "---" when the flow is NaN.
        QCOMPARE(rows.first().cell(1), mark);
        QCOMPARE(rows.first().cell(3),
                 qIsNaN(flow) ? QString("---") : QLocale().toString(flow, 'f', 2));
    }

    void emptyValuesAndLongRunsPrint()
    {
        QTemporaryDir dir;
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar3Plus, 3, start()));
        QVERIFY(run);
        for (TolvarLog *sample : samplesOf(run.get()))
            sample->setFlow(qQNaN());
        run->toJson();
        // 360000 s is 100 h, so the duration must read 100:00:00 rather than wrap at 99 or 24
        // hours.
        resultsOf(run.get())->setDuration("360000");
        resultsOf(run.get())->setFlowVolume(qQNaN());
        const QString file = dir.filePath("report.pdf");
        QCOMPARE(print(Model::Tolvar3Plus, run.get(),
                       {{"fileName", file}, {"ckbTable", true}, {"ckbChartFlow", true}}),
                 0);
        const QStringList pages = PdfText::pages(file);
        // First page, flow chart page and table page.
        QCOMPARE(pages.size(), 3);
        const QString first = pages.at(0).simplified();
        QVERIFY(first.contains("Duration: 100:00:00"));
        // The flow Max prints "---" and is followed by the next column's Max, so the dash belongs
        // to the flow column.
        QVERIFY(first.contains("Max: --- Max: "));
        QVERIFY(first.contains("Average: --- Average: "));
        QVERIFY(first.contains("Total: ---"));
        QVERIFY(pages.at(2).contains(QRegularExpression("001\\s+08:00:00\\s+---")));
    }

    // The blocks' column heads are set in the text font, as plain lines that
    // carry the same words show; the columns of "Experiment results" and of
    // the identification stand an inset further apart than their width, those
    // of "Experiment" and "Calibration" at half the text area.
    void blockColumnsAndFaces()
    {
        QTemporaryDir dir;
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar3Plus, 3, start()));
        QVERIFY(run);
        QJsonObject options = TolvarReportRun::everySection(dir.filePath("report.pdf"));
        // The company and site names repeat head words, so occurrence 0 of each word lies in the
        // identification text and occurrence 1 in a block head.
        options.insert("cmpnyName", "Sampler Flow Backpressure Volume");
        options.insert("siteName", "Field Laboratory");
        ReportWords page;
        std::unique_ptr<VfPrinter> printer(PrinterFactory::create("TOLVAR 3 PLUS"));
        QVERIFY(page.print(printer.get(), options, run.get()));

        // Heads and the identification's words alike, in the same face.
        for (const QString &head :
             {"Sampler", "Flow", "Backpressure", "Volume", "Field", "Laboratory"}) {
            const QRectF plain = page.word(head, 0).box;
            const QRectF inHead = page.word(head, 1).box;
            // The head occurrence must lie lower on the page than the plain one, and equal widths
            // within 0.05 show the same face and size.
            QVERIFY2(plain.width() > 0 && inHead.top() > plain.top(), qPrintable(head));
            QVERIFY2(qAbs(inHead.width() - plain.width()) < 0.05,
                     qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(head)
                                    .arg(inHead.width())
                                    .arg(plain.width())));
        }
        // Offsets from a block's first column.
        const auto offset = [&](const QString &from, const QString &to, int occurrence) {
            return page.word(to, occurrence).box.left() - page.word(from, occurrence).box.left();
        };
        const int width = page.windowWidth();
        const int inset = 3;
        // For a width of 700: (700 − 6) / 4 = 173 with integer division, plus the inset gives a
        // column step of 176.
        const int step = (width - 2 * inset) / 4 + inset;
        QVERIFY(qAbs(offset("Sampler", "Flow", 1) - step) < 0.5);
        QVERIFY(qAbs(offset("Sampler", "Backpressure", 1) - 2 * step) < 0.5);
        QVERIFY(qAbs(offset("Sampler", "Volume", 1) - 3 * step) < 0.5);
        // The identification's second column starts half the full window width after its first.
        QVERIFY(qAbs(offset("Company", "Valuation", 0) - width / 2) < 0.5);
        // For a width of 700 this gives (700 − 6) / 2 = 347.
        const int half = (width - 2 * inset) / 2;
        QVERIFY(qAbs(offset("Duration:", "Pause", 0) - half) < 0.5);
        // Occurrence 1 of "Field" and "Laboratory" are the Calibration block's two heads.
        QVERIFY(qAbs(offset("Field", "Laboratory", 1) - half) < 0.5);
    }

    // A pump report prints the head run of its chain alone, so its table
    // needs no name.
    void tableOfAChainsHeadIsNotNamed()
    {
        QTemporaryDir dir;
        // The chain starts from one run, and a second run a day later is appended to it.
        RunChain chain(TolvarReportRun::make(Model::Tolvar3Plus, 30, start()));
        QVERIFY(chain);
        Experiment *second = TolvarReportRun::make(Model::Tolvar3Plus, 30, start().addDays(1));
        QVERIFY(second);
        chain->append(second);
        const QString file = dir.filePath("report.pdf");
        QCOMPARE(print(Model::Tolvar3Plus, chain.get(), {{"fileName", file}, {"ckbTable", true}}),
                 0);
        const QStringList pages = PdfText::pages(file);
        // Only the first page and one table page, so the appended run adds no table of its own.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(1).contains("Idx"));
        // The absence of "Event" shows the table is printed without a run name column.
        QVERIFY2(!pages.at(1).contains("Event"), qPrintable(pages.at(1)));
    }

    void statusLine_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("1") << true << "1"
                           << "Status: Deviate more than 5%";
        QTest::newRow("2") << true << "2"
                           << "Status: Pump blocked";
        QTest::newRow("3") << true << "3"
                           << "Status: Pump blocked for a long time";
        // Codes other than 1 to 3, including an empty status, print as OK.
        QTest::newRow("9") << true << "9"
                           << "Status: OK";
        QTest::newRow("empty") << true << ""
                               << "Status: OK";
        // With ckbStatus off, the word "Status" must not appear anywhere on page 1.
        QTest::newRow("not asked for") << false << "3"
                                       << "";
    }

    void statusLine()
    {
        QFETCH(bool, shown);
        QFETCH(QString, status);
        QFETCH(QString, line);
        QTemporaryDir dir;
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar4, 3, start()));
        QVERIFY(run);
        qobject_cast<Tolvar4Results *>(run->results())->setExpStatus(status);
        const QString file = dir.filePath("report.pdf");
        QCOMPARE(print(Model::Tolvar4, run.get(), {{"fileName", file}, {"ckbStatus", shown}}), 0);
        const QString first = PdfText::page(file, 1);
        if (shown)
            QVERIFY(first.simplified().contains(line));
        else
            QVERIFY(!first.contains("Status"));
    }

    void pictureCells()
    {
        const int width = 700;
        // A single picture takes the full width and a height of 300.
        const QList<TolvarPrinter::PictureCell> one = TolvarPrinter::pictureCells(1, width, 3);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().area, QRect(0, 0, width, 300));
        QCOMPARE(one.first().box, QSize(width, 300));
        // Three pictures: two rows; the third alone in the second.
        const QList<TolvarPrinter::PictureCell> three = TolvarPrinter::pictureCells(3, width, 3);
        QCOMPARE(three.size(), 3);
        for (const TolvarPrinter::PictureCell &cell : three)
            QCOMPARE(cell.box, QSize(350, 147));
        QCOMPARE(three.at(0).area, QRect(0, 0, 350, 153));
        QCOMPARE(three.at(1).area, QRect(350, 0, 350, 153));
        QCOMPARE(three.at(2).area, QRect(0, 151, 350, 153));
        // No pictures give no cells.
        QVERIFY(TolvarPrinter::pictureCells(0, width, 3).isEmpty());
    }

    void missingPictureIsSkipped()
    {
        QTemporaryDir dir;
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar3Plus, 3, start()));
        QVERIFY(run);
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QVERIFY(image.save(dir.filePath("wide picture.png")));
        const QString picture = QUrl::fromLocalFile(dir.filePath("wide picture.png")).toString();
        const QString file = dir.filePath("report.pdf");
        QJsonObject options = TolvarReportRun::everySection(file);
        // The list mixes a readable picture, a missing file, the same picture again and a number;
        // only the two readable entries may be embedded.
        options.insert("listPictures",
                       QJsonArray{picture, QUrl::fromLocalFile(dir.filePath("gone.png")).toString(),
                                  picture, 7});
        QCOMPARE(print(Model::Tolvar3Plus, run.get(), options), 0);
        QCOMPARE(imageCount(file), 2);
        // The first page still carries the Pictures and Notes blocks, the signature and its "1 of"
        // footer.
        const QString first = PdfText::page(file, 1).simplified();
        for (const char *text :
             {"Pictures", "Notes", "Sampling during the morning shift.", "Eva Marques", "1 of "})
            QVERIFY2(first.contains(text), text);
    }

    void chartRanges_data()
    {
        QTest::addColumn<bool>("flow");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("flowSet");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("ticks");
        // The flow axis spans the flows and the limit lines. With 0 ticks the
        // axis need only hold min to max without much room to spare.
        QTest::newRow("flows 3 to 97")
            << true << QList<double>{3, 50, 97} << 50.0 << 3 << 0.0 << 100.0 << 5;
        QTest::newRow("flows within the limits")
            << true << QList<double>{2.0, 2.05} << 2.0 << 2 << 1.9 << 2.1 << 0;
        // The NaN flow is dropped, leaving 2 points; the axis spans the lower limit 1.9 up to the
        // flow of 12.0.
        QTest::newRow("an empty flow is left out")
            << true << QList<double>{2.0, qQNaN(), 12.0} << 2.0 << 2 << 1.9 << 12.0 << 0;
        // With no flows the axis still spans the limit lines, 1.9 to 2.1.
        QTest::newRow("no flows") << true << QList<double>{} << 2.0 << 0 << 1.9 << 2.1 << 0;
        // Equal values give the axis a span of 2 around them: a step of 1.
        QTest::newRow("equal backpressures")
            << false << QList<double>{2.5, 2.5, 2.5} << 2.0 << 3 << 1.0 << 4.0 << 3;
        QTest::newRow("backpressure left empty")
            << false << QList<double>{qQNaN(), 5.0} << 2.0 << 1 << 4.0 << 6.0 << 3;
    }

    void chartRanges()
    {
        QFETCH(bool, flow);
        QFETCH(QList<double>, values);
        QFETCH(double, flowSet);
        QFETCH(int, points);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, ticks);
        std::unique_ptr<Experiment> run(
            TolvarReportRun::make(Model::Tolvar3Plus, values.size(), start()));
        QVERIFY(run);
        resultsOf(run.get())->setFlowSet(flowSet);
        const QList<TolvarLog *> samples = samplesOf(run.get());
        for (int i = 0; i < values.size(); ++i)
            flow ? samples.at(i)->setFlow(values.at(i))
                 : samples.at(i)->setBackPressure(values.at(i));
        std::unique_ptr<QtCharts::QChart> chart(
            flow ? TolvarReportCharts::flowChart(run.get(), false)
                 : TolvarReportCharts::backpressureChart(run.get(), true, false));
        const auto series = chart->series();
        // The flow chart holds the flow series plus the two limit lines; the backpressure chart
        // holds only its own series.
        QCOMPARE(series.size(), flow ? 3 : 1);
        // The first series counts only the values that are not NaN.
        QCOMPARE(qobject_cast<QtCharts::QXYSeries *>(series.first())->count(), points);
        auto *axis = qobject_cast<QtCharts::QValueAxis *>(chart->axes(Qt::Vertical).first());
        if (ticks == 0) {
            QVERIFY(axis->min() <= min + 1e-9 && axis->max() >= max - 1e-9);
            // For rows with 0 ticks, the axis must hold min to max and span less than three times
            // that range.
            QVERIFY(axis->max() - axis->min() < 3 * (max - min));
            return;
        }
        QCOMPARE(axis->min(), min);
        QCOMPARE(axis->max(), max);
        QCOMPARE(axis->tickCount(), ticks);
    }

    void reportThatCannotBeWrittenFails()
    {
        std::unique_ptr<Experiment> run(TolvarReportRun::make(Model::Tolvar3Plus, 3, start()));
        QVERIFY(run);
        // A file in a folder that does not exist cannot be written, and print reports -1.
        QCOMPARE(print(Model::Tolvar3Plus, run.get(), {{"fileName", "/nonexistent folder/report"}}),
                 -1);
        // A run without pump results is no pump report.
        run->setResults(nullptr);
        QTemporaryDir dir;
        QCOMPARE(print(Model::Tolvar3Plus, run.get(), {{"fileName", dir.filePath("r.pdf")}}), -1);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestTolvarReport)
#include "tst_tolvarreport.moc"
