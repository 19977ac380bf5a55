// Data files whose one sample lists far more than its instrument holds, opened
// as the application opens them (Core::parseFile, then the samples read into
// columns in the background). `bench_wide_samples --write <folder>` writes
// the "KESTRUM 4" files: a run of 300 samples of three expansion boards whose
// sample 150 lists 5,000 boards, 30,000 numbers or 300,000 numbers where its
// boards belong, and the same run as the instrument gives it.
// `bench_wide_samples <file>` opens one file and prints whether it opened,
// the time to the end of its reading and of its samples' reading, and the
// peak memory (run it under /usr/bin/time -v for the kernel's own figure).
//
// `--write` also writes, for every model whose file holds lists that its
// results page and report draw an item of each element (bands, a
// vibration run's bands of three axes, a "RUMO" run's quantities and its
// evaluation items), a run of 300 samples as the application saves it and
// the same run with 36 (the most bands a sound level run holds), 5,000 and
// 30,000 elements in that list; the vibration meter's bands as a file may
// list them (5,000 on each axis with every field; 30,000 band objects, 10,000
// on each axis, holding only their value); and "RUMO" runs of 1,000 and 2,000
// quantities, with a value of each in every sample and without.
// It writes too, for every model, chains of 20,000 and of 900,000 runs, empty
// or holding only their model's name: what a chain costs to read, show and
// report beside its runs.
// `bench_wide_samples --lists` makes each list of the runs every simulated
// model saves long (LongLists), as the fuzz seeds hold them (37 elements, 300
// numbers) and thousands long (5,000 elements, 30,000 numbers), and opens
// each file as the application does, printing its size, whether it opened,
// its times and its peak memory.
// `bench_wide_samples --scene <file>` opens one file from the home page of
// the application's scene (main.qml with a real Core, offscreen), as a user
// does, and prints the time to its results page, the longest frame gap until
// then, the time and gap of bringing up each of the page's tabs, the time and
// longest frame gap of its report with every section written from the page,
// and the peak memory of each step; then the longest frame gap while the home
// page is brought up again and the file's runs let go of, and the memory
// left. `--scene-no-report <file>` leaves the report out (a "QUILLON" chain's
// report prints a row of every run).
#include "BemariReportRun.h"
#include "BenchDataFiles.h"
#include "BenchModels.h"
#include "BenchScene.h"
#include "Core.h"
#include "CoreRig.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Dravo2ReportRun.h"
#include "Experiment.h"
#include "KestrumReportRun.h"
#include "LeqPerOctave.h"
#include "LongLists.h"
#include "ModelRegistry.h"
#include "ProcessMemory.h"
#include "QuillonReportRun.h"
#include "RumoReportChain.h"
#include "SimulatedKestrumRuns.h"
#include "VfSamples.h"
#include "WholeFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

constexpr int kSamples = 300;
constexpr int kWideSample = 150;
// The samples of a "RUMO" run that holds a value of each of its thousands of
// quantities in every sample.
constexpr int kValuedSamples = 30;

// `run` with sample kWideSample's list `key` replaced by `list`.
QJsonObject widened(QJsonObject run, const QJsonArray &list,
                    const QString &key = QStringLiteral("enviromentalFactorsList"))
{
    QJsonArray samples = run.value(Experiment::samplesKey()).toArray();
    QJsonObject sample = samples.at(kWideSample).toObject();
    sample.insert(key, list);
    samples.replace(kWideSample, sample);
    run.insert(Experiment::samplesKey(), samples);
    return run;
}

