// A run of many records downloaded through Core, as the application does,
// from a simulated instrument in another process whose records hold in
// field 1 their numbers, "1", a counter from 1 in each block, or the run's
// index (valtrix-sim --record-numbers). For each it prints the download's
// time, the longest stretch in which the event loop did not turn (what the
// window waits to draw) until the events the download left are handled, and
// what the download told of its records.
//
//   bench_record_numbers [model] [records] [numbering...]
//   (default "DRAVO 2", 30000 records, and numbered one block run; none
//   sends the field empty)

#include "BenchSupport.h"
#include "BenchTurnWatch.h"
#include "Core.h"
#include "Experiment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

void measure(const QString &model, int records, const QString &numbering)
{
    QTextStream out(stdout);
    out << "=== " << model << ", " << records << " records, field 1: " << numbering << "\n";
    SimulatorProcess simulator({QStringLiteral("--model"), model, QStringLiteral("--runs"),
                                QStringLiteral("1"), QStringLiteral("--records"),
                                QString::number(records), QStringLiteral("--record-numbers"),
                                numbering});
    if (simulator.port().isEmpty()) {
        QTextStream(stderr) << "the simulator did not start\n";
        return;
    }
    qputenv("VALTRIX_EXTRA_PORTS", simulator.port().toLocal8Bit());
    qputenv("VALTRIX_SYSTEM_PORTS", "0");
    Core core;
    core.findDevices();
    if (core.createDevice(0) != 0 || core.findExperiments() != 0) {
        QTextStream(stderr) << "the simulated instrument did not answer\n";
        return;
    }
    TurnWatch watch;
    QElapsedTimer clock;
    clock.start();
    watch.start();
    const int result = core.createExperiment(QStringLiteral("[0]"));
    const double seconds = clock.nsecsElapsed() / 1e9;
    // What the download left to the event loop is handled on the same thread.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    const double gap = watch.stop();
    const Experiment *run = core.currentExperiment();
    out << QStringLiteral("  result %1, %2 s, longest stop of the GUI thread %3 ms, %4 samples\n")
               .arg(result)
               .arg(seconds, 0, 'f', 3)
               .arg(gap, 0, 'f', 1)
               .arg(run ? run->logs().size() : 0);
    const QString told = core.runShortfall();
    out << "  told: " << (told.isEmpty() ? QStringLiteral("nothing (whole)") : told) << "\n";
}

bool isCount(const QString &argument)
{
    bool number = false;
    argument.toInt(&number);
    return number;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList numberings{QStringLiteral("numbered"), QStringLiteral("one"),
                                 QStringLiteral("block"), QStringLiteral("run"),
                                 QStringLiteral("none")};
    QStringList arguments = app.arguments().mid(1);
    const QString model =
        arguments.isEmpty() || numberings.contains(arguments.first()) || isCount(arguments.first())
            ? QStringLiteral("DRAVO 2")
            : arguments.takeFirst();
    const int records =
        !arguments.isEmpty() && isCount(arguments.first()) ? arguments.takeFirst().toInt() : 30000;
    if (arguments.isEmpty())
        arguments = numberings.mid(0, 4);
    for (const QString &numbering : qAsConst(arguments))
        measure(model, records, numbering);
    return 0;
}
