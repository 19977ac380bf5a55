// What each list a data file may make as long as it likes costs to open, show
// and let go of: a chain's runs (every model's runs holding only their
// model's name, 900,000 of them), a "QUILLON" run's bands (5,000 on each axis
// with every field; 30,000 band objects holding only their value), a "RUMO"
// run's quantities (1,000 with the sensor's own values; 2,000 with a value of
// each in 30 samples) and a run's samples ("KESTRUM 4", "RUMO" and "DRAVO 2",
// 30,000), each at 1, 4 and 16 times that length.
//
// `bench_list_memory --write <folder> [--scales 1,4,16] [filter...]` writes
// the files ("<list>-<what>-<scale>x.<extension>"); a filter keeps the files
// whose name holds it.
// `bench_list_memory <folder> [--report] [--dwell <seconds>] [--timeout <minutes>]
// [filter...]`
// opens each file of the folder, in a process of its own (so that each peak
// is its own), from the home page of the application's scene (main.qml with a
// real Core, offscreen) as a user does, and prints a row for each: its size,
// whether it opened or was refused (and what the user was told), the time to
// its results page, the longest stop of the GUI thread until then (the
// longest frame gap), the memory resident at the home page before, the peak
// and how many times the file's size it is above the start, and the memory
// resident once the home page is brought up again and the memory has stopped
// falling for five seconds. With `--dwell` the page is kept that long before
// its peak is read (a page makes the items of a long list a few at a time
// while it shows); with `--report` the report of every section is written
// from the page too (a chain's report prints pages for every run: hours for
// 900,000).
// `bench_list_memory --measure <file> [--report] [--dwell <seconds>]` measures one file in this
// process, printing its row as a line "RESULT ...".
#include "BemariReportRun.h"
#include "BenchChildRuns.h"
#include "BenchDataFiles.h"
#include "BenchModels.h"
#include "BenchScene.h"
#include "Core.h"
#include "Dravo2ReportRun.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "KestrumReportRun.h"
#include "ProcessMemory.h"
#include "QuillonReportRun.h"
#include "RumoReportChain.h"
#include "SimulatedKestrumRuns.h"
#include "VfFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <malloc.h>
#include <memory>

namespace {

// The lengths of the files, the 1x of each list.
constexpr int kChainRuns = 900000;
constexpr int kBandsPerAxis = 5000;
constexpr int kAmrOnlyPerAxis = 10000;
constexpr int kQuantities = 1000;
constexpr int kValuedQuantities = 2000;
constexpr int kValuedSamples = 30;
constexpr int kSamples = 30000;
// The samples of the runs that carry bands or quantities.
constexpr int kListRunSamples = 300;
// The memory left is read once the home page has been drawn this long
// without it falling (the runs are deleted a slice at a time and their
// memory given back after), and at most after kHomeLimitMs.
constexpr int kHomeSettledMs = 5000;
constexpr int kHomeLimitMs = 180000;

const QDateTime &benchStart()
{
    static const QDateTime start(QDate(2026, 3, 2), QTime(8, 0));
    return start;
}

QList<int> scalesOf(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--scales"));
    if (at < 0 || at + 1 >= arguments.size())
        return {1, 4, 16};
    QList<int> scales;
    for (const QString &each : arguments.at(at + 1).split(QLatin1Char(',')))
        scales.append(each.toInt());
    return scales;
}

// The filters among the arguments: those that are no option nor an option's
// value.
QStringList filtersOf(const QStringList &arguments, int from)
{
    QStringList filters;
    for (int i = from; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--scales") ||
            arguments.at(i) == QLatin1String("--timeout") ||
            arguments.at(i) == QLatin1String("--dwell")) {
            ++i;
            continue;
        }
        if (!arguments.at(i).startsWith(QLatin1String("--")))
            filters.append(arguments.at(i));
    }
    return filters;
}

QString scaled(const QString &stem, int scale, const QString &extension)
{
    return QStringLiteral("%1-%2x.%3").arg(stem).arg(scale).arg(extension);
}