int writeFiles(const QString &folder, QTextStream &out)
{
    SimulatedKestrumRuns::Header header;
    header.sampleSeconds = 1;
    header.expansionBoards = 3;
    const SimulatedInstrument::Run texts = SimulatedKestrumRuns::makeKestrum4Run(
        1, kSamples, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), header);
    std::unique_ptr<Experiment> made(KestrumReportRun::make(QStringLiteral("KESTRUM 4"), texts));
    if (!made) {
        out << "the run was refused\n";
        return 1;
    }
    Device device;
    device.setProductName(QStringLiteral("KESTRUM 4"));
    const QJsonObject run = made->toJson();
    const QJsonValue board = run.value(Experiment::samplesKey())
                                 .toArray()
                                 .at(kWideSample)
                                 .toObject()
                                 .value(QStringLiteral("enviromentalFactorsList"))
                                 .toArray()
                                 .at(0);
    const auto repeated = [](int count, const QJsonValue &value) {
        QJsonArray array;
        for (int i = 0; i < count; ++i)
            array.append(value);
        return array;
    };
    const QList<QPair<QString, QJsonObject>> files = {
        {QStringLiteral("plain.ks4"), run},
        {QStringLiteral("boards-5000.ks4"), widened(run, repeated(5000, board))},
        {QStringLiteral("numbers-30000.ks4"), widened(run, repeated(30000, 25.5))},
        {QStringLiteral("numbers-300000.ks4"), widened(run, repeated(300000, 25.5))},
    };
    std::unique_ptr<Experiment> rumo(
        RumoReportChain::download({kSamples}, QDateTime(QDate(2026, 3, 2), QTime(8, 0))));
    if (!rumo) {
        out << "the RUMO run was refused\n";
        return 1;
    }
    QJsonArray values;
    for (int i = 0; i < 30000; ++i)
        values.append(QStringLiteral("21.5"));
    Device logger;
    logger.setProductName(QStringLiteral("RUMO"));
    const QList<QPair<QString, QJsonObject>> rumoFiles = {
        {QStringLiteral("rumo-plain.rmx"), rumo->toJson()},
        {QStringLiteral("rumo-values-30000.rmx"),
         widened(rumo->toJson(), values, QStringLiteral("physicalQuantitiesList"))},
    };
    QDir().mkpath(folder);
    for (const auto &file : files + rumoFiles) {
        const QString path = QDir(folder).filePath(file.first);
        const QJsonObject instrument =
            (file.first.endsWith(QLatin1String(".rmx")) ? logger : device).toJson();
        const QByteArray content = DataFileEnvelope::encode(
            DataFileEnvelope::document(QStringLiteral("bench"), instrument, {file.second}));
        if (!WholeFile::write(path, content)) {
            out << "could not write " << path << "\n";
            return 1;
        }
        out << path << ": " << content.size() << " bytes\n";
    }
    return 0;
}

// One list of a run's results that a file may make as long as it likes.
struct ResultsList
{
    QString name; // in the file names
    QString key;
    // Element i of the list.
    std::function<QJsonValue(int)> element;
    // Whether the list is one per axis ("amrList": three of them).
    bool perAxis = false;
};

QJsonObject withResultsList(QJsonObject run, const ResultsList &list, int count)
{
    QJsonArray elements;
    for (int i = 0; i < count; ++i)
        elements.append(list.element(i));
    QJsonObject results = run.value(QStringLiteral("results")).toObject();
    if (list.perAxis) {
        results.insert(list.key, QJsonArray{elements, elements, elements});
    } else {
        results.insert(list.key, elements);
        if (list.key == QLatin1String("quantitiesInfoList")) {
            // A statistic of each quantity, as the instrument gives them.
            QJsonArray statistics;
            for (int i = 0; i < count; ++i)
                statistics.append(QStringLiteral("21.50"));
            for (const char *key : {"averageList", "maxList", "minList"})
                results.insert(QLatin1String(key), statistics);
        }
    }
    run.insert(QStringLiteral("results"), results);
    return run;
}

struct ListedModel
{
    QString productName;
    std::function<Experiment *()> make;
    QList<ResultsList> lists;
};

