// A working day in the application's own scene (main.qml with a real Core),
// as a hygienist with every model on the desk goes through it:
// for each model, its longest run (32,400 one-second samples; the
// "KESTRUM 4" with three expansion boards) downloaded from a simulated
// instrument in another process, its saved file opened twice from the home
// page, a report of it written, and the home page between each step; then the
// whole day once more. For every step it prints the time to the page, the
// time from the page shown to the frame that shows its charts' last marker,
// the longest gap between two frames until then, the resident memory with
// the page shown, the peak memory of the step and the resident memory on the
// home page after it; at the end the figures of the session.
//
// The goals: every page shows within 1 s and its charts' last marker within
// 1 s of it, with no gap between two frames over 0.2 s until its charts are
// filled and drawn; the session ends on the home page
// within 100 MB of where it started, the second round within 15 MB of the
// first, and no step's peak reaches 400 MB. A line that misses one ends with
// "MISSED".
//
//   bench_session [MODEL...]   every model, or the ones named
//
// It draws offscreen with the tests' software renderer. In a real window it
// draws as the application does on a desktop (OpenGL, with the render loop
// Qt picks), e.g. under a virtual X server held to two cores:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
//       taskset -c 6,7 bench_session
//
// and with QT_QUICK_BACKEND=software as the application draws where it is
// asked to.
#include "BenchModels.h"
#include "BenchScene.h"
#include "BenchSupport.h"
#include "Core.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 2;
constexpr int kOpenings = 2;
constexpr double kSessionMegabytes = 100;
constexpr double kRoundMegabytes = 15;
constexpr double kPeakMegabytes = 400;
constexpr double kPageSeconds = 1;
constexpr double kMarkerSeconds = 1;
constexpr double kGapSeconds = 0.2;
// Events run this long on the home page before its memory is read, so that
// whatever the pages left is let go of and given back.
constexpr int kSettleMs = 1500;

// One step of the day: its page shown (a download's or a file's run, or a
// report written), and the home page after it.
struct Step
{
    double pageSeconds = -1;
    // From the page shown to the frame that shows its charts' last marker.
    double markerSeconds = -1;
    double gapSeconds = -1;
    double shownMegabytes = -1;
    double peakMegabytes = -1;
    double homeMegabytes = -1;
};

class Session
{
public:
    Session(const QList<BenchModel> &models, QTextStream &out)
        : m_models(models)
        , m_out(out)
    {
    }

    int run()
    {
        if (!open())
            return 1;
        const double start = settleOnHome();
        m_out << QStringLiteral("start on home: resident %1 MB\n").arg(start, 0, 'f', 1);
        QList<double> roundEnds;
        for (int round = 1; round <= kRounds; ++round) {
            for (const BenchModel &model : m_models) {
                if (!day(model, round))
                    return 1;
            }
            roundEnds.append(m_lastHome);
        }
        return summary(start, roundEnds);
    }

private:
    bool open()
    {
        QStringList ports;
        for (const BenchModel &model : m_models) {
            m_simulators.emplace_back(new SimulatorProcess(model.simulatorArguments()));
            if (m_simulators.back()->port().isEmpty()) {
                m_out << model.productName << ": the simulated instrument did not start\n";
                return false;
            }
            ports.append(m_simulators.back()->port());
        }
        qputenv("VALTRIX_EXTRA_PORTS", ports.join(QLatin1Char(':')).toLocal8Bit());
        qputenv("VALTRIX_SYSTEM_PORTS", "0");
        // No desktop viewer opens the reports.
        qputenv("PATH", m_noPrograms.path().toLocal8Bit());
        // Taken before the scene makes the run's page (see SceneRig).
        QObject::connect(&m_core, &Core::expCompListUpdate, [this] {
            if (m_downloadEnd < 0)
                m_downloadEnd = m_frames->now();
        });
        m_engine.reset(new QQmlApplicationEngine);
        m_window = openAppScene(*m_engine, &m_core);
        if (!m_window) {
            m_out << "main.qml did not load\n";
            return false;
        }
        m_frames.reset(new Frames(m_window));
        m_root = findNamed(m_window, QStringLiteral("root"));
        m_home = findNamed(m_window, QStringLiteral("pageHome"));
        m_core.findDevices();
        if (m_core.deviceList().value<QList<QObject *>>().size() != m_models.size()) {
            m_out << "not every simulated instrument was found\n";
            return false;
        }
        return true;
    }

    QString state() const { return m_root->property("state").toString(); }

    void runEvents(int milliseconds)
    {
        QEventLoop settle;
        QTimer::singleShot(milliseconds, &settle, &QEventLoop::quit);
        settle.exec();
    }

    void waitForBackgroundWork()
    {
        m_frames->waitFor([this] {
            return !m_core.backgroundWorkRunning() &&
                   m_root->property("busyText").toString().isEmpty();
        });
    }