int writeFiles(const QString &folder, const QList<int> &scales, const QStringList &filters,
               QTextStream &out)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (int scale : scales) {
        for (const BenchModel &model : benchModels()) {
            const QString name =
                scaled(QStringLiteral("runs-") + BenchDataFiles::modelStem(model.productName),
                       scale, model.extension);
            if (keptByFilters(name, filters) &&
                !BenchDataFiles::writeChain(dir.filePath(name), model.productName,
                                            kChainRuns * scale, true, out))
                return 1;
        }

        const QString allFields = scaled(QStringLiteral("bands-allfields"), scale, "qln");
        const QString amrOnly = scaled(QStringLiteral("bands-amronly"), scale, "qln");
        if (keptByFilters(allFields, filters) || keptByFilters(amrOnly, filters)) {
            std::unique_ptr<Experiment> run(
                QuillonReportRun::make(1, kListRunSamples, benchStart()));
            if (!run) {
                out << "the QUILLON run was refused\n";
                return 1;
            }
            QuillonReportRun::setExposures(run.get(), {QStringLiteral("04:00")});
            const QJsonObject json = run->toJson();
            if (keptByFilters(allFields, filters) &&
                !BenchDataFiles::writeRuns(
                    dir.filePath(allFields), QStringLiteral("QUILLON"),
                    {BenchDataFiles::quillonWithBands(json, kBandsPerAxis * scale, true)}, out))
                return 1;
            if (keptByFilters(amrOnly, filters) &&
                !BenchDataFiles::writeRuns(
                    dir.filePath(amrOnly), QStringLiteral("QUILLON"),
                    {BenchDataFiles::quillonWithBands(json, kAmrOnlyPerAxis * scale, false)}, out))
                return 1;
        }

        const QString quantities = scaled(QStringLiteral("quantities-plain"), scale, "rmx");
        const QString valued = scaled(QStringLiteral("quantities-values"), scale, "rmx");
        if (keptByFilters(quantities, filters) || keptByFilters(valued, filters)) {
            std::unique_ptr<Experiment> run(
                RumoReportChain::download({kListRunSamples}, benchStart()));
            if (!run) {
                out << "the RUMO run was refused\n";
                return 1;
            }
            const QJsonObject json = run->toJson();
            if (keptByFilters(quantities, filters) &&
                !BenchDataFiles::writeRuns(dir.filePath(quantities), QStringLiteral("RUMO"),
                                           {BenchDataFiles::rumoWithQuantities(
                                               json, kQuantities * scale, false, kValuedSamples)},
                                           out))
                return 1;
            if (keptByFilters(valued, filters) &&
                !BenchDataFiles::writeRuns(
                    dir.filePath(valued), QStringLiteral("RUMO"),
                    {BenchDataFiles::rumoWithQuantities(json, kValuedQuantities * scale, true,
                                                        kValuedSamples)},
                    out))
                return 1;
        }

        const QString kestrum = scaled(QStringLiteral("samples-kestrum4"), scale, "ks4");
        if (keptByFilters(kestrum, filters)) {
            SimulatedKestrumRuns::Header header;
            header.sampleSeconds = 1;
            header.expansionBoards = 3;
            std::unique_ptr<Experiment> run(KestrumReportRun::make(
                QStringLiteral("KESTRUM 4"),
                SimulatedKestrumRuns::makeKestrum4Run(1, kSamples * scale, benchStart(), header)));
            if (!run || !BenchDataFiles::writeRunStreamed(dir.filePath(kestrum),
                                                          QStringLiteral("KESTRUM 4"), *run, out))
                return 1;
        }
        const QString rumo = scaled(QStringLiteral("samples-rumo"), scale, "rmx");
        if (keptByFilters(rumo, filters)) {
            std::unique_ptr<Experiment> run(
                RumoReportChain::download({kSamples * scale}, benchStart()));
            if (!run || !BenchDataFiles::writeRunStreamed(dir.filePath(rumo),
                                                          QStringLiteral("RUMO"), *run, out))
                return 1;
        }
        const QString dravo = scaled(QStringLiteral("samples-dravo2"), scale, "drv");
        if (keptByFilters(dravo, filters)) {
            std::unique_ptr<Experiment> run(Dravo2ReportRun::make(kSamples * scale, benchStart()));
            if (!run || !BenchDataFiles::writeRunStreamed(dir.filePath(dravo),
                                                          QStringLiteral("DRAVO 2"), *run, out))
                return 1;
        }
    }
    return 0;
}

QJsonObject everySection(const QString &productName, const QString &pdf)
{
    if (productName.startsWith(QLatin1String("BEMARI")))
        return BemariReportRun::everySection(pdf, productName.endsWith(QLatin1Char('+')));
    if (productName == QLatin1String("DRAVO 2"))
        return Dravo2ReportRun::everySection(pdf);
    if (productName == QLatin1String("QUILLON"))
        return QuillonReportRun::everySection(pdf);
    if (productName == QLatin1String("RUMO"))
        return RumoReportChain::everySection(pdf);
    return KestrumReportRun::everySection(productName, pdf);
}

