// The road of a heat-stress user through the real scene with a real Core,
// against a simulated "KESTRUM 2" and a simulated "KESTRUM 4" on
// pseudo-terminals, both found through the extra-ports variable: everything
// is driven by the objects' names, as a user would click it. Only the native
// file dialogs are answered through the pages' own functions, since they
// cannot be clicked offscreen.
#include "AppScene.h"
#include "AppWalk.h"
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "FileCalls.h"
#include "Interface.h"
#include "KestrumReportRun.h"
#include "PdfText.h"
#include "ReportViewer.h"
#include "SceneSteps.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedKestrumRuns.h"
#include "SimulatedModels.h"
#include "TestIdle.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QXYSeries>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace {

constexpr int kRecords = 30;
// Samples of a run whose report takes long enough to watch the window draw
// while it is written.
constexpr int kLongRun = 1800;

// The place of a board view's tab in its bar.
int tabIndex(const char *tab)
{
    return QByteArray(tab) == "tabTable" ? 0 : QByteArray(tab) == "tabChart" ? 1 : 2;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QDateTime runStart(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(8, 30), Qt::UTC);
}

// The page objects of one model.
struct Family
{
    const char *productName;
    const char *devicePage;
    const char *resultsPage;
    const char *configuration;
    const char *report;
    const char *extension;
    const char *shotName;
};

const Family kKestrum2{"KESTRUM 2",
                       "pageKestrum2",
                       "pageKestrum2Results",
                       "kestrum2Configuration",
                       "kestrum2PrinterConfiguration",
                       "ksm",
                       "kestrum2"};
const Family kKestrum4{"KESTRUM 4",
                       "pageKestrum4",
                       "pageKestrum4Results",
                       "kestrum4Configuration",
                       "kestrum4PrinterConfiguration",
                       "ks4",
                       "kestrum4"};

// The file calls of a worker held at the first one until the test lets
// them go, and every call of one kind failing then with an error of the
// test's choice: a save's outcome comes when the test says, however fast the
// machine. Process-wide, as the hook is.
class WriteHold
{
public:
    static WriteHold &instance()
    {
        static WriteHold hold;
        return hold;
    }

    // From now on a worker's file calls wait; `failing` fails with `error`
    // (none when 0).
    void hold(FileCalls::Call failing, int error)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = false;
        }
        m_reached = false;
        m_failing = failing;
        m_error = error;
        FileCalls::setHook(&WriteHold::atFileCall);
    }
    bool reached() const { return m_reached; }
    // The calls go on, failing as chosen.
    void letGo()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    // The calls go on as the system makes them.
    void end()
    {
        FileCalls::setHook(nullptr);
        m_error = 0;
        letGo();
    }

private:
    static int atFileCall(FileCalls::Call call, int, const char *)
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            return 0;
        WriteHold &hold = instance();
        hold.m_reached = true;
        {
            std::unique_lock<std::mutex> lock(hold.m_mutex);
            hold.m_opened.wait(lock, [&hold] { return hold.m_open; });
        }
        return call == hold.m_failing ? hold.m_error.load() : 0;
    }

    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = true;
    std::atomic<bool> m_reached{false};
    std::atomic<int> m_failing{FileCalls::Write};
    std::atomic<int> m_error{0};
};

} // namespace

class TstKestrumApp : public AppWalk
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void configureTheKestrum2();
    void eraseTheMemory();
    void downloadEvaluateAndReport();
    void expansionBoardsOfAKestrum4();
    void filesOfSeveralRunsAreStepped_data();
    void filesOfSeveralRunsAreStepped();
    void linkLostDuringDownload();
    void faultyBlockIsTold();
    void questionsFollowTheirFiles();
    void longReportKeepsTheWindowDrawing();
    void reportLeavesRunsWaitingForTheirFile();
    void closingAsksWhileRunsWaitForTheirFile_data();
    void closingAsksWhileRunsWaitForTheirFile();
    void closingWaitsForTheFileBeingWritten_data();
    void closingWaitsForTheFileBeingWritten();

private:
    QString text(const char *objectName, QObject *from) const;

    void openInstrument(const Family &family);
    QQuickWindow *openConfiguration(const Family &family);
    void typeSampleTime(QQuickWindow *window, const QString &typed);
    void download(const Family &family, int run, const QString &path);
    void showTab(QObject *view, const char *tab);
    void printReport(const Family &family);
    void stepArrows(const Family &family);
    void failSave(QObject *page, const QString &folder);

    std::unique_ptr<SimulatedInstrument> m_kestrum2;
    std::unique_ptr<SimulatedInstrument> m_kestrum4;
    QTemporaryDir m_dir;
};

void TstKestrumApp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    startWalks();
}

void TstKestrumApp::init()
{
    m_kestrum2.reset(new SimulatedInstrument);
    QVERIFY(installSimulatedModel(*m_kestrum2, "KESTRUM 2"));
    addSimulatedRun(*m_kestrum2, 0, kRecords, runStart(20));
    addSimulatedRun(*m_kestrum2, 1, kRecords + 5, runStart(21));

    m_kestrum4.reset(new SimulatedInstrument);
    QVERIFY(installSimulatedModel(*m_kestrum4, "KESTRUM 4"));
    SimulatedKestrum *kestrum4 = SimulatedKestrum::of(m_kestrum4.get());
    QVERIFY(kestrum4);
    addSimulatedRun(*m_kestrum4, 0, kRecords, runStart(22));
    kestrum4->expansionBoards = 3;
    addSimulatedRun(*m_kestrum4, 1, kRecords + 5, runStart(23));

    openScene({m_kestrum2->portPath(), m_kestrum4->portPath()});
}

void TstKestrumApp::cleanup()
{
    closeScene();
    m_kestrum2.reset();
    m_kestrum4.reset();
}

void TstKestrumApp::cleanupTestCase()
{
    endWalks();
}

