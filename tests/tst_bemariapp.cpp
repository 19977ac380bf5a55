// The road of a "BEMARI" or "BEMARI+" user through the real scene with a real
// Core, against a simulated sound level meter on a pseudo-terminal, found
// through VALTRIX_EXTRA_PORTS: everything is driven by the objects' names, as
// a user would click it. Only the native file dialogs are answered through
// the pages' own functions, since they cannot be clicked offscreen.
#include "AppScene.h"
#include "AppWalk.h"
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Experiment.h"
#include "PdfText.h"
#include "ReportViewer.h"
#include "SceneSteps.h"
#include "SimulatedBemari.h"
#include "SimulatedBemariRuns.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"
#include "TestIdle.h"
#include "TestWait.h"

#include <QFile>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QXYSeries>
#include <QtTest>

#include <memory>

using SceneSteps::click;

namespace {

// Run 0 is shown first after each download, so the results checks wait for its 35 samples. The
// expected exposure time puts this count in the seconds field ("00:00:35"), so that check only
// holds while the count stays under 60.
constexpr int kRecordsOfRun0 = 35;
// Run 1's length is checked as "Size: 22" in its list row and as the sample count after stepping
// to it. The long-name and comma walks give their runs this length too.
constexpr int kRecordsOfRun1 = 22;
// Runs named as long as a name may be: enough of them for their faults'
// message to be taller than a small screen.
constexpr int kLongNamedRuns = 6;

// Every simulated run starts at 08:30 UTC on the given day of one month. readTheResults looks for
// "8:30" in the shown date, and the long-name walk passes days 10 to 15.
QDateTime runStart(int day)
{
    return QDateTime(QDate(2024, 5, day), QTime(8, 30), Qt::UTC);
}

// What a model's pages are called in the scene.
struct ModelPages
{
    // The model as given to pagesOf; the walks compare it with "BEMARI+" to choose each model's
    // own checks.
    QByteArray model;
    QString title;
    // Appended with a dot to every saved path, and expected in the save dialog's first name
    // filter, so a name given as "hall-bmv" is written as "hall-bmv.bmv" for a "BEMARI".
    QString extension;
    // Object names looked up with named() by devicePage() and resultsPage() on every call.
    const char *devicePage;
    const char *resultsPage;
    // Values state() must report while the device page, or the results page, is current; the home
    // page reports an empty state.
    QString deviceState;
    QString resultsState;
    // The screenshots' name prefix.
    QString shotPrefix;
};

// Only "BEMARI+" gets the plus pages; every other model, "BEMARI" included, falls through to the
// plain ones.
ModelPages pagesOf(const QByteArray &model)
{
    if (model == "BEMARI+")
        return {model,
                "Bemari+",
                "bmq",
                "pageBemariPlus",
                "pageBemariPlusResults",
                "BemariPlusState",
                "BemariPlusResultsState",
                "bemariplus"};
    return {model,
            "Bemari",
            "bmv",
            "pageBemari",
            "pageBemariResults",
            "BemariState",
            "BemariResultsState",
            "bemari"};
}

} // namespace

// Every walk starts in init with a fresh simulated instrument holding two runs and a fresh scene,
// and cleanup tears both down. Only the temporary directory lives across walks, so each walk
// writes under file names of its own. Because init fetches the "model" column, every walk needs a
// data function that supplies it, even one with a single row.
class TstBemariApp : public AppWalk
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void configureTheInstrument_data() { addModelRows(); }
    void configureTheInstrument();
    void downloadSaveAndEvaluate_data() { addModelRows(); }
    void downloadSaveAndEvaluate();
    void eraseTheMemory_data() { addModelRows(); }
    void eraseTheMemory();
    void linkLostDuringDownload_data() { addModelRows(); }
    void linkLostDuringDownload();
    void faultyRunsOfLongNamesAreAllTold_data();
    void faultyRunsOfLongNamesAreAllTold();
    // Shares the single "BEMARI" row of the long-name walk, so the comma walk runs for one model
    // only.
    void labelOfCommasKeptWhole_data() { faultyRunsOfLongNamesAreAllTold_data(); }
    void labelOfCommasKeptWhole();

private:
    static void addModelRows();
    // Pages are found anew by object name on each call and are never held between steps.
    QObject *devicePage() const { return named(m_pages.devicePage); }
    QObject *resultsPage() const { return named(m_pages.resultsPage); }
    QQuickWindow *configWindow() const;
    QQuickWindow *reportWindow() const;
    QQuickItem *runRow(int row) const;
    int shownSamples() const;
    void waitInView(QQuickItem *tabContent) const;

    void openInstrument();
    void openConfiguration();
    void downloadBothRuns(const QString &path);
    void readTheResults();
    void pinTheLastLevel(QObject *chart);
    void stepThroughRuns();
    void printReport();
    void writeReport(const QString &pdf);
    void reopenTheSavedFile(const QString &file);

    // Filled in init from the current row's model, and read by every helper that looks up a page
    // or checks a state.
    ModelPages m_pages;
    // Owns the simulated instrument. m_state points into it and is cleared before cleanup destroys
    // it.
    std::unique_ptr<SimulatedInstrument> m_instrument;
    SimulatedBemari *m_state = nullptr;
    // Created once for the whole case and checked valid in initTestCase. The saved data files and
    // PDFs of all walks collect here.
    QTemporaryDir m_dir;
};

