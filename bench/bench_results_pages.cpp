// Every model's results page with its longest run (32,400 one-second samples;
// the "KESTRUM 4" with three expansion boards), in the application's own
// scene (main.qml with a real Core, offscreen). The run is downloaded from a
// simulated instrument in another process through the device page, as a user
// does, and its saved file is then opened from the home page four times. For
// the download and for each opening it prints the time to the page, the
// longest gap between two frames until the charts of the page are filled
// (their markers all made and drawn), the time from the page shown to the
// frame that shows its charts' last marker, and the process's resident memory
// once the page has settled and its peak memory during that showing (the
// download's peak counts from the start, each opening's from its own start).
// A tab whose charts are drawn when it is brought up ("RUMO"'s, and "DRAVO
// 2"'s noise chart) is brought up after each showing: the time from the tab
// shown to the frame that shows its chart's last marker, and the longest
// frame gap meanwhile.
//
// The goals: the page within 1 s, the last marker of its charts (and of the
// tab's) within 1 s of the page (the tab) shown, no frame gap above 0.2 s,
// less than 400 MB with the run open, and the fourth opening within 15 MB of
// the first. A line that misses one ends with "MISSED".
//
//   bench_results_pages [MODEL...]   every model, or the ones named, each in a
//                                    process of its own
//   bench_results_pages --model NAME  one model in this process
#include "BenchModels.h"
#include "BenchScene.h"
#include "BenchSupport.h"
#include "Core.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

constexpr int kOpenings = 4;
constexpr double kPageSeconds = 1.0;
constexpr double kMarkerSeconds = 1.0;
constexpr double kGapSeconds = 0.2;
constexpr double kResidentMegabytes = 400;
constexpr double kGrowthMegabytes = 15;
// Events run this long after a page is filled before memory is read, so
// that whatever the page lets go of is gone.
constexpr int kSettleMs = 500;

// One showing of a run: from its start (the download's end, or the file
// asked for) to the page and to its charts filled.
struct Showing
{
    double pageSeconds = -1;
    double filledSeconds = -1;
    // From the page shown to the frame that shows its last marker.
    double markerSeconds = -1;
    double gapSeconds = -1;
    // Bringing up the tab drawn when first shown, if any: from the tab shown
    // to the frame that shows its last marker.
    double tabSeconds = -1;
    double tabGapSeconds = -1;
    double residentMegabytes = -1;
    double peakMegabytes = -1;

    bool met() const
    {
        return pageSeconds >= 0 && pageSeconds <= kPageSeconds && filledSeconds >= 0 &&
               markerSeconds <= kMarkerSeconds && gapSeconds <= kGapSeconds &&
               residentMegabytes < kResidentMegabytes && tabSeconds <= kMarkerSeconds &&
               tabGapSeconds <= kGapSeconds;
    }
};

class ModelBench
{
public:
    ModelBench(const BenchModel &model, QTextStream &out)
        : m_model(model)
        , m_out(out)
    {
    }

