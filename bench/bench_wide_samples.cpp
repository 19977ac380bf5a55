// Data files whose one sample lists far more than its instrument holds, opened
// as the application opens them (Core::parseFile, then the samples read into
// columns in the background). `bench_wide_samples --write <folder>` writes
// the "KESTRUM 4" files: a run of 300 samples of three expansion boards whose
// sample 150 lists 5,000 boards, 30,000 numbers or 300,000 numbers where its
// boards belong, and the same run as the instrument gives it.
// `bench_wide_samples <file>` opens one file and prints whether it opened,
// the time to the end of its reading and of its samples' reading, and the
// peak memory (run it under /usr/bin/time -v for the kernel's own figure).
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "KestrumReportRun.h"
#include "ProcessMemory.h"
#include "RumoReportChain.h"
#include "SimulatedKestrumRuns.h"
#include "VfSamples.h"
#include "WholeFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int kSamples = 300;
constexpr int kWideSample = 150;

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

// Runs the event loop until `done` holds.
void waitFor(QApplication &app, const std::function<bool()> &done)
{
    while (!done())
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
}

int openFile(QApplication &app, const QString &path, QTextStream &out)
{
    Core core;
    auto *samples = qobject_cast<VfSamples *>(core.samples());
    bool ended = false;
    bool refused = false;
    QObject::connect(&core, &Core::fileReadFinished, [&] { ended = true; });
    QObject::connect(&core, &Core::invalidFile, [&] {
        refused = true;
        ended = true;
    });
    QElapsedTimer clock;
    clock.start();
    if (core.startParseFile(path) != 0) {
        out << path << ": not opened\n";
        return 1;
    }
    waitFor(app, [&] { return ended; });
    const double read = clock.nsecsElapsed() / 1e9;
    waitFor(app, [&] { return samples->isReady(); });
    const double sampled = clock.nsecsElapsed() / 1e9;
    out << path << ": " << (refused ? "refused" : "opened") << ", read in " << read
        << " s, samples in " << sampled << " s, peak " << ProcessMemory::statusMegabytes("VmHWM")
        << " MB\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--write"))
        return writeFiles(arguments.at(1), out);
    if (arguments.size() == 1)
        return openFile(app, arguments.at(0), out);
    out << "usage: bench_wide_samples --write <folder> | <file>\n";
    return 2;
}
