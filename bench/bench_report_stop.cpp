// How soon a report ends once it is asked to stop. Every model's report with
// every section is written through Core on its worker, as the application
// writes it, from a data file saved and opened as the application saves and
// opens it: a chain of runs of ten samples (20,000 by default, `--runs N`)
// and the model's longest run (32,400 samples). Each report is stopped some time
// in (a second by default, `--stop-ms N`), or as its page N is written
// (`--stop-page N`: 1 stops it once every page is laid out, when it holds
// the most); the table gives the time to its
// first progress (pages laid out or a page written, beyond the start), how
// often the pages laid out were told, the time to its first page written,
// what the shell showed when it was stopped, the time from the stop to its
// end (Core's reportFinished) and to the window's next turn (the printer let
// go), and the longest the window waited meanwhile.
//
//   bench_report_stop [--stop-ms N | --stop-page N] [--runs N] [MODEL...]
//   bench_report_stop [--stop-ms N | --stop-page N] FILE...
//                                               the reports of these data files
#include "BenchReportRuns.h"
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "ModelRegistry.h"
#include "VfSamples.h"
#include "WholeFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int kLongestRun = 32400;
constexpr int kChainRuns = 20000;
constexpr int kChainRunSamples = 10;
constexpr int kStopMs = 1000;

// Writes `runs` of `model` as its data file at `path`, as the application
// saves it.
bool writeDataFile(const QString &model, const QList<QJsonObject> &runs, const QString &path)
{
    Device device;
    device.setProductName(model);
    return WholeFile::write(path, DataFileEnvelope::encode(DataFileEnvelope::document(
                                      QStringLiteral("bench"), device.toJson(), runs)));
}

QString extensionOf(const QString &model)
{
    const ModelEntry *entry = ModelRegistry::instance().byProductName(model);
    return entry ? entry->extension : QString();
}

// A chain of `count` short runs of the model (a long day's download of
// many).
QString writeChain(const QString &model, int count, const QDir &folder)
{
    QJsonObject options;
    const RunChain run = BenchReportRuns::make(
        model, kChainRunSamples, folder.filePath(QStringLiteral("unused.pdf")), &options);
    if (!run)
        return QString();
    const QJsonObject json = run->toJson();
    QList<QJsonObject> runs;
    runs.reserve(count);
    for (int i = 0; i < count; ++i)
        runs.append(json);
    const QString path =
        folder.filePath(QStringLiteral("chain-%1%2").arg(count).arg(extensionOf(model)));
    return writeDataFile(model, runs, path) ? path : QString();
}

// The model's longest run.
QString writeLongestRun(const QString &model, const QDir &folder)
{
    QJsonObject options;
    const RunChain run = BenchReportRuns::make(
        model, kLongestRun, folder.filePath(QStringLiteral("unused.pdf")), &options);
    if (!run)
        return QString();
    const QString path =
        folder.filePath(QStringLiteral("longest-%1%2").arg(kLongestRun).arg(extensionOf(model)));
    return writeDataFile(model, {run->toJson()}, path) ? path : QString();
}

void waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

double seconds(qint64 nanoseconds)
{
    return nanoseconds / 1e9;
}

struct Stopped
{
    bool opened = false;
    bool ended = false;
    bool stopped = false;     // ended as stopped
    bool oldFilesKept = true; // no file of the report was written
    double firstProgress = -1;
    double firstPage = -1;
    QString shownAtStop;
    // Every page was written when it was stopped: it may end its files.
    bool allPagesAtStop = false;
    double stopToEnd = -1;
    double stopToTurn = -1;
    double longestWait = 0;
    // How often the pages laid out were told before the first was written.
    int laidOutTold = 0;
};

// When a report is stopped: `ms` in, or as page `page` is written when it
// is not 0.
struct StopWhen
{
    int ms = kStopMs;
    int page = 0;

    QString text() const
    {
        return page > 0 ? QStringLiteral("as page %1 is written").arg(page)
                        : QStringLiteral("%1 ms in").arg(ms);
    }
};