// One line of figures: what `measure` prints after "RESULT".
struct Row
{
    QString outcome = QStringLiteral("failed");
    QString told;
    double seconds = 0;
    double guiStop = 0;
    double start = 0;
    double peak = 0;
    double home = 0;
    // What the reader estimates the file's content to take (DataFileCensus).
    double estimate = 0;
    QString report;
};

// The report of the run shown, with every section, written from the page.
QString reportFigures(Core &core, const BenchModel &model, Frames &frames)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    bool finished = false;
    int result = -1;
    QObject::connect(&core, &Core::reportFinished, [&](int code) {
        finished = true;
        result = code;
    });
    ProcessMemory::restartPeak();
    const qint64 begin = frames.now();
    core.startReport(KestrumReportRun::optionsText(everySection(model.productName, pdf)));
    const qint64 end = frames.waitFor([&] { return finished; });
    return QStringLiteral("%1 in %2 s, GUI stop %3 s, peak %4 MB")
        .arg(result == 0 ? QStringLiteral("written") : QStringLiteral("failed"))
        .arg(seconds(end - begin), 0, 'f', 2)
        .arg(seconds(frames.longestGap(begin, frames.now())), 0, 'f', 2)
        .arg(ProcessMemory::statusMegabytes("VmHWM"), 0, 'f', 0);
}

// The memory the reader estimates the content of the file at `path` to take,
// in megabytes.
double estimatedMegabytes(const QString &path)
{
    std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
    QFile content(path);
    // A file the reader refuses for its size is never read.
    if (!file || content.size() > VfFile::MaxSize || !content.open(QIODevice::ReadOnly))
        return -1;
    QByteArray line = content.readLine();
    content.close();
    line.chop(line.endsWith('\n') ? 1 : 0);
    const QByteArray json = QByteArray::fromBase64(line);
    line = QByteArray();
    return file->contentMemory(json) / 1048576.0;
}

// The megabytes the allocator has handed out and not had back: they fall
// as the runs let go of are deleted, a slice at a time, while the memory
// resident falls only once they are all gone and given back.
double allocatedMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return (heap.uordblks + heap.hblkhd) / 1048576.0;
}

// The memory resident once neither it nor what is allocated has fallen for
// a while.
double settledResident()
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer steady;
    steady.start();
    double lowestResident = ProcessMemory::statusMegabytes("VmRSS");
    double lowestAllocated = allocatedMegabytes();
    while (steady.elapsed() < kHomeSettledMs && total.elapsed() < kHomeLimitMs) {
        QEventLoop wait;
        QTimer::singleShot(250, &wait, &QEventLoop::quit);
        wait.exec();
        const double resident = ProcessMemory::statusMegabytes("VmRSS");
        const double allocated = allocatedMegabytes();
        if (resident < lowestResident - 1 || allocated < lowestAllocated - 1) {
            lowestResident = qMin(resident, lowestResident);
            lowestAllocated = qMin(allocated, lowestAllocated);
            steady.restart();
        }
    }
    return ProcessMemory::statusMegabytes("VmRSS");
}

int measure(const QString &path, bool report, int dwellSeconds, QTextStream &out)
{
    const BenchModel *model = benchModelOfFile(path);
    if (!model) {
        out << path << ": no model of the scene benchmarks has that extension\n";
        return 1;
    }
    Row row;
    Core core;
    std::unique_ptr<QQmlApplicationEngine, SceneCloser> engine(new QQmlApplicationEngine);
    QQuickWindow *window = openAppScene(*engine, &core);
    if (!window) {
        out << "main.qml did not load\n";
        return 1;
    }
    Frames frames(window);
    QObject *root = findNamed(window, QStringLiteral("root"));
    QObject *home = findNamed(window, QStringLiteral("pageHome"));
    bool refused = false;
    QObject::connect(&core, &Core::invalidFile, [&] { refused = true; });
    frames.waitFor([] { return true; });
    row.start = ProcessMemory::statusMegabytes("VmRSS");

    const auto shown = [&] { return refused || resultsPageShowing(window, core, *model); };
    ProcessMemory::restartPeak();
    const qint64 begin = frames.now();
    call(home, "openFile", {QUrl::fromLocalFile(path).toString()});
    const qint64 pageAt = frames.waitFor(shown);
    const qint64 end = refused ? frames.now() : pageAt;
    row.seconds = seconds(end - begin);
    if (pageAt >= 0 && dwellSeconds > 0) {
        // A page makes the items of its long lists a few at a time while
        // it shows.
        QEventLoop dwell;
        QTimer::singleShot(dwellSeconds * 1000, &dwell, &QEventLoop::quit);
        dwell.exec();
    }
    row.guiStop = seconds(frames.longestGap(begin, frames.now()));
    row.peak = ProcessMemory::statusMegabytes("VmHWM");
    if (refused) {
        row.outcome = QStringLiteral("refused");
        QObject *dialog = findNamed(home, QStringLiteral("invalidFileDialog"));
        if (dialog) {
            row.told = dialog->property("text").toString() + QLatin1Char(' ') +
                       dialog->property("informativeText").toString();
        }
    } else if (pageAt >= 0) {
        row.outcome = QStringLiteral("opened");
        if (report)
            row.report = reportFigures(core, *model, frames);
    }

    call(root, "goHome");
    frames.waitFor([&] { return root->property("state").toString().isEmpty(); });
    row.home = settledResident();
    row.estimate = estimatedMegabytes(path);

    out << "RESULT\t" << row.outcome << '\t' << row.seconds << '\t' << row.guiStop << '\t'
        << row.start << '\t' << row.peak << '\t' << row.home << '\t' << row.estimate << '\t'
        << row.report << '\t' << row.told.simplified() << '\n';
    return row.outcome == QLatin1String("failed") ? 1 : 0;
}