// Gives each walk two rows, so it runs once against a "BEMARI" and once against a "BEMARI+".
void TstBemariApp::addModelRows()
{
    QTest::addColumn<QByteArray>("model");
    QTest::newRow("BEMARI") << QByteArray("BEMARI");
    QTest::newRow("BEMARI+") << QByteArray("BEMARI+");
}

void TstBemariApp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Paired with endWalks in cleanupTestCase.
    startWalks();
}

void TstBemariApp::init()
{
    // The order matters here. The pages and the simulated model come from the row, then the runs
    // go into the instrument's memory, and only then is the scene opened on the instrument's port.
    QFETCH(QByteArray, model);
    m_pages = pagesOf(model);
    // Each walk gets a new instrument, so the commands, runs and scripted faults of one walk never
    // reach the next.
    m_instrument.reset(new SimulatedInstrument);
    // A null model state ends the walk before any scene is opened.
    QVERIFY(installSimulatedModel(*m_instrument, model));
    m_state = SimulatedBemari::of(m_instrument.get());
    QVERIFY(m_state);

    // Run 0 has a minimum the instrument left empty; run 1 of a "BEMARI+" is
    // overloaded.
    SimulatedBemariRuns::Header first;
    // Both headers are built for the row's model, since makeRun receives the plus flag through
    // them.
    first.plus = model == "BEMARI+";
    first.lMin = "";
    first.weightings[2].eq = "";
    SimulatedBemariRuns::Header second;
    second.plus = first.plus;
    // Only run 1 gets this label. Run 0 keeps the header's default one, which the results expect
    // as "ROOM 2".
    second.label = "ROOM 3";
    // Only a "BEMARI+" gets an overloaded run, and stepThroughRuns expects "OL" in its boxes.
    second.overload = first.plus ? "1" : "0";
    m_instrument->addRun(SimulatedBemariRuns::makeRun(0, kRecordsOfRun0, runStart(17), first));
    m_instrument->addRun(SimulatedBemariRuns::makeRun(1, kRecordsOfRun1, runStart(18), second));
    // The scene is handed the instrument's pseudo-terminal path as its one extra port.
    openScene({m_instrument->portPath()});
}

void TstBemariApp::cleanup()
{
    // The scene goes first, while the instrument it talks to still exists. m_state is cleared
    // before the instrument that owns it is destroyed.
    closeScene();
    m_state = nullptr;
    m_instrument.reset();
}

void TstBemariApp::cleanupTestCase()
{
    endWalks();
}

// ------------------------------------------------------------------ helpers

QQuickWindow *TstBemariApp::configWindow() const
{
    // Read through the device page's configWindow property on each call; qobject_cast gives null
    // when the property holds no window.
    return qobject_cast<QQuickWindow *>(devicePage()->property("configWindow").value<QObject *>());
}

QQuickWindow *TstBemariApp::reportWindow() const
{
    // Read through the results page's printerConfiguration property on each call; null when the
    // property holds no window.
    return qobject_cast<QQuickWindow *>(
        resultsPage()->property("printerConfiguration").value<QObject *>());
}

QQuickItem *TstBemariApp::runRow(int row) const
{
    // Rows come from the list view named "listview" inside the page's experimentList, and row 0 is
    // the first run listed.
    return listRow(named("listview", named("experimentList", devicePage())), row);
}

int TstBemariApp::shownSamples() const
{
    // Returns -1 while the results page has no samples model, so a wait for a sample count cannot
    // be met before the model exists.
    QObject *model = resultsPage()->property("samplesModel").value<QObject *>();
    return model ? model->property("count").toInt() : -1;
}

// The tabs slide their pages in; a page is clicked once it is in its place.
void TstBemariApp::waitInView(QQuickItem *tabContent) const
{
    QVERIFY(tabContent);
    // In its place: in the left half of the window, and still between two
    // looks.
    double last = -1;
    // Each call compares the page's left edge with the edge seen on the call before. last starts
    // at -1, which no edge at or right of 0 can match, so at least two looks are needed. In a
    // window 800 wide, an edge seen at 120 twice passes, while an edge at 950, or one still
    // moving, fails.
    const auto settled = [&] {
        const double left = tabContent->mapToScene(QPointF(0, 0)).x();
        const bool still = left == last;
        last = left;
        return still && left >= 0 && left < m_window->width() / 2;
    };
    WAIT_VERIFY(settled());
}