// Opens `path` in a Core of its own, starts its report and stops it.
Stopped stopReportOf(const QString &path, const StopWhen &when)
{
    Stopped figures;
    Core core;
    bool read = false;
    bool refused = false;
    QObject::connect(&core, &Core::fileReadFinished, [&] { read = true; });
    QObject::connect(&core, &Core::invalidFile, [&] { refused = true; });
    if (core.startParseFile(path) != 0)
        return figures;
    waitFor([&] { return read || refused; });
    auto *samples = qobject_cast<VfSamples *>(core.samples());
    waitFor([&] { return refused || samples->isReady(); });
    if (refused || !core.currentDevice())
        return figures;
    figures.opened = true;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QJsonObject options = BenchReportRuns::everySection(core.currentDevice()->productName(), pdf);
    options.insert(QStringLiteral("obsText"), QStringLiteral("Benchmark run."));

    QElapsedTimer clock;
    qint64 stopAt = -1;
    qint64 endAt = -1;
    qint64 turnAt = -1;
    qint64 lastTurn = 0;
    QString shown = QStringLiteral("started");
    bool allPages = false;
    const auto stopNow = [&] {
        if (figures.ended || stopAt >= 0)
            return;
        stopAt = clock.nsecsElapsed();
        figures.shownAtStop = shown;
        figures.allPagesAtStop = allPages;
        core.stopReport();
    };
    const auto progressed = [&](const QString &what) {
        if (figures.firstProgress < 0)
            figures.firstProgress = seconds(clock.nsecsElapsed());
        shown = what;
    };
    QObject::connect(&core, &Core::reportProgress, [&](int page, int pageCount) {
        if (pageCount == 0)
            return;
        if (figures.firstPage < 0)
            figures.firstPage = seconds(clock.nsecsElapsed());
        progressed(QStringLiteral("page %1 of %2").arg(page).arg(pageCount));
        allPages = page == pageCount;
        if (page == when.page)
            stopNow();
    });
    QObject::connect(&core, &Core::reportPagesLaidOut, [&](int pages) {
        ++figures.laidOutTold;
        progressed(QStringLiteral("laying out page %1").arg(pages));
    });
    QObject::connect(&core, &Core::reportFinished, [&](int result) {
        endAt = clock.nsecsElapsed();
        figures.ended = true;
        figures.stopped = result == Core::ReportStopped;
        // The window's next turn comes once Core let go of the printer.
        QTimer::singleShot(0, [&] { turnAt = clock.nsecsElapsed(); });
    });
    // The window's turns: the longest wait between two once stopped.
    QTimer turns;
    turns.setInterval(5);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (stopAt >= 0)
            figures.longestWait = qMax(figures.longestWait, seconds(now - qMax(lastTurn, stopAt)));
        lastTurn = now;
    });
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, stopNow);
    clock.start();
    if (core.startReport(QString::fromUtf8(QJsonDocument(options).toJson())) != 0)
        return figures;
    turns.start();
    if (when.page <= 0)
        stop.start(when.ms);
    waitFor([&] { return turnAt >= 0; });
    if (stopAt >= 0) {
        figures.stopToEnd = seconds(endAt - stopAt);
        figures.stopToTurn = seconds(turnAt - stopAt);
    }
    figures.oldFilesKept = !QFileInfo::exists(pdf);
    return figures;
}

QString secondsText(double value, int width)
{
    return value < 0 ? QStringLiteral("-").rightJustified(width)
                     : QString::number(value, 'f', 3).rightJustified(width);
}

void printHead(QTextStream &out)
{
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("report"), -32)
               .arg(QStringLiteral("1st progress"), 12)
               .arg(QStringLiteral("laid out told"), 13)
               .arg(QStringLiteral("1st page"), 9)
               .arg(QStringLiteral("shown at stop"), -24)
               .arg(QStringLiteral("stop->end"), 10)
               .arg(QStringLiteral("->turn"), 8)
               .arg(QStringLiteral("longest wait"), 12);
}

bool printRow(QTextStream &out, const QString &name, const Stopped &figures)
{
    QString line = QStringLiteral("%1 ").arg(name, -32);
    if (!figures.opened) {
        out << line << "not opened\n";
        return false;
    }
    line += QStringLiteral("%1 s %2 %3 s %4 ")
                .arg(secondsText(figures.firstProgress, 10))
                .arg(figures.laidOutTold, 13)
                .arg(secondsText(figures.firstPage, 7))
                .arg(figures.shownAtStop.isEmpty() ? QStringLiteral("(ended before the stop)")
                                                   : figures.shownAtStop,
                     -24);
    line += QStringLiteral("%1 s %2 s %3 s")
                .arg(secondsText(figures.stopToEnd, 8))
                .arg(secondsText(figures.stopToTurn, 6))
                .arg(secondsText(figures.longestWait, 10));
    // Stopped, its old files stay; only a report stopped once every page was
    // written may end its files.
    const bool stoppedInTime = figures.shownAtStop.isEmpty() || figures.allPagesAtStop ||
                               (figures.stopped && figures.oldFilesKept);
    const bool sound = figures.ended && stoppedInTime;
    out << line
        << (!sound                                             ? "  NOT STOPPED CLEANLY"
            : figures.shownAtStop.isEmpty() || figures.stopped ? ""
                                                               : "  (written)")
        << '\n';
    out.flush();
    return sound;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    StopWhen when;
    int runs = kChainRuns;
    const QList<QPair<QString, int *>> options = {{QStringLiteral("--stop-ms"), &when.ms},
                                                  {QStringLiteral("--stop-page"), &when.page},
                                                  {QStringLiteral("--runs"), &runs}};
    for (const auto &option : options) {
        const int at = arguments.indexOf(option.first);
        if (at < 0 || at + 1 >= arguments.size())
            continue;
        *option.second = arguments.at(at + 1).toInt();
        arguments.removeAt(at + 1);
        arguments.removeAt(at);
    }
    QTextStream out(stdout);
    out << "stopped " << when.text() << "\n";
    printHead(out);
    bool sound = true;
    const bool files = !arguments.isEmpty() && QFileInfo::exists(arguments.first());
    if (files) {
        for (const QString &path : arguments)
            sound = printRow(out, QFileInfo(path).fileName(), stopReportOf(path, when)) && sound;
        return sound ? 0 : 1;
    }
    QTemporaryDir dir;
    for (const QString &model : arguments.isEmpty() ? BenchReportRuns::models() : arguments) {
        const QString chain = writeChain(model, runs, QDir(dir.path()));
        sound = printRow(out, QStringLiteral("%1, %2 runs").arg(model).arg(runs),
                         stopReportOf(chain, when)) &&
                sound;
        QFile::remove(chain);
        const QString longest = writeLongestRun(model, QDir(dir.path()));
        sound = printRow(out, QStringLiteral("%1, %2 samples").arg(model).arg(kLongestRun),
                         stopReportOf(longest, when)) &&
                sound;
        QFile::remove(longest);
    }
    return sound ? 0 : 1;
}