// ------------------------------------------------------------------ helpers

QString TstKestrumApp::text(const char *objectName, QObject *from) const
{
    QObject *found = named(objectName, from);
    return found ? found->property("text").toString() : QString();
}

// Finds both instruments and opens the page of `family`'s.
void TstKestrumApp::openInstrument(const Family &family)
{
    SceneSteps::click(item("findBtn"));
    QObject *devices = named("listview", named("devsearch"));
    WAIT_COMPARE(devices->property("count").toInt(), 2);
    for (QObject *object : m_core->deviceList().value<QList<QObject *>>())
        qobject_cast<Device *>(object)->interface()->setIdleTimeout(TestIdle::QuietLinkMs);
    QQuickItem *row = nullptr;
    for (int i = 0; i < 2 && !row; ++i) {
        if (listRow(devices, i)->property("productName").toString() == family.productName)
            row = listRow(devices, i);
    }
    QVERIFY(row);
    STEP(SceneSteps::click(row));
    QObject *page = named(family.devicePage);
    WAIT_VERIFY(qobject_cast<QQuickItem *>(page)->isVisible());
    WAIT_COMPARE(named("experimentList", page)->property("count").toInt(), 2);
}

QQuickWindow *TstKestrumApp::openConfiguration(const Family &family)
{
    QObject *page = named(family.devicePage);
    auto *window = qobject_cast<QQuickWindow *>(named(family.configuration, page));
    SceneSteps::click(item("configureBtn", page));
    if (QTest::currentTestFailed() || !window)
        return nullptr;
    if (!QTest::qWaitForWindowExposed(window, TestWait::limitMs))
        return nullptr;
    return window;
}

// Types into the sample field as a user would, over what it held.
void TstKestrumApp::typeSampleTime(QQuickWindow *window, const QString &typed)
{
    QQuickItem *field = item("sampleField", window);
    STEP(SceneSteps::click(field));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Delete);
    QTest::keyClick(window, Qt::Key_Home);
    for (const QChar c : typed)
        QTest::keyClick(window, c.toLatin1());
    QCOMPARE(field->property("text").toString(), typed);
}

// Downloads `run` through the run list into `path` (given without its
// extension, as a user may type it).
void TstKestrumApp::download(const Family &family, int run, const QString &path)
{
    QObject *page = named(family.devicePage);
    STEP(SceneSteps::click(listRow(named("listview", named("experimentList", page)), run)));
    const QPointer<QObject> saveDialog = named("saveDialog", page);
    WAIT_VERIFY(saveDialog->property("visible").toBool());
    QCOMPARE(saveDialog->property("title").toString(), QString("Save file as"));
    QCOMPARE(page->property("selectedIdx").toInt(), run);

    QList<double> progress;
    QObject *bar = named("downloadProgress", page);
    connect(m_core.get(), &Core::progressBarUpdated, this,
            [&] { progress.append(bar->property("value").toDouble()); });
    QSignalSpy saved(m_core.get(), &Core::fileSaved);
    const int result = call(page, "saveChosenRun", QUrl::fromLocalFile(path).toString()).toInt();
    disconnect(m_core.get(), &Core::progressBarUpdated, this, nullptr);
    QCOMPARE(result, 0);
    // The file is saved in the background, before the results are shown.
    WAIT_COMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toInt(), 0);
    // The page may be gone with its dialog once it was left.
    QVERIFY(!saveDialog || !saveDialog->property("visible").toBool());
    QVERIFY(
        std::any_of(progress.begin(), progress.end(), [](double v) { return v > 0 && v < 100; }));
    QCOMPARE(progress.last(), 100.0);

    QFile file(path + '.' + family.extension);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root;
    QCOMPARE(DataFileEnvelope::decode(file.readAll(), root), DataFileEnvelope::Ok);
    QCOMPARE(DataFileEnvelope::runObjects(root).size(), 1);

    QObject *results = named(family.resultsPage);
    WAIT_VERIFY(qobject_cast<QQuickItem *>(results)->isVisible());
    WAIT_COMPARE(results->property("shownRun").toInt(),
                 m_core->samples()->property("runId").toInt());
}

void TstKestrumApp::showTab(QObject *view, const char *tab)
{
    // A view just brought forward lays its tabs out before the user can aim
    // at one.
    QQuickItem *tabs = item("boardTabs", view);
    QQuickItem *button = item(tab, view);
    QVERIFY(tabs && button);
    // Each tab lies in its own third of the bar once the view is laid out.
    const auto third = [&] {
        const double left =
            button->mapToScene(QPointF(0, 0)).x() - tabs->mapToScene(QPointF(0, 0)).x();
        return tabs->width() > 0 && qAbs(button->width() - tabs->width() / 3) < 1
                   ? int(std::round(left / (tabs->width() / 3)))
                   : -1;
    };
    WAIT_COMPARE(third(), tabIndex(tab));
    STEP(SceneSteps::click(button));
    WAIT_COMPARE(tabs->property("currentIndex").toInt(), tabIndex(tab));
}