QList<ListedModel> listedModels()
{
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 0));
    const ResultsList leqBands{QStringLiteral("bands"), QStringLiteral("leqList"), [](int i) {
                                   return BenchDataFiles::band(i, "leq", QStringLiteral("72.40"));
                               }};
    const auto soundLevel = [start](bool plus) {
        return [start, plus] {
            SimulatedBemariRuns::Header header;
            header.plus = plus;
            header.octaveAnalysis = "1/3";
            return BemariReportRun::make(kSamples, start, header);
        };
    };
    return {
        {QStringLiteral("BEMARI"), soundLevel(false), {leqBands}},
        {QStringLiteral("BEMARI+"), soundLevel(true), {leqBands}},
        {QStringLiteral("DRAVO 2"),
         [start] {
             SimulatedDravo2Runs::Header header;
             header.octaveAnalysis = "1/3";
             header.bands = SimulatedDravo2Runs::octaveBands("1/3");
             return Dravo2ReportRun::make(kSamples, start, header);
         },
         {leqBands}},
        {QStringLiteral("QUILLON"),
         [start] {
             Experiment *run = QuillonReportRun::make(1, kSamples, start);
             if (run)
                 QuillonReportRun::setExposures(run, {QStringLiteral("04:00")});
             return run;
         },
         {{QStringLiteral("bands"), QStringLiteral("amrList"),
           [](int i) { return BenchDataFiles::band(i, "amr", QStringLiteral("0.35")); }, true}}},
        {QStringLiteral("RUMO"),
         [start] { return RumoReportChain::download({kSamples}, start); },
         {{QStringLiteral("quantities"), QStringLiteral("quantitiesInfoList"),
           [](int) {
               return QJsonObject{{QStringLiteral("name"), QStringLiteral("TEMP")},
                                  {QStringLiteral("nameTr"), QStringLiteral("Temperature")},
                                  {QStringLiteral("unity"), QStringLiteral("C")}};
           }},
          {QStringLiteral("evaluations"), QStringLiteral("evaluationResultsList"),
           [](int) {
               return QJsonObject{{QStringLiteral("label"), QStringLiteral("TWA")},
                                  {QStringLiteral("type"), QStringLiteral("f")},
                                  {QStringLiteral("dataValue"), 1.5},
                                  {QStringLiteral("unity"), QStringLiteral("ppm")}};
           }}}},
    };
}

int writeListFiles(const QString &folder, QTextStream &out)
{
    for (const ListedModel &model : listedModels()) {
        std::unique_ptr<Experiment> made(model.make());
        if (!made) {
            out << "the " << model.productName << " run was refused\n";
            return 1;
        }
        const QJsonObject run = made->toJson();
        Device device;
        device.setProductName(model.productName);
        const QString extension =
            ModelRegistry::instance().byProductName(model.productName)->extension;
        QString stem = model.productName.toLower();
        stem.replace(QLatin1Char(' '), QString()).replace(QLatin1Char('+'), QStringLiteral("plus"));
        QList<QPair<QString, QJsonObject>> files = {{stem + QStringLiteral("-plain"), run}};
        for (const ResultsList &list : model.lists) {
            for (int count : {LeqPerOctave::MaxBands, 5000, 30000})
                files.append({QStringLiteral("%1-%2-%3").arg(stem, list.name).arg(count),
                              withResultsList(run, list, count)});
        }
        for (const auto &file : files) {
            const QString path = QDir(folder).filePath(file.first + extension);
            const QByteArray content = DataFileEnvelope::encode(DataFileEnvelope::document(
                QStringLiteral("bench"), device.toJson(), {file.second}));
            if (!WholeFile::write(path, content)) {
                out << "could not write " << path << "\n";
                return 1;
            }
            out << path << ": " << content.size() << " bytes\n";
        }
    }
    return 0;
}

// The vibration meter's bands as a file may list them, in the run as the
// application saves it: 5,000 bands on each axis with every field, and 30,000
// band objects (10,000 on each axis) holding only their value ("amr").
int writeQuillonBandFiles(const QString &folder, QTextStream &out)
{
    std::unique_ptr<Experiment> made(
        QuillonReportRun::make(1, kSamples, QDateTime(QDate(2026, 3, 2), QTime(8, 0))));
    if (!made) {
        out << "the QUILLON run was refused\n";
        return 1;
    }
    QuillonReportRun::setExposures(made.get(), {QStringLiteral("04:00")});
    const QJsonObject run = made->toJson();
    const QList<QPair<QString, QJsonObject>> files = {
        {QStringLiteral("quillon-allfields-5000.qln"),
         BenchDataFiles::quillonWithBands(run, 5000, true)},
        {QStringLiteral("quillon-amronly-30000.qln"),
         BenchDataFiles::quillonWithBands(run, 10000, false)},
    };
    Device device;
    device.setProductName(QStringLiteral("QUILLON"));
    for (const auto &file : files) {
        const QString path = QDir(folder).filePath(file.first);
        const QByteArray content = DataFileEnvelope::encode(
            DataFileEnvelope::document(QStringLiteral("bench"), device.toJson(), {file.second}));
        if (!WholeFile::write(path, content)) {
            out << "could not write " << path << "\n";
            return 1;
        }
        out << path << ": " << content.size() << " bytes\n";
    }
    return 0;
}