void TstBemariApp::openInstrument()
{
    // Opens the instrument found on the one extra port as the row's model. The device page must
    // then list exactly the two runs init added: the first as "1: AREA" and the second with its 22
    // records.
    STEP(openFoundDevice(m_pages.model, 1, TestIdle::QuietLinkMs));
    WAIT_COMPARE(state(), m_pages.deviceState);
    QVERIFY(qobject_cast<QQuickItem *>(devicePage())->isVisible());
    QCOMPARE(devicePage()->property("pageTitle").toString(), m_pages.title);
    WAIT_COMPARE(named("experimentList", devicePage())->property("count").toInt(), 2);
    QCOMPARE(text("runLabel", runRow(0)), QString("1: AREA"));
    QVERIFY(text("runDate", runRow(0)).startsWith("Date: "));
    QCOMPARE(text("runSize", runRow(1)), QString("Size: %1").arg(kRecordsOfRun1));
}

void TstBemariApp::openConfiguration()
{
    click(item("configureBtn", devicePage()));
    // The window is first seen visible and then waited for until it is exposed, before any of its
    // items is clicked.
    WAIT_VERIFY(configWindow()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(configWindow(), TestWait::limitMs));
}

// -------------------------------------------------------------------- walks

void TstBemariApp::configureTheInstrument()
{
    STEP(openInstrument());
    STEP(SceneSteps::screenshot(m_window, m_pages.shotPrefix + "-device-page.png"));

    // The window shows what the instrument holds.
    STEP(openConfiguration());
    // Taken once and used again after the window is reopened below, so the later checks read this
    // same window's buttons.
    QQuickWindow *window = configWindow();
    QCOMPARE(window->title(), m_pages.title + " - Configuration");
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QVERIFY(named("timeSlow", window)->property("checked").toBool());
    QVERIFY(named("frequencyA", window)->property("checked").toBool());
    QVERIFY(named("octave1_1", window)->property("checked").toBool());
    STEP(SceneSteps::screenshot(window, m_pages.shotPrefix + "-configuration.png"));

    // New settings reach the instrument.
    STEP(click(item("timeFast", window)));
    STEP(click(item("frequencyC", window)));
    STEP(click(item("octave1_3", window)));
    STEP(click(item("applyCfgBtn", window)));
    WAIT_VERIFY(rootDialog("configSuccesfulDialog")->property("visible").toBool());
    QVERIFY(!window->isVisible());
    // m_state holds what the simulated instrument was told, so these checks show each clicked
    // choice was written to it and not only shown.
    QCOMPARE(m_state->timeWeighting, QByteArray("Fast"));
    QCOMPARE(m_state->frequencyWeighting, QByteArray("C"));
    QCOMPARE(m_state->octaveAnalysis, QByteArray("1/3"));
    // The success dialog is closed through its own close method before the window is opened again.
    QMetaObject::invokeMethod(rootDialog("configSuccesfulDialog"), "close");

    // Opened again, the window reads the instrument anew.
    STEP(openConfiguration());
    QVERIFY(named("timeFast", window)->property("checked").toBool());
    QVERIFY(named("frequencyC", window)->property("checked").toBool());
    QVERIFY(named("octave1_3", window)->property("checked").toBool());
    STEP(click(item("closeCfgBtn", window)));
    QVERIFY(!window->isVisible());
}

void TstBemariApp::downloadSaveAndEvaluate()
{
    STEP(openInstrument());
    QObject *page = devicePage();

    // "Accept" without a run says so and sends nothing.
    m_instrument->clearCommands();
    STEP(click(item("acceptBtn", page)));
    QQuickItem *warning = item("noRunWarning", page);
    QVERIFY(warning->property("shown").toBool());
    QCOMPARE(warning->property("text").toString(),
             QString("You shall select at least one exposure component"));
    // The warning's text and red colour are checked exactly, and no save dialog may follow it.
    QCOMPARE(warning->property("color").value<QColor>(), QColor("#d71e1e"));
    QVERIFY(m_instrument->commands().isEmpty());
    QVERIFY(!named("saveDialog", page)->property("visible").toBool());

    // The name carries the extension in its text but not as a suffix. "hall-bmv" is saved as
    // "hall-bmv.bmv" for a "BEMARI", and "hall-bmq" as "hall-bmq.bmq" for a "BEMARI+".
    const QString path = m_dir.filePath(QString("hall-%1").arg(m_pages.extension));
    STEP(downloadBothRuns(path));
    STEP(readTheResults());
    STEP(stepThroughRuns());
    STEP(printReport());

    // Back on the device page, the runs are still listed.
    STEP(click(item("backButton")));
    QCOMPARE(state(), m_pages.deviceState);
    QCOMPARE(named("experimentList", devicePage())->property("count").toInt(), 2);
    // Reopened from home under the name the download actually wrote, extension included.
    STEP(reopenTheSavedFile(path + "." + m_pages.extension));
}