// The report window refuses to write without a file; then the PDF reaches
// the desktop's viewer and the CSV lies beside it.
void TstKestrumApp::printReport(const Family &family)
{
    QObject *page = named(family.resultsPage);
    auto *report = qobject_cast<QQuickWindow *>(named(family.report, page));
    QVERIFY(report);
    STEP(SceneSteps::click(item("generateReport", page)));
    QVERIFY(QTest::qWaitForWindowExposed(report, TestWait::limitMs));
    STEP(SceneSteps::screenshot(report, QString("%1-report-window.png").arg(family.shotName)));

    STEP(SceneSteps::click(item("generatePdf", report)));
    QVERIFY(named("fileNameError", report)->property("shown").toBool());
    QCOMPARE(text("fileNameError", report), QString("File name shall not be empty"));
    QVERIFY(report->isVisible());

    const QString pdf = m_dir.filePath(QString("%1.pdf").arg(family.extension));
    QVERIFY(
        named("fileName", report)->setProperty("filename", QUrl::fromLocalFile(pdf).toString()));
    QVERIFY(named("ckbCsv", report)->property("checked").toBool());
    ReportViewer viewer;
    STEP(SceneSteps::click(item("generatePdf", report)));
    QVERIFY(!report->isVisible());
    STEP(waitForBackgroundWork());
    QCOMPARE(viewer.opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
    QVERIFY(!named("printerErrorDialog", report)->property("visible").toBool());
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {pdf});
    QVERIFY(TestWait::programFinished(pdfinfo));
    QCOMPARE(pdfinfo.exitCode(), 0);
    QVERIFY(pdfinfo.readAllStandardOutput().contains("Pages:"));
    QFile csv(m_dir.filePath(QString("%1.csv").arg(family.extension)));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.size() > 0);
}

// -------------------------------------------------------------------- walks

void TstKestrumApp::configureTheKestrum2()
{
    STEP(openInstrument(kKestrum2));
    QObject *page = named("pageKestrum2");
    QCOMPARE(text("pageTitle", page), QString("Kestrum 2"));
    QCOMPARE(named("pageTitle", page)->property("font").value<QFont>().capitalization(),
             QFont::AllUppercase);
    STEP(SceneSteps::screenshot(m_window, "kestrum2-device-page.png"));

    QQuickWindow *window = openConfiguration(kKestrum2);
    QVERIFY(window);
    QCOMPARE(window->title(), QString("Kestrum 2 - Configuration"));
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QVERIFY(named("unitCelsius", window)->property("checked").toBool());
    QCOMPARE(text("sampleField", window), QString("01:00"));
    STEP(SceneSteps::screenshot(window, "kestrum2-configuration.png"));

    // A sample time the instrument would not take is explained, not sent.
    m_kestrum2->clearCommands();
    const QString badFormat("The sample time field shall have mm:ss format");
    const QString tooShort("The sample time shall be at least 00:01");
    const std::pair<const char *, QString> refusals[]{
        {"60:00", badFormat}, {"5:30", badFormat}, {"05:3", badFormat}, {"00:00", tooShort}};
    for (const auto &[refused, message] : refusals) {
        STEP(typeSampleTime(window, refused));
        STEP(SceneSteps::click(item("applyCfgBtn", window)));
        QCOMPARE(text("cfgMessage", window), message);
        QVERIFY(window->isVisible());
    }
    QVERIFY(m_kestrum2->commands().isEmpty());

    STEP(SceneSteps::click(item("unitFahrenheit", window)));
    STEP(typeSampleTime(window, "00:30"));
    STEP(SceneSteps::click(item("applyCfgBtn", window)));
    WAIT_VERIFY(rootDialog("configSuccesfulDialog")->property("visible").toBool());
    QVERIFY(!window->isVisible());
    SimulatedKestrum *kestrum = SimulatedKestrum::of(m_kestrum2.get());
    QCOMPARE(kestrum->unit, QByteArray("F"));
    QCOMPARE(kestrum->intervalSeconds, 30);
    STEP(answerMessageBox(QMessageBox::Ok));

    // Opened again, the window reads the instrument anew.
    window = openConfiguration(kKestrum2);
    QVERIFY(window);
    QVERIFY(named("unitFahrenheit", window)->property("checked").toBool());
    QCOMPARE(text("sampleField", window), QString("00:30"));
    STEP(SceneSteps::click(item("closeCfgBtn", window)));
    QVERIFY(!window->isVisible());
}

void TstKestrumApp::eraseTheMemory()
{
    STEP(openInstrument(kKestrum2));
    QQuickWindow *window = openConfiguration(kKestrum2);
    QVERIFY(window);
    QObject *dialogs = named("configDialogs", window);
    STEP(SceneSteps::click(item("eraseMemoryBtn", window)));
    WAIT_VERIFY(named("eraseDialog", dialogs)->property("visible").toBool());
    STEP(answerMessageBox(QMessageBox::Yes));
    WAIT_VERIFY(named("eraseSuccessfulDialog", dialogs)->property("visible").toBool());
    QVERIFY(!named("eraseInProgressDialog", dialogs)->property("visible").toBool());
    QVERIFY(m_kestrum2->runs().isEmpty());
    QCOMPARE(named("experimentList", named("pageKestrum2"))->property("count").toInt(), 0);
    // The other model's page, and its window with it, is not even made.
    QVERIFY(!findNamed(m_window, "pageKestrum4"));
    QVERIFY(!findNamed(m_window, "kestrum4Configuration"));
    STEP(answerMessageBox(QMessageBox::Ok));
    STEP(SceneSteps::click(item("closeCfgBtn", window)));
}