// "RUMO" runs of 1,000 and 2,000 quantities, with and without their values
// in each sample: `rumo-quantities-<count>[-values].rmx`.
int writeRumoQuantityFiles(const QString &folder, QTextStream &out)
{
    std::unique_ptr<Experiment> made(
        RumoReportChain::download({kSamples}, QDateTime(QDate(2026, 3, 2), QTime(8, 0))));
    if (!made) {
        out << "the RUMO run was refused\n";
        return 1;
    }
    const QJsonObject run = made->toJson();
    Device device;
    device.setProductName(QStringLiteral("RUMO"));
    for (int count : {1000, 2000}) {
        for (bool withValues : {false, true}) {
            const QString path =
                QDir(folder).filePath(QStringLiteral("rumo-quantities-%1%2.rmx")
                                          .arg(count)
                                          .arg(withValues ? QStringLiteral("-values") : QString()));
            const QByteArray content = DataFileEnvelope::encode(DataFileEnvelope::document(
                QStringLiteral("bench"), device.toJson(),
                {BenchDataFiles::rumoWithQuantities(run, count, withValues, kValuedSamples)}));
            if (!WholeFile::write(path, content)) {
                out << "could not write " << path << "\n";
                return 1;
            }
            out << path << ": " << content.size() << " bytes\n";
        }
    }
    return 0;
}

// The chains of many runs a file may list: "Body" holding `count` empty run
// objects ("<model>-runs-<count>", 4 bytes a run), and as many runs holding
// only their model's name, the least a results page shows
// ("<model>-named-runs-<count>"), for every model (each reads every run of
// its "Body").
int writeChainFiles(const QString &folder, QTextStream &out)
{
    QDir().mkpath(folder);
    for (const BenchModel &model : benchModels()) {
        const QString stem = BenchDataFiles::modelStem(model.productName);
        for (bool named : {false, true}) {
            for (int count : {20000, 900000}) {
                const QString path = QDir(folder).filePath(
                    QStringLiteral("%1-%2-%3.%4")
                        .arg(stem, named ? QStringLiteral("named-runs") : QStringLiteral("runs"))
                        .arg(count)
                        .arg(model.extension));
                if (!BenchDataFiles::writeChain(path, model.productName, count, named, out))
                    return 1;
            }
        }
    }
    return 0;
}

// Runs the event loop until `done` holds.
void waitFor(QApplication &app, const std::function<bool()> &done)
{
    while (!done())
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// What opening one file as the application does gave.
struct Opening
{
    bool started = false;
    bool refused = false;
    double read = 0;    // seconds to its runs read
    double sampled = 0; // seconds to its samples read too
};

Opening open(QApplication &app, const QString &path)
{
    Core core;
    auto *samples = qobject_cast<VfSamples *>(core.samples());
    Opening opening;
    bool ended = false;
    QObject::connect(&core, &Core::fileReadFinished, [&] { ended = true; });
    QObject::connect(&core, &Core::invalidFile, [&] {
        opening.refused = true;
        ended = true;
    });
    QElapsedTimer clock;
    clock.start();
    opening.started = core.startParseFile(path) == 0;
    if (!opening.started)
        return opening;
    waitFor(app, [&] { return ended; });
    opening.read = clock.nsecsElapsed() / 1e9;
    waitFor(app, [&] { return samples->isReady(); });
    opening.sampled = clock.nsecsElapsed() / 1e9;
    return opening;
}

int openFile(QApplication &app, const QString &path, QTextStream &out)
{
    const Opening opening = open(app, path);
    if (!opening.started) {
        out << path << ": not opened\n";
        return 1;
    }
    out << path << ": " << (opening.refused ? "refused" : "opened") << ", read in " << opening.read
        << " s, samples in " << opening.sampled << " s, peak "
        << ProcessMemory::statusMegabytes("VmHWM") << " MB\n";
    return 0;
}

// The JSON of the data file at `path`.
QJsonObject fileJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    return QJsonDocument::fromJson(QByteArray::fromBase64(content.left(content.indexOf('\n'))))
        .object();
}

