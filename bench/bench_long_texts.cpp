// An instrument whose free texts (serial number, certificate, run names,
// labels, sensor texts) are of growing length, in another process
// (valtrix-sim --text-length), found, listed and downloaded through Core as
// the application does, then saved and opened again. For each length it
// prints each step's time and result and the longest stretch in which the
// event loop did not turn: what the window waits to draw.
//
//   bench_long_texts [model] [places] [length...]
//   (default "DRAVO 2", every place of valtrix-sim's --long-texts, and
//   256 257 10000 65000 100000 1000000; "header" puts the long texts in
//   the runs' header pages alone, the run label among them)

#include "BenchSupport.h"
#include "BenchTurnWatch.h"
#include "Core.h"
#include "ModelRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>

namespace {

// Runs `step`, printing its name, result, time and longest loop gap.
int timed(TurnWatch &watch, const QString &name, const std::function<int()> &step)
{
    QElapsedTimer clock;
    clock.start();
    watch.start();
    const int result = step();
    const double gap = watch.stop();
    QTextStream(stdout) << QStringLiteral("  %1 result %2, %3 s, longest loop gap %4 ms\n")
                               .arg(name, -12)
                               .arg(result, 2)
                               .arg(clock.nsecsElapsed() / 1e9, 0, 'f', 3)
                               .arg(gap, 0, 'f', 1);
    return result;
}

void measure(const QString &model, const QString &places, int length, const QString &folder)
{
    QTextStream(stdout) << "=== " << model << ", texts of " << length << " characters in " << places
                        << "\n";
    SimulatorProcess simulator({QStringLiteral("--model"), model, QStringLiteral("--runs"),
                                QStringLiteral("2"), QStringLiteral("--records"),
                                QStringLiteral("120"), QStringLiteral("--boards"),
                                QStringLiteral("1"), QStringLiteral("--text-length"),
                                QString::number(length), QStringLiteral("--long-texts"), places});
    if (simulator.port().isEmpty()) {
        QTextStream(stderr) << "the simulator did not start\n";
        return;
    }
    qputenv("VALTRIX_EXTRA_PORTS", simulator.port().toLocal8Bit());
    qputenv("VALTRIX_SYSTEM_PORTS", "0");
    Core core;
    TurnWatch watch;
    timed(watch, QStringLiteral("search"), [&] {
        core.findDevices();
        return core.createDevice(0);
    });
    if (timed(watch, QStringLiteral("run list"), [&] { return core.findExperiments(); }) != 0)
        return;
    QString told;
    QObject::connect(&core, &Core::downloadShortfall,
                     [&told](const QString &message) { told = message; });
    if (timed(watch, QStringLiteral("download"),
              [&] { return core.createExperiment(QStringLiteral("[0, 1]")); }) != 0)
        return;
    QTextStream(stdout) << "  told: " << told.left(200).replace('\n', " / ") << "\n";
    const QString path = folder + QStringLiteral("/long") +
                         ModelRegistry::instance().byProductName(model)->extension;
    timed(watch, QStringLiteral("save"), [&] { return core.saveExperimentToFile(path); });
    int invalid = 0;
    QObject::connect(&core, &Core::invalidFile, [&invalid] { ++invalid; });
    timed(watch, QStringLiteral("open again"), [&] {
        core.parseFile(path);
        return invalid;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString model = arguments.isEmpty() || arguments.first().toInt() > 0
                              ? QStringLiteral("DRAVO 2")
                              : arguments.takeFirst();
    const QString places = arguments.isEmpty() || arguments.first().toInt() > 0
                               ? QStringLiteral("identity,certificate,schedules,list,header")
                               : arguments.takeFirst();
    QList<int> lengths;
    for (const QString &argument : arguments)
        lengths.append(argument.toInt());
    if (lengths.isEmpty())
        lengths = {256, 257, 10000, 65000, 100000, 1000000};
    QTemporaryDir folder;
    for (int length : lengths)
        measure(model, places, length, folder.path());
    return 0;
}