void TstKestrumApp::downloadEvaluateAndReport()
{
    STEP(openInstrument(kKestrum2));
    STEP(download(kKestrum2, 0, m_dir.filePath("morning")));
    QCOMPARE(state(), QString("Kestrum2ResultsState"));
    QObject *page = named("pageKestrum2Results");
    QCOMPARE(text("pageTitle", page), QString("Kestrum 2 - Results"));

    // The run information.
    QObject *info = named("kestrum2ExpInfo", page);
    QVERIFY(info);
    QCOMPARE(text("infoEvent", info), QString("1"));
    QCOMPARE(text("infoSampleTime", info), QString("60"));
    QVERIFY(text("infoExpTime", info).contains(':'));
    QVERIFY(text("infoPauseTime", info).contains(':'));
    QVERIFY2(text("infoDate", info).contains("8:30"), qPrintable(text("infoDate", info)));
    for (const char *label : {"Exp time:", "Pause time:", "Sample time [s]:"}) {
        bool found = false;
        for (QQuickItem *child : info->findChildren<QQuickItem *>())
            found = found || child->property("text").toString() == label;
        QVERIFY2(found, label);
    }

    // One run: no arrow.
    QVERIFY(!item("previousRun", page)->property("shown").toBool());
    QVERIFY(!item("nextRun", page)->property("shown").toBool());

    // The three tabs of the run.
    QObject *view = named("boardView0", page);
    QVERIFY(view);
    QObject *table = page->property("boardTables").toList().value(0).value<QObject *>();
    WAIT_COMPARE(table->property("count").toInt(), kRecords);
    STEP(SceneSteps::screenshot(m_window, "kestrum2-results-table.png"));
    STEP(showTab(view, "tabChart"));
    QObject *chart = named("temperatureChart", view);
    QVERIFY(chart);
    // The charts are filled once the samples are read and the page has drawn.
    for (const QVariant &series : chart->property("series").toList())
        WAIT_COMPARE(qobject_cast<QtCharts::QXYSeries *>(series.value<QObject *>())->count(),
                     kRecords);
    STEP(SceneSteps::screenshot(m_window, "kestrum2-results-chart.png"));
    STEP(showTab(view, "tabResults"));
    WAIT_VERIFY(!text("boxMax", named("box_dryTemperature", view)).isEmpty());
    QCOMPARE(text("boxMax", named("box_dryTemperature", view)).contains("---"), false);
    STEP(SceneSteps::screenshot(m_window, "kestrum2-results-boxes.png"));

    STEP(printReport(kKestrum2));

    // Back on the device page, the runs are still listed.
    STEP(SceneSteps::click(item("backButton")));
    QCOMPARE(state(), QString("Kestrum2State"));
    QCOMPARE(named("experimentList", named("pageKestrum2"))->property("count").toInt(), 2);
}

void TstKestrumApp::expansionBoardsOfAKestrum4()
{
    STEP(openInstrument(kKestrum4));
    QObject *page = named("pageKestrum4");
    QObject *list = named("listview", named("experimentList", page));
    QCOMPARE(text("runLabel", listRow(list, 0)), QString("RUN 0:"));
    QCOMPARE(text("runLabel", listRow(list, 1)), QString("RUN 1:"));
    QCOMPARE(text("runSize", listRow(list, 1)), QString("Size: %1").arg(kRecords + 5));
    STEP(SceneSteps::screenshot(m_window, "kestrum4-device-page.png"));

    QQuickWindow *window = openConfiguration(kKestrum4);
    QVERIFY(window);
    QCOMPARE(window->title(), QString("Kestrum 4 - Configuration"));
    STEP(SceneSteps::screenshot(window, "kestrum4-configuration.png"));
    STEP(SceneSteps::click(item("closeCfgBtn", window)));

    STEP(download(kKestrum4, 1, m_dir.filePath("boards")));
    QCOMPARE(state(), QString("Kestrum4ResultsState"));
    QObject *results = named("pageKestrum4Results");
    QCOMPARE(text("infoExperiment", named("kestrum4ExpInfo", results)), QString("RUN 1"));

    // The main unit and three expansion boards, each with its view.
    QObject *boards = named("boardList", results);
    QCOMPARE(boards->property("count").toInt(), 4);
    QCOMPARE(text("boardName", listRow(boards, 0)), QString("Main"));
    for (int board = 1; board < 4; ++board)
        QCOMPARE(text("boardName", listRow(boards, board)), QString("Expansion"));
    QObject *stack = named("boardStack", results);
    QCOMPARE(results->property("boardCount").toInt(), 4);
    STEP(SceneSteps::screenshot(m_window, "kestrum4-results-main.png"));
    STEP(SceneSteps::click(listRow(boards, 3)));
    QCOMPARE(stack->property("currentIndex").toInt(), 3);
    QObject *view = named("boardView3", results);
    QVERIFY(qobject_cast<QQuickItem *>(view)->isVisible());
    STEP(showTab(view, "tabChart"));
    STEP(SceneSteps::screenshot(m_window, "kestrum4-results-expansion-chart.png"));
    STEP(showTab(view, "tabResults"));
    STEP(SceneSteps::screenshot(m_window, "kestrum4-results-expansion-boxes.png"));

    STEP(printReport(kKestrum4));
}

void TstKestrumApp::filesOfSeveralRunsAreStepped_data()
{
    QTest::addColumn<bool>("kestrum4");
    QTest::newRow("KESTRUM 2 file") << false;
    QTest::newRow("KESTRUM 4 file") << true;
}

// Two runs saved in one file are opened from the home page and stepped
// with the arrows.
void TstKestrumApp::filesOfSeveralRunsAreStepped()
{
    QFETCH(bool, kestrum4);
    const Family &family = kestrum4 ? kKestrum4 : kKestrum2;
    STEP(openInstrument(family));
    const QString path = m_dir.filePath(QString("both.%1").arg(family.extension));
    QCOMPARE(m_core->createExperiment("[0,1]"), 0);
    QCOMPARE(m_core->saveExperimentToFile(QUrl::fromLocalFile(path).toString()), 0);
    STEP(SceneSteps::click(item("backButton")));
    STEP(SceneSteps::click(item("backButton")));
    WAIT_COMPARE(state(), QString());

    call(named("pageHome"), "openFile", QUrl::fromLocalFile(path).toString());
    WAIT_COMPARE(state(), QString(kestrum4 ? "Kestrum4ResultsState" : "Kestrum2ResultsState"));
    STEP(stepArrows(family));
}

void TstKestrumApp::stepArrows(const Family &family)
{
    QObject *page = named(family.resultsPage);
    QQuickItem *previous = item("previousRun", page);
    QQuickItem *next = item("nextRun", page);
    QObject *table = page->property("boardTables").toList().value(0).value<QObject *>();
    const int firstCount = table->property("count").toInt();
    QVERIFY(!previous->property("shown").toBool());
    QVERIFY(next->property("shown").toBool());
    STEP(SceneSteps::click(next));
    WAIT_VERIFY(previous->property("shown").toBool());
    QVERIFY(!next->property("shown").toBool());
    QVERIFY(table->property("count").toInt() != firstCount);
    QCOMPARE(text("infoEvent", named("infoLoader", page)), QString("2"));
    STEP(SceneSteps::click(previous));
    WAIT_VERIFY(next->property("shown").toBool());
    QVERIFY(!previous->property("shown").toBool());
    QCOMPARE(table->property("count").toInt(), firstCount);
}