// Every list of the runs every simulated model saves, made long (LongLists),
// as the fuzz seeds hold them (a few hundred) and thousands long: each file
// opened as the application opens it, with its size, whether it opened, the
// time to its runs and to its samples read, and its peak memory. A list is
// refused or read in time and memory that grow no faster than the file.
int openLongLists(QApplication &app, QTextStream &out)
{
    QTemporaryDir dir;
    const QList<LongLists::Lengths> lengths = {{LeqPerOctave::MaxBands + 1, 300}, {5000, 30000}};
    for (const QString &model : CoreRig::models()) {
        const ModelEntry *entry = ModelRegistry::instance().byProductName(model);
        if (!entry || !entry->makeFile)
            continue;
        const QString saved = dir.filePath(QStringLiteral("saved") + entry->extension);
        {
            CoreRig rig(model.toLatin1());
            if (!rig.isReady() || rig.core().saveExperimentToFile(saved) != 0) {
                out << model << ": the simulated runs could not be saved\n";
                return 1;
            }
        }
        const QJsonObject root = fileJson(saved);
        const QString path = dir.filePath(QStringLiteral("long") + entry->extension);
        for (const LongLists::Lengths &each : lengths) {
            int failed = 0;
            LongLists::forEach(root, each, [&](const QString &name, const QJsonObject &widened) {
                const QByteArray content = DataFileEnvelope::encode(QJsonDocument(widened));
                if (!WholeFile::write(path, content)) {
                    ++failed;
                    return;
                }
                ProcessMemory::restartPeak();
                const Opening opening = open(app, path);
                out << model << ", " << name << " (" << content.size() / 1024 << " KB): "
                    << (!opening.started  ? "not opened"
                        : opening.refused ? "refused"
                                          : "opened")
                    << ", read in " << opening.read << " s, samples in " << opening.sampled
                    << " s, peak " << ProcessMemory::statusMegabytes("VmHWM") << " MB\n";
                out.flush();
                failed += opening.started ? 0 : 1;
            });
            if (failed)
                return 1;
        }
    }
    return 0;
}

// The report of the run shown, with every section, written from the page.
int writeReportInScene(Core &core, const BenchModel &bench, Frames &frames, QTextStream &out)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QJsonObject options;
    const QString product = bench.productName;
    if (product.startsWith(QLatin1String("BEMARI")))
        options = BemariReportRun::everySection(pdf, product.endsWith(QLatin1Char('+')));
    else if (product == QLatin1String("DRAVO 2"))
        options = Dravo2ReportRun::everySection(pdf);
    else if (product == QLatin1String("QUILLON"))
        options = QuillonReportRun::everySection(pdf);
    else if (product == QLatin1String("RUMO"))
        options = RumoReportChain::everySection(pdf);
    else
        options = KestrumReportRun::everySection(product, pdf);
    bool finished = false;
    int result = -1;
    QObject::connect(&core, &Core::reportFinished, [&](int code) {
        finished = true;
        result = code;
    });
    ProcessMemory::restartPeak();
    const qint64 reportStart = frames.now();
    core.startReport(KestrumReportRun::optionsText(options));
    const qint64 reportEnd = frames.waitFor([&] { return finished; });
    out << "  report: " << (result == 0 ? "written" : "failed") << " after "
        << seconds(reportEnd - reportStart) << " s, longest frame gap "
        << seconds(frames.longestGap(reportStart, frames.now())) << " s, peak "
        << ProcessMemory::statusMegabytes("VmHWM") << " MB, " << QFileInfo(pdf).size() / 1024
        << " KB\n";
    out.flush();
    return result == 0 ? 0 : 1;
}

// How long the home page is drawn after a file's page is left: its runs
// deleted and their memory given back take seconds for the longest chains.
constexpr int kHomeSettleMs = 5000;