// Two checked runs are downloaded with the bar moving and saved in one file;
// the name typed without an extension gets the model's.
void TstBemariApp::downloadBothRuns(const QString &path)
{
    QObject *page = devicePage();
    // Row 1 is chosen by its check box and row 0 by a click on the row itself. chosenRuns keeps
    // the order of choosing, hence {1, 0} rather than row order.
    STEP(click(item("runCheck", runRow(1))));
    STEP(click(runRow(0)));
    QCOMPARE(page->property("chosenRuns").toList(), QVariantList({1, 0}));
    STEP(click(item("acceptBtn", page)));
    // A valid choice leaves the warning's text empty.
    QCOMPARE(text("noRunWarning", page), QString());
    const QPointer<QObject> saveDialog = named("saveDialog", page);
    WAIT_VERIFY(saveDialog->property("visible").toBool());
    QCOMPARE(saveDialog->property("title").toString(), QString("Save file as"));
    // The first name filter must name the model's extension.
    QCOMPARE(saveDialog->property("nameFilters").toStringList().first(),
             QString("Suite Valtrix Files (*.%1)").arg(m_pages.extension));

    QList<double> progress;
    QObject *bar = named("downloadProgress", page);
    // Each progressBarUpdated signal records the bar's value at that moment. The lambda captures
    // the local list and the bar by reference, so it is disconnected before the function returns.
    connect(m_core.get(), &Core::progressBarUpdated, this,
            [&] { progress.append(bar->property("value").toDouble()); });
    // saveChosenRuns takes the path as a file URL and returns 0 here. linkLostDuringDownload sees
    // -3 from it when the link drops.
    QCOMPARE(call(page, "saveChosenRuns", QUrl::fromLocalFile(path).toString()).toInt(), 0);
    disconnect(m_core.get(), &Core::progressBarUpdated, this, nullptr);
    // The recorded values are only checked once the background work is done.
    STEP(waitForBackgroundWork());
    // At least four updates, one of them strictly between 0 and 100, show that the bar passed
    // through values between empty and full.
    QVERIFY(progress.size() >= 4);
    QVERIFY(
        std::any_of(progress.begin(), progress.end(), [](double v) { return v > 0 && v < 100; }));
    // The device page is gone with the download saved; its bar ended full.
    QCOMPARE(progress.last(), 100.0);
    // The header command names the page first and then the run, so this is page 1 of run 0; it
    // must be sent exactly once during the whole download.
    QVERIFY(m_instrument->commandsStartingWith("AT+VFXPHDR=1,0").size() == 1);

    QFile file(path + "." + m_pages.extension);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root;
    // The written file must decode as a data file envelope and hold one run object per chosen run.
    QCOMPARE(DataFileEnvelope::decode(file.readAll(), root), DataFileEnvelope::Ok);
    QCOMPARE(DataFileEnvelope::runObjects(root).size(), 2);
    // Once saved, the scene moves to the results page, which shows run 0 first with its 35
    // samples.
    QCOMPARE(state(), m_pages.resultsState);
    WAIT_COMPARE(shownSamples(), kRecordsOfRun0);
}