// Saves the run chosen on `page` into `folder`, which does not exist: the
// failure names the folder, and once told the save dialog asks again.
void TstKestrumApp::failSave(QObject *page, const QString &folder)
{
    const QString run = QDir(folder).filePath("run");
    QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(run).toString()).toInt(), 0);
    WAIT_VERIFY(rootDialog("saveFailDialog")->property("visible").toBool());
    QCOMPARE(
        shownInformativeTexts(),
        QStringList(
            QString("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder))));
    STEP(answerMessageBox(QMessageBox::Ok));
    WAIT_VERIFY(named("saveDialog", page)->property("visible").toBool());
}

void TstKestrumApp::linkLostDuringDownload()
{
    STEP(openInstrument(kKestrum2));
    QObject *page = named("pageKestrum2");
    STEP(SceneSteps::click(listRow(named("listview", named("experimentList", page)), 0)));
    m_kestrum2->scriptFault("AT+VFRDXP", SimulatedInstrument::Fault::DropLink, 2);
    const QString path = m_dir.filePath("lost.ksm");
    QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(path).toString()).toInt(), -3);
    WAIT_VERIFY(rootDialog("devDisconnectedDialog")->property("visible").toBool());
    QCOMPARE(state(), QString());
    QVERIFY(item("pageHome")->isVisible());
    QVERIFY(!rootDialog("downloadFailDialog")->property("visible").toBool());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(page->property("downloading").toBool(), false);
}

// A block of records the instrument answered short: the download saves
// what arrived, its closing message names the run and what it lacks, and
// the run's page says so too.
void TstKestrumApp::faultyBlockIsTold()
{
    STEP(openInstrument(kKestrum2));
    m_kestrum2->scriptFault("AT+VFRDXP=0,11,", SimulatedInstrument::Fault::DropRecord);
    STEP(download(kKestrum2, 0, m_dir.filePath("short")));
    QObject *told = rootDialog("downloadShortfallDialog");
    WAIT_VERIFY(told->property("visible").toBool());
    const QString message = told->property("informativeText").toString();
    // The run as its list shows it: a "KESTRUM 2" numbers its runs.
    QCOMPARE(message, QString("1 — 29 of 30 records arrived."));
    QObject *page = named("pageKestrum2Results");
    QCOMPARE(text("runShortfall", page), QString("Faulty download: 29 of 30 records arrived."));
    QObject *table = page->property("boardTables").toList().value(0).value<QObject *>();
    QCOMPARE(table->property("count").toInt(), kRecords - 1);
    STEP(answerMessageBox(QMessageBox::Ok));
    WAIT_VERIFY(!told->property("visible").toBool());
    STEP(SceneSteps::screenshot(m_window, "kestrum2-results-faulty-download.png"));

    // A whole download says nothing, on the page or after it.
    STEP(SceneSteps::click(item("backButton")));
    STEP(download(kKestrum2, 1, m_dir.filePath("whole")));
    QVERIFY(!told->property("visible").toBool());
    QVERIFY(!item("runShortfall", named("pageKestrum2Results"))->isVisible());
}

QTEST_MAIN(TstKestrumApp)
#include "tst_kestrumapp.moc"