    int run()
    {
        if (!m_scene.open(m_model.simulatorArguments(), m_model.deviceState, m_out))
            return 1;
        QObject *device = m_scene.page(m_model.devicePage);
        if (!device) {
            m_out << m_model.productName << ": the pages were not found\n";
            return 1;
        }
        if (!startDownload(device)) {
            m_out << m_model.productName << ": the download failed\n";
            return 1;
        }
        const Showing downloaded = waitForPage(-1);
        const QString file = savedFile();
        if (file.isEmpty() || downloaded.filledSeconds < 0) {
            m_out << m_model.productName << ": the downloaded run was not shown\n";
            return 1;
        }
        print(QStringLiteral("download"), downloaded);
        Showing first;
        for (int opening = 1; opening <= kOpenings; ++opening) {
            const Showing opened = open(file);
            if (opened.filledSeconds < 0) {
                m_out << m_model.productName << ": the file was not shown\n";
                return 1;
            }
            if (opening == 1)
                first = opened;
            if (opening == 1 || opening == kOpenings)
                print(QStringLiteral("opening %1").arg(opening), opened,
                      opening == kOpenings ? &first : nullptr);
        }
        return 0;
    }

private:
    bool startDownload(QObject *device)
    {
        const QString url = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("day"))).toString();
        return ::startDownload(device, m_model, url);
    }

    QString savedFile() const
    {
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
        return files.size() == 1 ? m_dir.filePath(files.first()) : QString();
    }

    Showing open(const QString &file)
    {
        QObject *root = m_scene.root;
        call(root, "goHome");
        m_scene.frames->waitFor([&] { return root->property("state").toString().isEmpty(); });
        ProcessMemory::restartPeak();
        const qint64 start = m_scene.frames->now();
        call(m_scene.home, "openFile", {QUrl::fromLocalFile(file).toString()});
        return waitForPage(start);
    }

    // Waits for the results page of core's current run and its charts;
    // `start` -1 takes the download's end.
    Showing waitForPage(qint64 start)
    {
        Frames &frames = *m_scene.frames;
        const ShownRun shown = waitForResultsPage(frames, m_scene.window, m_scene.core, m_model);
        m_page = shown.page;
        const qint64 pageAt = shown.pageAt;
        const qint64 filledAt = shown.filledAt;
        if (start < 0)
            start = m_scene.downloadEnd;
        Showing showing;
        if (filledAt < 0 || start < 0)
            return showing;
        showing.pageSeconds = seconds(pageAt - start);
        showing.filledSeconds = seconds(filledAt - start);
        // The frame after the fill shows whether the fill itself held the
        // GUI thread, and the charts' last drawing whatever frame was under
        // way when it was done.
        const qint64 drawnAt = frames.waitFor([] { return true; });
        showing.markerSeconds = seconds(drawnAt - pageAt);
        showing.gapSeconds = seconds(frames.longestGap(start, frames.now()));
        if (m_model.chartsTab >= 0)
            bringUpChartsTab(&showing);
        QEventLoop settle;
        QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
        settle.exec();
        showing.residentMegabytes = ProcessMemory::statusMegabytes("VmRSS");
        showing.peakMegabytes = ProcessMemory::statusMegabytes("VmHWM");
        return showing;
    }

    // The tab whose charts wait for it, brought up and left again.
    void bringUpChartsTab(Showing *showing)
    {
        Frames &frames = *m_scene.frames;
        QObject *tabs = m_page->property("tabBar").value<QObject *>();
        if (!tabs)
            return;
        const int runId = m_scene.core.samples()->property("runId").toInt();
        const qint64 start = frames.now();
        tabs->setProperty("currentIndex", m_model.chartsTab);
        // A chart made when its tab is brought up has filledRun.
        frames.waitFor([&] {
            QObject *chart = findNamed(m_page, m_model.tabChart);
            const QVariant filled = chart ? chart->property("filledRun") : QVariant();
            return chart && (!filled.isValid() || filled.toInt() == runId) &&
                   !m_scene.core.samples()->property("filling").toBool();
        });
        const qint64 drawn = frames.waitFor([] { return true; });
        showing->tabSeconds = seconds(drawn - start);
        showing->tabGapSeconds = seconds(frames.longestGap(start, frames.now()));
        tabs->setProperty("currentIndex", 0);
        frames.waitFor([] { return true; });
    }

    void print(const QString &what, const Showing &showing, const Showing *first = nullptr)
    {
        bool met = showing.met();
        QString growth;
        if (first) {
            const double grown = showing.residentMegabytes - first->residentMegabytes;
            met = met && grown <= kGrowthMegabytes;
            growth = QStringLiteral(" (%1%2 MB)").arg(grown >= 0 ? "+" : "").arg(grown, 0, 'f', 1);
        }
        const QString tab =
            showing.tabSeconds < 0
                ? QString()
                : QStringLiteral("  charts tab: last marker %1 s after the tab (gap %2 s)")
                      .arg(showing.tabSeconds, 0, 'f', 3)
                      .arg(showing.tabGapSeconds, 0, 'f', 3);
        m_out << QStringLiteral("%1 %2 page %3 s  charts %4 s  last marker %11 s after the page  "
                                "gap %5 s  resident %6 MB%7  peak %8 MB%10%9\n")
                     .arg(m_model.productName, -13)
                     .arg(what, -9)
                     .arg(showing.pageSeconds, 0, 'f', 3)
                     .arg(showing.filledSeconds, 0, 'f', 3)
                     .arg(showing.gapSeconds, 0, 'f', 3)
                     .arg(showing.residentMegabytes, 0, 'f', 1)
                     .arg(growth)
                     .arg(showing.peakMegabytes, 0, 'f', 1)
                     .arg(met ? "" : "  MISSED")
                     .arg(tab)
                     .arg(showing.markerSeconds, 0, 'f', 3);
        m_out.flush();
    }

    const BenchModel &m_model;
    QTextStream &m_out;
    SceneRig m_scene;
    QObject *m_page = nullptr;
    QTemporaryDir m_dir;
};

int measureModel(const QString &name)
{
    QTextStream out(stdout);
    for (const BenchModel &model : benchModels()) {
        if (model.productName == name)
            return ModelBench(model, out).run();
    }
    out << "no such model: " << name << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareAsTheApplication();
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const int at = arguments.indexOf(QStringLiteral("--model"));
    if (at >= 0 && at + 1 < arguments.size())
        return measureModel(arguments.at(at + 1));

    if (arguments.isEmpty()) {
        for (const BenchModel &model : benchModels())
            arguments.append(model.productName);
    }
    QTextStream out(stdout);
    out << QStringLiteral("Longest run of each model (%1 samples): page <= %2 s, last marker <= "
                          "%7 s after its page or tab, frame gap <= %3 s, resident < %4 MB, "
                          "opening %5 within %6 MB of opening 1\n")
               .arg(kBenchLongestRun)
               .arg(kPageSeconds)
               .arg(kGapSeconds)
               .arg(kResidentMegabytes)
               .arg(kOpenings)
               .arg(kGrowthMegabytes)
               .arg(kMarkerSeconds);
    out.flush();
    int failed = 0;
    for (const QString &name : qAsConst(arguments)) {
        // Each model in a process of its own, so that each peak is its own.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--model"), name});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            out << name << ": the measurement failed\n";
            ++failed;
        }
        out.flush();
    }
    return failed == 0 ? 0 : 1;
}