// The grid, the tabs and the boxes of the first run.
void TstBemariApp::readTheResults()
{
    QObject *page = resultsPage();
    const bool plus = m_pages.model == "BEMARI+";
    // The two models spell their titles differently: two spaces after "Bemari+", and a spaced dash
    // after "Bemari".
    QCOMPARE(page->property("pageTitle").toString(),
             plus ? QString("Bemari+  Results") : QString("Bemari - Results"));
    QObject *info = named("bemariExpInfo", page);
    QCOMPARE(text("infoEvent", info), QString("1"));
    QCOMPARE(text("infoExperiment", info), QString("ROOM 2"));
    // The date is only checked for the 08:30 start time, and it is printed in full when that is
    // missing.
    QVERIFY2(text("infoDate", info).contains("8:30"), qPrintable(text("infoDate", info)));
    // The exposure time follows the record count at one second a sample, so 35 records give
    // "00:00:35".
    QCOMPARE(text("infoExpTime", info), QString("00:00:%1").arg(kRecordsOfRun0));
    QCOMPARE(text("infoPauseTime", info), QString("01:02:05"));
    QCOMPARE(text("infoSampleTime", info), QString("1"));
    // The time weighting field is hidden for a "BEMARI+", so its text and the frequency
    // weighting's are only checked on a "BEMARI".
    QCOMPARE(item("infoTimeWeighting", info)->isVisible(), !plus);
    if (!plus) {
        QCOMPARE(text("infoTimeWeighting", info), QString("Slow (S)"));
        QCOMPARE(text("infoFrequencyWeighting", info), QString("A"));
    }
    QCOMPARE(text("infoOctaveAnalysis", info), QString("1/1"));
    // Only the shape of the pre-check is checked: it must hold a space followed by an opening
    // parenthesis.
    QVERIFY2(text("infoPreCheck", info).contains(" ("), qPrintable(text("infoPreCheck", info)));

    // The three tabs, each shown in turn.
    QObject *tabs = named("bemariTabs", page);
    QCOMPARE(tabs->property("count").toInt(), 3);
    QCOMPARE(text("tab_noise", tabs), QString("L<sub>Aeq</sub> x Time"));
    QCOMPARE(text("tab_leq", tabs), QString("L<sub>eq</sub> x Octave"));
    QCOMPARE(text("tab_results", tabs), QString("Results"));
    const QString prefix = m_pages.shotPrefix;
    // The level chart's series comes from its series property, and it must come to hold one point
    // per record of run 0.
    auto *levels = qobject_cast<QtCharts::QXYSeries *>(
        named("noiseChart", page)->property("series").value<QObject *>());
    QVERIFY(levels);
    WAIT_COMPARE(levels->count(), kRecordsOfRun0);
    STEP(SceneSteps::screenshot(m_window, prefix + "-results-level.png"));
    STEP(pinTheLastLevel(named("noiseChart", page)));
    STEP(SceneSteps::screenshot(m_window, prefix + "-results-level-last-point.png"));
    // Each tab's content is waited for in its place before its items are clicked or shot.
    STEP(click(item("tab_leq", tabs)));
    QObject *bands = named("leqChart", page);
    STEP(waitInView(qobject_cast<QQuickItem *>(bands)));
    // Ten octave bands, the same count a run's header yields in the device tests.
    WAIT_COMPARE(bands->property("barSet").value<QObject *>()->property("count").toInt(), 10);
    STEP(click(item("aCurve", bands)));
    // Clicking aCurve switches the band chart to the A weighting.
    QCOMPARE(bands->property("weighting").toString(), QString("A"));
    STEP(SceneSteps::screenshot(m_window, prefix + "-results-bands.png"));
    STEP(click(item("tab_results", tabs)));
    QObject *view = named("resultsView", page);
    STEP(waitInView(qobject_cast<QQuickItem *>(view)));
    if (plus) {
        QObject *analysis = named("analysisBox", view);
        // Expected numbers are formatted through the current QLocale with two decimals, so 80.10
        // is written "80.10" or "80,10" as the locale does. A missing value reads "---".
        QCOMPARE(named("parAeq", analysis)->property("parValue").toString(), QString("---"));
        QCOMPARE(named("parZeq", analysis)->property("parValue").toString(),
                 QLocale().toString(80.10, 'f', 2));
        QCOMPARE(named("parZIMax", named("maxMinBox", view))->property("parValue").toString(),
                 QLocale().toString(99.80, 'f', 2));
    } else {
        QObject *analysis = named("analysisBox", view);
        QCOMPARE(analysis->property("par1").toString(), QLocale().toString(78.30, 'f', 2));
        QCOMPARE(analysis->property("par4").toString(), QString("---"));
        // The fifth box of a "BEMARI" holds the peak level, and its label uses a rich-text
        // subscript.
        QCOMPARE(analysis->property("par5Label").toString(), QString("L<sub>Peak</sub> [dB]:"));
        QCOMPARE(named("statisticsBox", view)->property("par1").toString(),
                 QLocale().toString(88.10, 'f', 2));
    }
    STEP(SceneSteps::screenshot(m_window, prefix + "-results-boxes.png"));
}

// A click on the run's last level pins its value box, which stands whole
// within the plot, left of the point at the plot's right edge.
void TstBemariApp::pinTheLastLevel(QObject *chart)
{
    auto *levels =
        qobject_cast<QtCharts::QXYSeries *>(chart->property("series").value<QObject *>());
    QVERIFY(levels && levels->count() > 0);
    QPointF position;
    // mapToPosition is called by name on the chart item with the last point and its series, and
    // gives the point's position in the chart's own coordinates.
    QVERIFY(QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, position),
                                      Q_ARG(QPointF, levels->at(levels->count() - 1)),
                                      Q_ARG(QtCharts::QAbstractSeries *, levels)));
    auto *chartItem = qobject_cast<QQuickItem *>(chart);
    // The click goes to the window at that position mapped to scene coordinates. With 35 records,
    // the selected index must become 34.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier,
                      chartItem->mapToScene(position).toPoint());
    WAIT_COMPARE(chart->property("selectedIndex").toInt(), levels->count() - 1);
    QQuickItem *box = item("valueBox", named("noiseHover", chart));
    QVERIFY(box->isVisible());
    const QRectF plot = chart->property("plotArea").toRectF();
    // The value box's rectangle is mapped into the chart's coordinates so it can be compared with
    // the plot area. A failure prints both rectangles as "x,y wxh".
    const QRectF shown = box->mapRectToItem(chartItem, QRectF(0, 0, box->width(), box->height()));
    const auto place = [](const QRectF &r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(plot.contains(shown), qPrintable(place(shown) + " outside " + place(plot)));
    QVERIFY(shown.right() < position.x());
}