// A question about files that exist says what is so while it is open, as
// the user reads it on screen: the data file's closes once its file is
// gone, the run then saved as if it had never been there; the report's
// names the files there now, and Yes then writes the report.
void TstKestrumApp::questionsFollowTheirFiles()
{
    STEP(openInstrument(kKestrum2));
    QObject *page = named(kKestrum2.devicePage);
    const QString data = m_dir.filePath("asked");
    const QString dataFile = data + ".ksm";
    STEP(writeFile(dataFile, "an old data file"));
    STEP(SceneSteps::click(listRow(named("listview", named("experimentList", page)), 0)));
    QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(data).toString()).toInt(), 1);
    WAIT_COMPARE(shownInformativeTexts(), QStringList({QDir::toNativeSeparators(dataFile)}));
    QVERIFY(QFile::remove(dataFile));
    WAIT_COMPARE(shownInformativeTexts(), QStringList());
    STEP(waitForBackgroundWork());
    WAIT_COMPARE(state(), QString("Kestrum2ResultsState"));
    QFile saved(dataFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QJsonObject root;
    QCOMPARE(DataFileEnvelope::decode(saved.readAll(), root), DataFileEnvelope::Ok);

    QObject *results = named(kKestrum2.resultsPage);
    auto *report = qobject_cast<QQuickWindow *>(named(kKestrum2.report, results));
    STEP(SceneSteps::click(item("generateReport", results)));
    QVERIFY(QTest::qWaitForWindowExposed(report, TestWait::limitMs));
    const QString pdf = m_dir.filePath("asked.pdf");
    const QString csv = m_dir.filePath("asked.csv");
    STEP(writeFile(pdf, "%PDF-1.4 an old report\n"));
    STEP(writeFile(csv, "\"old\";\r\n"));
    QVERIFY(
        named("fileName", report)->setProperty("filename", QUrl::fromLocalFile(pdf).toString()));
    QVERIFY(named("ckbCsv", report)->property("checked").toBool());
    ReportViewer viewer;
    STEP(SceneSteps::click(item("generatePdf", report)));
    const QString both = QDir::toNativeSeparators(pdf) + '\n' + QDir::toNativeSeparators(csv);
    WAIT_COMPARE(shownInformativeTexts(), QStringList({both}));
    QVERIFY(QFile::remove(csv));
    WAIT_COMPARE(shownInformativeTexts(), QStringList({QDir::toNativeSeparators(pdf)}));
    QVERIFY(!m_core->reportRunning());
    STEP(answerMessageBox(QMessageBox::Yes));
    STEP(waitForBackgroundWork());
    QCOMPARE(viewer.opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
    QVERIFY(PdfText::pageCount(pdf) > 0);
    QVERIFY(QFile::exists(csv));
}

// A save that failed keeps its runs waiting, the save dialog open again for
// another file: a report written meanwhile from their page ends its own hold
// on the pages, not theirs. The pages stay, and a save into another folder
// that fails names that folder; one that works saves the runs and shows them.
void TstKestrumApp::reportLeavesRunsWaitingForTheirFile()
{
    STEP(openInstrument(kKestrum2));
    const QPointer<QObject> page = named(kKestrum2.devicePage);
    STEP(SceneSteps::click(listRow(named("listview", named("experimentList", page)), 0)));
    QObject *saveDialog = named("saveDialog", page);
    WAIT_VERIFY(saveDialog->property("visible").toBool());
    STEP(failSave(page, m_dir.filePath("no such folder")));
    QCOMPARE(state(), QString("Kestrum2ResultsState"));

    QObject *results = named(kKestrum2.resultsPage);
    auto *report = qobject_cast<QQuickWindow *>(named(kKestrum2.report, results));
    STEP(SceneSteps::click(item("generateReport", results)));
    QVERIFY(QTest::qWaitForWindowExposed(report, TestWait::limitMs));
    const QString pdf = m_dir.filePath("waiting.pdf");
    QVERIFY(
        named("fileName", report)->setProperty("filename", QUrl::fromLocalFile(pdf).toString()));
    ReportViewer viewer;
    STEP(SceneSteps::click(item("generatePdf", report)));
    STEP(waitForBackgroundWork());
    QCOMPARE(viewer.opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));

    // The runs still wait: no way back, the save dialog open on their page.
    QVERIFY(!item("backButton")->isEnabled());
    QMetaObject::invokeMethod(named("root"), "goBack");
    QCOMPARE(state(), QString("Kestrum2ResultsState"));
    QVERIFY(page);
    QVERIFY(saveDialog->property("visible").toBool());
    QVERIFY(m_core->currentExperiment());

    STEP(failSave(page, m_dir.filePath("nor this one")));
    QSignalSpy saved(m_core.get(), &Core::fileSaved);
    const QString kept = m_dir.filePath("kept");
    QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(kept).toString()).toInt(), 0);
    WAIT_COMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toInt(), 0);
    QFile file(kept + ".ksm");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root;
    QCOMPARE(DataFileEnvelope::decode(file.readAll(), root), DataFileEnvelope::Ok);
    QCOMPARE(DataFileEnvelope::runObjects(root).size(), 1);
    QCOMPARE(shownInformativeTexts(), QStringList());
    QCOMPARE(state(), QString("Kestrum2ResultsState"));
    QObject *table = results->property("boardTables").toList().value(0).value<QObject *>();
    QCOMPARE(table->property("count").toInt(), kRecords);
    QCOMPARE(text("infoEvent", named("kestrum2ExpInfo", results)), QString("1"));
    QVERIFY(item("backButton")->isEnabled());
}

// A long report written from the results page of a reopened file: the
// window goes on drawing while the worker writes it, the pages wait under
// "page k of N" until N of N, and the report reaches the viewer as before.
void TstKestrumApp::longReportKeepsTheWindowDrawing()
{
    SimulatedKestrumRuns::Header header;
    header.sampleSeconds = 1;
    header.expansionBoards = 3;
    const QString data = m_dir.filePath("long");
    {
        Core downloaded;
        Core opened;
        QVERIFY(KestrumReportRun::downloadAndOpen(
            "KESTRUM 4", SimulatedKestrumRuns::makeKestrum4Run(2, kLongRun, runStart(24), header),
            data, downloaded, opened));
    }
    call(named("pageHome"), "openFile", QUrl::fromLocalFile(data + ".ks4").toString());
    WAIT_COMPARE(state(), QString("Kestrum4ResultsState"));
    QObject *page = named(kKestrum4.resultsPage);
    auto *report = qobject_cast<QQuickWindow *>(named(kKestrum4.report, page));
    STEP(SceneSteps::click(item("generateReport", page)));
    QVERIFY(QTest::qWaitForWindowExposed(report, TestWait::limitMs));
    const QString pdf = m_dir.filePath("long.pdf");
    QVERIFY(
        named("fileName", report)->setProperty("filename", QUrl::fromLocalFile(pdf).toString()));

    int frames = 0;
    QList<QPair<int, int>> progress;
    QStringList shown;
    QObject *busy = named("busyText");
    connect(
        m_window, &QQuickWindow::afterRendering, this,
        [&] { frames += m_core->reportRunning() ? 1 : 0; }, Qt::DirectConnection);
    // The shell's own handler has run by then: what it shows is read here.
    connect(m_core.get(), &Core::reportProgress, this, [&](int written, int pages) {
        progress.append({written, pages});
        shown.append(busy->property("text").toString());
    });
    QSignalSpy finished(m_core.get(), &Core::reportFinished);
    ReportViewer viewer;
    STEP(SceneSteps::click(item("generatePdf", report)));
    QVERIFY(m_core->reportRunning());
    QVERIFY(!report->isVisible());
    QVERIFY(item("busyOverlay")->isVisible());
    QVERIFY(named("root")->property("navigationLocked").toBool());
    // However long the report takes on a loaded machine, its worker works and
    // its pages keep coming: the wait ends only on one that stopped.
    const TestWait::Progress workers = TestWait::workersProgress();
    WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), [&] {
        return QVariantList{progress.size(), workers()};
    });
    disconnect(m_window, &QQuickWindow::afterRendering, this, nullptr);
    disconnect(m_core.get(), &Core::reportProgress, this, nullptr);

    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY2(frames > 0, "no frame was drawn while the report was written");
    QVERIFY(progress.size() > 2);
    const int pages = progress.last().second;
    QCOMPARE(progress.last().first, pages);
    QCOMPARE(shown.last(), QString("Writing the report: page %1 of %1").arg(pages));
    QCOMPARE(PdfText::pageCount(pdf), pages);
    QCOMPARE(viewer.opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
    QVERIFY(!item("busyOverlay")->isVisible());
    QVERIFY(!named("root")->property("navigationLocked").toBool());
    QVERIFY(!report->isVisible());
    QVERIFY(!named("printerErrorDialog", report)->property("visible").toBool());
}