int measureFolder(const QString &folder, bool report, int dwellSeconds, int timeoutMinutes,
                  const QStringList &filters, QTextStream &out)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    out << "file\tMB\toutcome\tpage s\tGUI stop s\tstart MB\tpeak MB\tx size\thome MB\testimate MB"
        << (report ? "\treport" : "") << "\ttold\n";
    out.flush();
    int failed = 0;
    for (const QFileInfo &file : files) {
        if (!benchModelOfFile(file.filePath()) || !keptByFilters(file.fileName(), filters))
            continue;
        QStringList arguments{QStringLiteral("--measure"), file.filePath()};
        if (report)
            arguments.append(QStringLiteral("--report"));
        arguments << QStringLiteral("--dwell") << QString::number(dwellSeconds);
        QString failure;
        const QStringList fields = resultOfChild(arguments, timeoutMinutes, 9, &failure);
        const double megabytes = file.size() / 1048576.0;
        out << file.fileName() << '\t' << benchFigure(megabytes, 1) << '\t';
        if (fields.isEmpty()) {
            out << failure << '\n';
            out.flush();
            ++failed;
            continue;
        }
        const double start = fields.at(3).toDouble();
        const double peak = fields.at(4).toDouble();
        out << fields.at(0) << '\t' << benchFigure(fields.at(1).toDouble(), 2) << '\t'
            << benchFigure(fields.at(2).toDouble(), 2) << '\t' << benchFigure(start) << '\t'
            << benchFigure(peak) << '\t' << benchFigure((peak - start) / qMax(megabytes, 0.001), 1)
            << '\t' << benchFigure(fields.at(5).toDouble()) << '\t'
            << benchFigure(fields.at(6).toDouble()) << (report ? '\t' + fields.at(7) : QString())
            << '\t' << fields.value(8) << '\n';
        out.flush();
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool write = argc >= 3 && qstrcmp(argv[1], "--write") == 0;
    if (!write) {
        prepareAsTheApplication();
        drawOffscreenUnlessChosen();
    }
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    const bool report = arguments.contains(QStringLiteral("--report"));
    const int dwellAt = arguments.indexOf(QStringLiteral("--dwell"));
    const int dwell =
        dwellAt > 0 && dwellAt + 1 < arguments.size() ? arguments.at(dwellAt + 1).toInt() : 0;
    if (write)
        return writeFiles(arguments.at(1), scalesOf(arguments), filtersOf(arguments, 2), out);
    if (arguments.size() >= 2 && arguments.at(0) == QLatin1String("--measure"))
        return measure(arguments.at(1), report, dwell, out);
    if (!arguments.isEmpty() && !arguments.at(0).startsWith(QLatin1String("--"))) {
        const int at = arguments.indexOf(QStringLiteral("--timeout"));
        const int timeout = at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 60;
        return measureFolder(arguments.at(0), report, dwell, timeout, filtersOf(arguments, 1), out);
    }
    if (arguments.isEmpty()) {
        // Every list written afresh at every scale and measured, as the
        // benchmark script runs it.
        QTemporaryDir folder;
        if (writeFiles(folder.path(), scalesOf(arguments), {}, out) != 0)
            return 1;
        return measureFolder(folder.path(), false, 0, 60, {}, out);
    }
    out << "usage: bench_list_memory --write <folder> [--scales 1,4,16] [filter...] | <folder> "
           "[--report] [--dwell <seconds>] [--timeout <minutes>] [filter...] | --measure <file> "
           "[--report] [--dwell <seconds>]\n";
    return 2;
}