// The two runs of the file, one after the other; the second run of a
// "BEMARI+" is overloaded.
void TstBemariApp::stepThroughRuns()
{
    QObject *page = resultsPage();
    QQuickItem *previous = item("previousRun", page);
    QQuickItem *next = item("nextRun", page);
    // On the first run the previous button is shown but disabled. After one step the next button
    // is disabled, since the file holds only two runs.
    QVERIFY(previous->isVisible());
    QVERIFY(!previous->isEnabled());
    STEP(click(next));
    // Stepping forward shows run 1's 22 samples and its label.
    WAIT_COMPARE(shownSamples(), kRecordsOfRun1);
    QCOMPARE(text("infoExperiment", named("bemariExpInfo", page)), QString("ROOM 3"));
    QVERIFY(!next->isEnabled());
    if (m_pages.model == "BEMARI+") {
        QObject *view = named("resultsView", page);
        // The overloaded run shows "OL" in place of values, in both the analysis box and the
        // statistics box.
        QCOMPARE(named("parAeq", named("analysisBox", view))->property("parValue").toString(),
                 QString("OL"));
        QCOMPARE(named("par50", named("statisticsBox", view))->property("parValue").toString(),
                 QString("OL"));
    }
    STEP(click(previous));
    // Stepping back shows run 0 again, with 35 samples and "ROOM 2".
    WAIT_COMPARE(shownSamples(), kRecordsOfRun0);
    QCOMPARE(text("infoExperiment", named("bemariExpInfo", page)), QString("ROOM 2"));
}

// The report window refuses an empty file name, then sends its options; a
// written report reaches the desktop's viewer as a PDF.
void TstBemariApp::printReport()
{
    QObject *page = resultsPage();
    QQuickWindow *report = reportWindow();
    QVERIFY(report);
    // generateReport on the results page opens the window held in its printerConfiguration
    // property.
    STEP(click(item("generateReport", page)));
    QVERIFY(QTest::qWaitForWindowExposed(report, TestWait::limitMs));
    QCOMPARE(report->title(), m_pages.title + " - Report configuration");
    STEP(SceneSteps::screenshot(report, m_pages.shotPrefix + "-report-window.png"));

    // With no file name set yet, Generate only shows the error, and the window stays open.
    STEP(click(item("generatePdf", report)));
    QVERIFY(named("fileNameError", report)->property("shown").toBool());
    QCOMPARE(text("fileNameError", report), QString("File name shall not be empty"));
    QVERIFY(report->isVisible());

    const QString pdf = m_dir.filePath(m_pages.shotPrefix + "-report.pdf");
    QObject *company = named("cmpnyName", report);
    // setProperty returns true only for a declared property, so these checks also fail if the
    // field lacks a text or checked property.
    QVERIFY(company->setProperty("text", "ACME Foundry"));
    QVERIFY(company->setProperty("checked", true));
    STEP(writeReport(pdf));
    // The options reached the report: the company the window named, and
    // both runs of the file.
    QVERIFY(PdfText::pageCount(pdf) >= 3);
    const QString first = PdfText::page(pdf, 1);
    QVERIFY2(first.contains("Noise Report"), qPrintable(first));
    QVERIFY2(first.contains("ACME Foundry"), qPrintable(first));
    const QString all = PdfText::pages(pdf).join('\n');
    QVERIFY(all.contains("ROOM 2"));
    QVERIFY(all.contains("ROOM 3"));
}