void TstKestrumApp::closingAsksWhileRunsWaitForTheirFile_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("no: the window, the runs and the save dialog stay") << "no";
    QTest::newRow("yes: the runs are dropped and nothing stays on screen") << "yes";
    QTest::newRow("saved while asked: the question closes") << "saved";
    QTest::newRow("a report stopped first: then the runs are asked about") << "report";
    QTest::newRow("nothing downloaded yet: the save dialog closes with the window") << "unasked";
}

// Closing the window while a failed save's runs wait for their file, with
// the save dialog open again for them, asks first. No keeps the window, the
// runs and the save dialog; Yes drops the runs and closes the window with no
// dialog left on screen. A question whose runs get saved meanwhile closes,
// and closing then asks nothing. A report being written is asked about
// first, and once it has stopped, the runs. Before any download nothing is
// asked, and the save dialog goes with the window.
void TstKestrumApp::closingAsksWhileRunsWaitForTheirFile()
{
    QFETCH(QString, way);
    STEP(openInstrument(kKestrum2));
    QObject *page = named(kKestrum2.devicePage);
    STEP(SceneSteps::click(listRow(named("listview", named("experimentList", page)), 0)));
    const QPointer<QObject> saveDialog = named("saveDialog", page);
    WAIT_VERIFY(saveDialog->property("visible").toBool());
    // The question about the runs, as the user sees it: shown or not.
    const auto asked = [this] {
        QObject *question = findNamed(named("rootDialogs"), "discardRunsDialog");
        return question && question->property("visible").toBool();
    };
    const QStringList question{
        "The runs downloaded are not saved yet, and closing the application loses them."};

    if (way != "unasked") {
        STEP(failSave(page, m_dir.filePath("no such folder")));
        QCOMPARE(state(), QString("Kestrum2ResultsState"));
    }
    if (way == "report") {
        QObject *results = named(kKestrum2.resultsPage);
        auto *report = qobject_cast<QQuickWindow *>(named(kKestrum2.report, results));
        STEP(SceneSteps::click(item("generateReport", results)));
        QVERIFY(QTest::qWaitForWindowExposed(report, TestWait::limitMs));
        QVERIFY(named("fileName", report)
                    ->setProperty("filename",
                                  QUrl::fromLocalFile(m_dir.filePath("stopped.pdf")).toString()));
        // Started and asked about with no event handled in between: the
        // report waits for this thread to draw its charts.
        QVERIFY(QMetaObject::invokeMethod(report, "submit"));
        QVERIFY(m_core->reportRunning());
        m_window->close();
        QVERIFY(m_window->isVisible());
        QVERIFY(rootDialog("stopReportDialog")->property("visible").toBool());
        QVERIFY(!asked());
        STEP(answerMessageBox(QMessageBox::Yes));
        WAIT_VERIFY(asked());
        QVERIFY(!m_core->reportRunning());
    } else {
        m_window->close();
    }

    if (way == "unasked") {
        QVERIFY(!asked());
        QCOMPARE(m_kestrum2->commandsStartingWith("AT+VFRDXP").size(), 0);
    } else {
        QVERIFY(m_window->isVisible());
        QVERIFY(asked());
        QCOMPARE(shownInformativeTexts(), question);
    }
    if (way == "no") {
        WAIT_COMPARE(cutMessageBoxes(), QStringList());
        STEP(screenshotScreen("kestrum2-closing-with-runs-waiting.png"));
        STEP(answerMessageBox(QMessageBox::No));
        WAIT_VERIFY(!asked());
        QVERIFY(m_window->isVisible());
        QVERIFY(saveDialog && saveDialog->property("visible").toBool());
        QVERIFY(m_core->currentExperiment());
        QCOMPARE(state(), QString("Kestrum2ResultsState"));
        QVERIFY(!item("backButton")->isEnabled());
        QCOMPARE(shownInformativeTexts(), QStringList());
        // Asked again, as long as the runs wait.
        m_window->close();
        QVERIFY(m_window->isVisible());
        QVERIFY(asked());
        STEP(answerMessageBox(QMessageBox::No));
        WAIT_VERIFY(!asked());
    }
    if (way == "no" || way == "saved") {
        QSignalSpy saved(m_core.get(), &Core::fileSaved);
        const QString kept = m_dir.filePath("kept while asked " + way);
        QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(kept).toString()).toInt(), 0);
        WAIT_VERIFY(!asked());
        WAIT_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toInt(), 0);
        QVERIFY(QFile::exists(kept + ".ksm"));
        QVERIFY(m_window->isVisible());
        QCOMPARE(shownInformativeTexts(), QStringList());
        // The runs are kept: closing asks nothing.
        m_window->close();
        QVERIFY(!asked());
    } else if (way != "unasked") {
        STEP(answerMessageBox(QMessageBox::Yes));
    }

    WAIT_VERIFY(!m_window->isVisible());
    for (QWindow *window : QGuiApplication::topLevelWindows())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " stayed on screen"));
    QVERIFY(!saveDialog || !saveDialog->property("visible").toBool());
    // The software scene graph lets go of a window's textures only when the
    // window is torn down shown, as after every other case.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window, TestWait::limitMs));
}