// The data file `path` opened from the home page of the application's scene,
// its page's tabs brought up one by one, its report written from the page and
// the home page brought up again.
int showInScene(const QString &path, bool report, QTextStream &out)
{
    const BenchModel *model = benchModelOfFile(path);
    if (!model) {
        out << path << ": no model of the scene benchmarks has that extension\n";
        return 1;
    }
    HomeScene scene;
    if (!scene.open(out))
        return 1;
    Core &core = scene.core;
    Frames &frames = *scene.frames;
    QQuickWindow *window = scene.window;
    QObject *root = scene.root;
    const bool &refused = scene.refused;
    QObject *page = nullptr;
    const auto shown = [&] {
        if (refused)
            return true;
        page = resultsPageShowing(window, core, *model);
        return page != nullptr;
    };
    ProcessMemory::restartPeak();
    const qint64 start = frames.now();
    call(scene.home, "openFile", {QUrl::fromLocalFile(path).toString()});
    const qint64 pageAt = frames.waitFor(shown);
    const qint64 drawnAt = frames.waitFor([] { return true; });
    out << QFileInfo(path).fileName() << ": "
        << (refused      ? "refused"
            : pageAt < 0 ? "not shown"
                         : "page")
        << " after " << seconds((refused ? frames.now() : pageAt) - start) << " s, drawn after "
        << seconds(drawnAt - start) << " s, longest frame gap "
        << seconds(frames.longestGap(start, frames.now())) << " s, peak "
        << ProcessMemory::statusMegabytes("VmHWM") << " MB\n";
    // What was measured stays when a time limit stops the rest.
    out.flush();
    if (refused || pageAt < 0)
        return refused ? 0 : 1;

    QObject *tabs = page->property("tabBar").value<QObject *>();
    const int tabCount = tabs ? tabs->property("count").toInt() : 0;
    for (int tab = 1; tab < tabCount; ++tab) {
        ProcessMemory::restartPeak();
        const qint64 tabStart = frames.now();
        tabs->setProperty("currentIndex", tab);
        frames.waitFor([&] { return tabShowing(page, core, *model, tab); });
        const qint64 tabDrawn = frames.waitFor([] { return true; });
        out << "  tab " << tab << ": drawn after " << seconds(tabDrawn - tabStart)
            << " s, longest frame gap " << seconds(frames.longestGap(tabStart, frames.now()))
            << " s, peak " << ProcessMemory::statusMegabytes("VmHWM") << " MB\n";
        out.flush();
    }
    if (tabs)
        tabs->setProperty("currentIndex", 0);
    frames.waitFor([] { return true; });

    const int written = report ? writeReportInScene(core, *model, frames, out) : 0;

    // Home again: the chain is let go of, deleted a slice at a time, and
    // its memory given back; the window draws meanwhile.
    const qint64 homeStart = frames.now();
    call(root, "goHome");
    frames.waitFor([&] { return root->property("state").toString().isEmpty(); });
    QEventLoop settle;
    QTimer::singleShot(kHomeSettleMs, &settle, &QEventLoop::quit);
    settle.exec();
    out << "  home: longest frame gap " << seconds(frames.longestGap(homeStart, frames.now()))
        << " s in " << seconds(frames.now() - homeStart) << " s, resident "
        << ProcessMemory::statusMegabytes("VmRSS") << " MB\n";
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool scene = argc == 3 && (qstrcmp(argv[1], "--scene") == 0 ||
                                     qstrcmp(argv[1], "--scene-no-report") == 0);
    if (scene) {
        prepareAsTheApplication();
        drawOffscreenUnlessChosen();
    }
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--write"))
        return writeFiles(arguments.at(1), out) || writeListFiles(arguments.at(1), out) ||
               writeQuillonBandFiles(arguments.at(1), out) ||
               writeRumoQuantityFiles(arguments.at(1), out) ||
               writeChainFiles(arguments.at(1), out);
    if (scene)
        return showInScene(arguments.at(1), arguments.at(0) == QLatin1String("--scene"), out);
    if (arguments == QStringList{QStringLiteral("--lists")})
        return openLongLists(app, out);
    if (arguments.size() == 1)
        return openFile(app, arguments.at(0), out);
    out << "usage: bench_wide_samples --write <folder> | --lists | [--scene | --scene-no-report] "
           "<file>\n";
    return 2;
}