    // The home page, once what the pages left is let go of: its resident
    // memory.
    double settleOnHome()
    {
        call(m_root, "goHome");
        m_frames->waitFor([this] { return state().isEmpty(); });
        runEvents(kSettleMs);
        m_lastHome = ProcessMemory::statusMegabytes("VmRSS");
        return m_lastHome;
    }

    bool day(const BenchModel &model, int round)
    {
        const QString file =
            m_dir.filePath(QStringLiteral("%1-%2").arg(model.extension).arg(round));
        Step step;
        if (!download(model, file, &step))
            return false;
        print(model, round, QStringLiteral("download"), step);
        const QString saved = file + QLatin1Char('.') + model.extension;
        for (int opening = 1; opening <= kOpenings; ++opening) {
            Step opened;
            if (!openFile(model, saved, &opened))
                return false;
            const bool report = opening == kOpenings;
            if (report && !writeReport(model, file + QStringLiteral(".pdf"), &opened))
                return false;
            opened.homeMegabytes = settleOnHome();
            print(model, round,
                  report ? QStringLiteral("open %1 + report").arg(opening)
                         : QStringLiteral("open %1").arg(opening),
                  opened);
        }
        return true;
    }

    bool download(const BenchModel &model, const QString &file, Step *step)
    {
        ProcessMemory::restartPeak();
        int row = -1;
        const QList<QObject *> devices = m_core.deviceList().value<QList<QObject *>>();
        for (int i = 0; i < devices.size(); ++i) {
            if (devices.at(i)->property("productName").toString() == model.productName)
                row = i;
        }
        call(m_home, "selectDevice", {row});
        if (state() != model.deviceState) {
            m_out << model.productName << ": the instrument's page did not open\n";
            return false;
        }
        QObject *device = findNamed(m_window, model.devicePage);
        const QString url = QUrl::fromLocalFile(file).toString();
        m_downloadEnd = -1;
        const bool started = startDownload(device, model, url);
        if (!started || !waitForPage(model, m_downloadEnd, step)) {
            m_out << model.productName << ": the downloaded run was not shown\n";
            return false;
        }
        waitForBackgroundWork();
        step->homeMegabytes = settleOnHome();
        return true;
    }

    bool openFile(const BenchModel &model, const QString &file, Step *step)
    {
        ProcessMemory::restartPeak();
        const qint64 start = m_frames->now();
        call(m_home, "openFile", {QUrl::fromLocalFile(file).toString()});
        if (!waitForPage(model, start, step)) {
            m_out << model.productName << ": the file was not shown\n";
            return false;
        }
        return true;
    }

    // The report of the run shown, written through its window as a user
    // does: the file named, "Generate PDF", and the wait for it.
    bool writeReport(const BenchModel &model, const QString &pdf, Step *step)
    {
        QObject *page = findNamed(m_window, model.resultsPage);
        QObject *window = page ? page->property("reportWindow").value<QObject *>() : nullptr;
        QObject *chooser = window ? window->property("outputFile").value<QObject *>() : nullptr;
        if (!chooser) {
            m_out << model.productName << ": no report window\n";
            return false;
        }
        int result = -1;
        const QMetaObject::Connection finished = QObject::connect(
            &m_core, &Core::reportFinished, [&result](int code) { result = code; });
        chooser->setProperty("filename", QUrl::fromLocalFile(pdf).toString());
        const bool started = call(window, "submit").toBool();
        waitForBackgroundWork();
        QObject::disconnect(finished);
        step->peakMegabytes = qMax(step->peakMegabytes, ProcessMemory::statusMegabytes("VmHWM"));
        if (!started || result != 0 || !QFile::exists(pdf)) {
            m_out << model.productName << ": the report was not written\n";
            return false;
        }
        return true;
    }

    // Waits for the results page of core's current run and its charts;
    // `start` is when the run was asked for (a download's end).
    bool waitForPage(const BenchModel &model, qint64 start, Step *step)
    {
        Frames &frames = *m_frames;
        const ShownRun shown = waitForResultsPage(frames, m_window, m_core, model);
        const qint64 pageAt = shown.pageAt;
        const qint64 filledAt = shown.filledAt;
        if (start < 0)
            start = m_downloadEnd;
        if (filledAt < 0 || start < 0)
            return false;
        step->pageSeconds = seconds(pageAt - start);
        // The charts' last drawing, whatever frame was under way when it was
        // done.
        step->markerSeconds = seconds(frames.waitFor([] { return true; }) - pageAt);
        step->gapSeconds = seconds(frames.longestGap(start, frames.now()));
        runEvents(kSettleMs / 3);
        step->shownMegabytes = ProcessMemory::statusMegabytes("VmRSS");
        step->peakMegabytes = ProcessMemory::statusMegabytes("VmHWM");
        return true;
    }