// The report window, open, writes its report as `pdf`, which reaches the
// desktop's viewer.
void TstBemariApp::writeReport(const QString &pdf)
{
    QQuickWindow *report = reportWindow();
    // The path goes in as a file URL through the fileName item's filename property.
    QVERIFY(
        named("fileName", report)->setProperty("filename", QUrl::fromLocalFile(pdf).toString()));
    // The viewer is made before the click so that it records the open. It must then hold exactly
    // one URL, the written PDF's.
    ReportViewer viewer;
    STEP(click(item("generatePdf", report)));
    STEP(waitForBackgroundWork());
    // A written report closes the window and leaves the printer error dialog hidden.
    QVERIFY(!report->isVisible());
    QVERIFY(!named("printerErrorDialog", named("bemariReportDialogs", report))
                 ->property("visible")
                 .toBool());
    QCOMPARE(viewer.opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
}

// From the home page the saved file opens on the results page.
void TstBemariApp::reopenTheSavedFile(const QString &file)
{
    // From the device page, the back button leads home, where state() is empty.
    STEP(click(item("backButton")));
    QCOMPARE(state(), QString());
    // openFile takes a file URL, as saveChosenRuns does.
    call(named("pageHome"), "openFile", QUrl::fromLocalFile(file).toString());
    STEP(waitForBackgroundWork());
    WAIT_COMPARE(state(), m_pages.resultsState);
    WAIT_COMPARE(shownSamples(), kRecordsOfRun0);
    QCOMPARE(text("infoExperiment", named("bemariExpInfo", resultsPage())), QString("ROOM 2"));
    // The reopened file holds both runs, so the next button is enabled on run 0.
    QVERIFY(item("nextRun", resultsPage())->isEnabled());
}

void TstBemariApp::eraseTheMemory()
{
    STEP(openInstrument());
    STEP(openConfiguration());
    QQuickWindow *window = configWindow();
    // Erasing asks first. Yes to eraseDialog starts it, and the success dialog must show once the
    // in-progress one is gone.
    STEP(click(item("eraseMemoryBtn", window)));
    QObject *dialogs = named("bemariConfigDialogs", window);
    WAIT_VERIFY(named("eraseDialog", dialogs)->property("visible").toBool());
    STEP(answerMessageBox(QMessageBox::Yes));
    WAIT_VERIFY(named("eraseSuccessfulDialog", dialogs)->property("visible").toBool());
    QVERIFY(!named("eraseInProgressDialog", dialogs)->property("visible").toBool());
    // The simulated memory is empty, and the device page's list follows it down to zero runs.
    QVERIFY(m_instrument->runs().isEmpty());
    QCOMPARE(named("experimentList", devicePage())->property("count").toInt(), 0);
    // Ok closes the success message before the window is closed.
    STEP(answerMessageBox(QMessageBox::Ok));
    STEP(click(item("closeCfgBtn", window)));
}

void TstBemariApp::linkLostDuringDownload()
{
    STEP(openInstrument());
    QObject *page = devicePage();
    // Only run 0 is chosen.
    STEP(click(runRow(0)));
    STEP(click(item("acceptBtn", page)));
    // The dropped link is scripted at the AT+VFRDXP command only after the run has been chosen and
    // accepted.
    m_instrument->scriptFault("AT+VFRDXP", SimulatedInstrument::Fault::DropLink, 2);
    const QString path = m_dir.filePath("lost");
    // A lost link makes saveChosenRuns return -3, where the other walks get 0.
    QCOMPARE(call(page, "saveChosenRuns", QUrl::fromLocalFile(path).toString()).toInt(), -3);
    WAIT_VERIFY(rootDialog("devDisconnectedDialog")->property("visible").toBool());
    // The scene falls back to home with the disconnect dialog, not the download failure one. It
    // leaves no file behind and no download running.
    QCOMPARE(state(), QString());
    QVERIFY(item("pageHome")->isVisible());
    QVERIFY(!rootDialog("downloadFailDialog")->property("visible").toBool());
    QVERIFY(!QFile::exists(path + "." + m_pages.extension));
    QCOMPARE(page->property("downloading").toBool(), false);
}

void TstBemariApp::faultyRunsOfLongNamesAreAllTold_data()
{
    QTest::addColumn<QByteArray>("model");
    // A single "BEMARI" row, which labelOfCommasKeptWhole reuses.
    QTest::newRow("BEMARI") << QByteArray("BEMARI");
}

// Runs whose names are as long as a name may be, with no space in them, each
// with records lost: the download's closing message names every run and
// what it lacks, each character of the names on screen. Taller than a small
// screen, the message scrolls its list and keeps its button on the screen.
void TstBemariApp::faultyRunsOfLongNamesAreAllTold()
{
    // The runs added in init are cleared, and every run's list texts are set to this one text
    // before the six runs are added.
    const QByteArray name = simulatedFreeText(256);
    m_instrument->clearRuns();
    setSimulatedFreeTexts(*m_instrument, name, RunListTexts);
    // Six runs of 22 records each, starting on days 10 to 15.
    for (int run = 0; run < kLongNamedRuns; ++run)
        addSimulatedRun(*m_instrument, run, kRecordsOfRun1, runStart(10 + run));
    STEP(openFoundDevice(m_pages.model, 1, TestIdle::QuietLinkMs));
    WAIT_COMPARE(named("experimentList", devicePage())->property("count").toInt(), kLongNamedRuns);
    // Every run is checked, so all six are downloaded.
    for (int row = 0; row < kLongNamedRuns; ++row)
        STEP(click(item("runCheck", runRow(row))));
    STEP(click(item("acceptBtn", devicePage())));
    WAIT_VERIFY(named("saveDialog", devicePage())->property("visible").toBool());
    // Every block of records comes without its second record.
    m_instrument->scriptFault("AT+VFRDXP", SimulatedInstrument::Fault::DropRecord, 0);
    const QString path = m_dir.filePath("faulty-long-names");
    // Lost records do not fail the save. It still returns 0, and the shortfall is told in a
    // message instead.
    QCOMPARE(call(devicePage(), "saveChosenRuns", QUrl::fromLocalFile(path).toString()).toInt(), 0);
    QObject *told = rootDialog("downloadShortfallDialog");
    WAIT_VERIFY(told->property("visible").toBool());
    // The message holds one line per run, in run order. Each line starts with the run's number
    // counted from 1, the whole name and a dash, so run 0's line starts "1: ", then the name, then
    // " — ".
    const QStringList lines = told->property("informativeText").toString().split('\n');
    QCOMPARE(lines.size(), kLongNamedRuns);
    for (int run = 0; run < kLongNamedRuns; ++run)
        QVERIFY2(lines[run].startsWith(QString("%1: %2 — ").arg(run + 1).arg(QString(name))),
                 qPrintable(lines[run]));
    // shownInformativeTexts must hold this one text whole, and cutMessageBoxes must hold nothing.
    WAIT_COMPARE(shownInformativeTexts(), QStringList({lines.join('\n')}));
    WAIT_COMPARE(cutMessageBoxes(), QStringList());
    STEP(screenshotScreen(m_pages.shotPrefix + "-download-faulty-long-names.png"));
    // Ok hides the message before the background work is awaited.
    STEP(answerMessageBox(QMessageBox::Ok));
    WAIT_VERIFY(!told->property("visible").toBool());
    STEP(waitForBackgroundWork());
}

// A run whose name and label hold commas, as a user may write them: listed,
// downloaded, shown, saved, printed and opened again with every comma in
// its place.
void TstBemariApp::labelOfCommasKeptWhole()
{
    // Both texts hold commas, and the label also ends in one. A comma-split or trimmed field would
    // change what is shown.
    const QByteArray name = "Linha 3, norte";
    const QByteArray label = "Linha 3, norte, forno 2,";
    m_instrument->clearRuns();
    setSimulatedFieldText(*m_instrument, "name", name);
    setSimulatedFieldText(*m_instrument, "label", label);
    addSimulatedRun(*m_instrument, 0, kRecordsOfRun1, runStart(17));
    STEP(openFoundDevice(m_pages.model, 1, TestIdle::QuietLinkMs));
    WAIT_COMPARE(named("experimentList", devicePage())->property("count").toInt(), 1);
    // The list row shows the name, while the results and the report show the label.
    QCOMPARE(text("runLabel", runRow(0)), QString("1: ") + name);
    STEP(click(runRow(0)));
    STEP(click(item("acceptBtn", devicePage())));
    WAIT_VERIFY(named("saveDialog", devicePage())->property("visible").toBool());
    // The saved file is "commas" plus the model's extension.
    const QString path = m_dir.filePath("commas");
    QCOMPARE(call(devicePage(), "saveChosenRuns", QUrl::fromLocalFile(path).toString()).toInt(), 0);
    STEP(waitForBackgroundWork());
    WAIT_COMPARE(state(), m_pages.resultsState);
    WAIT_COMPARE(shownSamples(), kRecordsOfRun1);
    QCOMPARE(text("infoExperiment", named("bemariExpInfo", resultsPage())), QString(label));
    STEP(SceneSteps::screenshot(m_window, m_pages.shotPrefix + "-results-label-of-commas.png"));

    STEP(click(item("generateReport", resultsPage())));
    QVERIFY(QTest::qWaitForWindowExposed(reportWindow(), TestWait::limitMs));
    const QString pdf = m_dir.filePath(m_pages.shotPrefix + "-label-of-commas.pdf");
    STEP(writeReport(pdf));
    const QString printed = PdfText::pages(pdf).join('\n');
    // The label must come out of the PDF's text whole, every comma included.
    QVERIFY2(printed.contains(label), qPrintable(printed));
    PdfText::keepIfAsked(m_dir);

    // Two back clicks: from the results page to the device page, then from the device page to
    // home.
    STEP(click(item("backButton")));
    STEP(click(item("backButton")));
    // The file is opened again from home and must show the same label.
    call(named("pageHome"), "openFile",
         QUrl::fromLocalFile(path + "." + m_pages.extension).toString());
    STEP(waitForBackgroundWork());
    WAIT_COMPARE(state(), m_pages.resultsState);
    WAIT_COMPARE(shownSamples(), kRecordsOfRun1);
    QCOMPARE(text("infoExperiment", named("bemariExpInfo", resultsPage())), QString(label));
    STEP(SceneSteps::screenshot(m_window,
                                m_pages.shotPrefix + "-results-label-of-commas-reopened.png"));
}

QTEST_MAIN(TstBemariApp)
#include "tst_bemariapp.moc"