void TstKestrumApp::closingWaitsForTheFileBeingWritten_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("saved: the window closes by itself once the file is kept") << "saved";
    QTest::newRow("saved with a note: the window closes once the note is read") << "note";
    QTest::newRow("no folder: the window stays, the failure told, the runs wait") << "folder";
    QTest::newRow("disk full: the window stays, the failure told, the runs wait") << "full";
}

// Closing the window the moment the busy box says "Saving the file", and
// again while the file is written, waits for the write: the window stays,
// the box saying that it closes once the file is saved. A file kept closes
// the window by itself, once the note on a write that went only partly
// well has been read. A write that failed keeps the window, tells the
// failure over it and leaves the runs waiting for another file, as after
// any failed save: closing then asks about them, and a file saved later
// does not close the window, as the user gave up closing with the failure.
void TstKestrumApp::closingWaitsForTheFileBeingWritten()
{
    QFETCH(QString, way);
    STEP(openInstrument(kKestrum2));
    const QPointer<QObject> page = named(kKestrum2.devicePage);
    STEP(SceneSteps::click(listRow(named("listview", named("experimentList", page)), 0)));
    const QPointer<QObject> saveDialog = named("saveDialog", page);
    WAIT_VERIFY(saveDialog->property("visible").toBool());
    QObject *root = named("root");
    const QString folder = way == "folder" ? m_dir.filePath("no such folder") : m_dir.path();
    const QString file = QDir(folder).filePath("closing " + way);
    const QString written = file + ".ksm";

    WriteHold &hold = WriteHold::instance();
    hold.hold(way == "note" ? FileCalls::SyncFolder : FileCalls::Write, way == "note"   ? EIO
                                                                        : way == "full" ? ENOSPC
                                                                                        : 0);
    const auto ended = qScopeGuard([&hold] { hold.end(); });
    QSignalSpy saved(m_core.get(), &Core::fileSaved);
    QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(file).toString()).toInt(), 0);
    QCOMPARE(root->property("busyText").toString(), QString("Saving the file"));
    m_window->close();
    QVERIFY(m_window->isVisible());
    QCOMPARE(root->property("busyText").toString(), QString("Saving the file before closing"));
    WAIT_VERIFY(hold.reached());
    if (way == "saved")
        STEP(SceneSteps::screenshot(m_window, "kestrum2-closing-while-saving.png"));
    m_window->close();
    QVERIFY(m_window->isVisible());
    QCOMPARE(shownInformativeTexts(), QStringList());
    QVERIFY(saved.isEmpty());
    hold.letGo();
    WAIT_COMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toInt(), way == "saved" || way == "note" ? 0 : -1);

    if (way == "note") {
        QVERIFY(m_window->isVisible());
        QVERIFY(rootDialog("writeNoteDialog")->property("visible").toBool());
        QCOMPARE(shownInformativeTexts(),
                 QStringList(QString("\"%1\" was written. Its folder could not be synced (%2): "
                                     "after a power cut the old file may be back in its place.")
                                 .arg(QDir::toNativeSeparators(written), qt_error_string(EIO))));
        STEP(answerMessageBox(QMessageBox::Ok));
    }
    if (way == "saved" || way == "note") {
        WAIT_VERIFY(!m_window->isVisible());
        QFile kept(written);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QJsonObject content;
        QCOMPARE(DataFileEnvelope::decode(kept.readAll(), content), DataFileEnvelope::Ok);
        QCOMPARE(DataFileEnvelope::runObjects(content).size(), 1);
    } else {
        QVERIFY(m_window->isVisible());
        QVERIFY(rootDialog("saveFailDialog")->property("visible").toBool());
        const QString reason =
            way == "folder"
                ? QString("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder))
                : QString("\"%1\" could not be written. %2")
                      .arg(QDir::toNativeSeparators(written), qt_error_string(ENOSPC));
        QCOMPARE(shownInformativeTexts(), QStringList(reason));
        if (way == "full")
            STEP(screenshotScreen("kestrum2-closing-while-saving-failed.png"));
        QCOMPARE(root->property("busyText").toString(), QString());
        QVERIFY(!QFile::exists(written));
        QCOMPARE(state(), QString("Kestrum2ResultsState"));
        QVERIFY(m_core->currentExperiment());
        hold.end();
        STEP(answerMessageBox(QMessageBox::Ok));
        WAIT_VERIFY(saveDialog->property("visible").toBool());
        QVERIFY(root->property("runsWaitingForFile").toBool());
        QVERIFY(m_window->isVisible());

        // The runs wait as after any failed save: closing asks about them.
        m_window->close();
        QVERIFY(m_window->isVisible());
        QVERIFY(rootDialog("discardRunsDialog")->property("visible").toBool());
        if (way == "folder") {
            STEP(answerMessageBox(QMessageBox::Yes));
        } else {
            STEP(answerMessageBox(QMessageBox::No));
            const QString again = m_dir.filePath("kept after closing");
            saved.clear();
            QCOMPARE(call(page, "saveChosenRun", QUrl::fromLocalFile(again).toString()).toInt(), 0);
            WAIT_COMPARE(saved.count(), 1);
            QCOMPARE(saved.first().first().toInt(), 0);
            QVERIFY(QFile::exists(again + ".ksm"));
            QVERIFY(m_window->isVisible());
            QCOMPARE(shownInformativeTexts(), QStringList());
            m_window->close();
        }
        WAIT_VERIFY(!m_window->isVisible());
    }

    for (QWindow *window : QGuiApplication::topLevelWindows())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " stayed on screen"));
    QVERIFY(!saveDialog || !saveDialog->property("visible").toBool());
    // The software scene graph lets go of a window's textures only when the
    // window is torn down shown, as after every other case.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window, TestWait::limitMs));
}