    void print(const BenchModel &model, int round, const QString &what, const Step &step)
    {
        m_longestGap = qMax(m_longestGap, step.gapSeconds);
        m_peak = qMax(m_peak, step.peakMegabytes);
        const bool met = step.peakMegabytes < kPeakMegabytes && step.pageSeconds <= kPageSeconds &&
                         step.markerSeconds <= kMarkerSeconds && step.gapSeconds <= kGapSeconds;
        m_stepsMissed += met ? 0 : 1;
        ++m_steps;
        m_out << QStringLiteral("round %1 %2 %3 page %4 s  last marker %10 s after  gap %5 s  "
                                "shown %6 MB  peak %7 MB  home %8 MB%9\n")
                     .arg(round)
                     .arg(model.productName, -13)
                     .arg(what, -15)
                     .arg(step.pageSeconds, 0, 'f', 3)
                     .arg(step.gapSeconds, 0, 'f', 3)
                     .arg(step.shownMegabytes, 0, 'f', 1)
                     .arg(step.peakMegabytes, 0, 'f', 1)
                     .arg(step.homeMegabytes, 0, 'f', 1)
                     .arg(met ? "" : "  MISSED")
                     .arg(step.markerSeconds, 0, 'f', 3);
        m_out.flush();
    }

    int summary(double start, const QList<double> &roundEnds)
    {
        const double end = roundEnds.last();
        const double session = end - start;
        const double rounds = roundEnds.size() > 1 ? end - roundEnds.first() : 0;
        const auto line = [this](const QString &text, bool met) {
            m_out << text << (met ? "" : "  MISSED") << '\n';
        };
        line(QStringLiteral("session: home %1 MB at the start, %2 MB at the end (%3%4 MB; goal "
                            "%5 MB)")
                 .arg(start, 0, 'f', 1)
                 .arg(end, 0, 'f', 1)
                 .arg(session >= 0 ? "+" : "")
                 .arg(session, 0, 'f', 1)
                 .arg(kSessionMegabytes),
             session <= kSessionMegabytes);
        line(QStringLiteral("rounds: home %1 MB after the first, %2 MB after the second (%3%4 MB; "
                            "goal %5 MB)")
                 .arg(roundEnds.first(), 0, 'f', 1)
                 .arg(end, 0, 'f', 1)
                 .arg(rounds >= 0 ? "+" : "")
                 .arg(rounds, 0, 'f', 1)
                 .arg(kRoundMegabytes),
             rounds <= kRoundMegabytes);
        line(QStringLiteral("peak of any step %1 MB (goal under %2 MB); longest frame gap %3 s")
                 .arg(m_peak, 0, 'f', 1)
                 .arg(kPeakMegabytes)
                 .arg(m_longestGap, 0, 'f', 3),
             m_peak < kPeakMegabytes);
        line(QStringLiteral("steps that met every goal: %1 of %2")
                 .arg(m_steps - m_stepsMissed)
                 .arg(m_steps),
             m_stepsMissed == 0);
        m_out.flush();
        return 0;
    }

    const QList<BenchModel> m_models;
    QTextStream &m_out;
    std::vector<std::unique_ptr<SimulatorProcess>> m_simulators;
    // The scene goes before Core, and the frame watch before the scene.
    Core m_core;
    std::unique_ptr<QQmlApplicationEngine, SceneCloser> m_engine;
    std::unique_ptr<Frames> m_frames;
    QQuickWindow *m_window = nullptr;
    QObject *m_root = nullptr;
    QObject *m_home = nullptr;
    qint64 m_downloadEnd = -1;
    double m_lastHome = -1;
    double m_peak = 0;
    double m_longestGap = 0;
    int m_steps = 0;
    int m_stepsMissed = 0;
    QTemporaryDir m_dir;
    QTemporaryDir m_noPrograms;
};

} // namespace

int main(int argc, char *argv[])
{
    prepareAsTheApplication();
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const QList<BenchModel> models = benchModelsNamed(QCoreApplication::arguments().mid(1));
    QTextStream out(stdout);
    if (models.isEmpty()) {
        out << "no such model\n";
        return 1;
    }
    out << QStringLiteral("A working day, %1 rounds (longest runs of %2 samples): every page "
                          "within %3 s and its last marker within %8 s of it, with no frame gap "
                          "over %4 s, session within %5 MB, second round within %6 MB of the "
                          "first, every step under %7 MB\n")
               .arg(kRounds)
               .arg(kBenchLongestRun)
               .arg(kPageSeconds)
               .arg(kGapSeconds)
               .arg(kSessionMegabytes)
               .arg(kRoundMegabytes)
               .arg(kPeakMegabytes)
               .arg(kMarkerSeconds);
    out.flush();
    return Session(models, out).run();
}
