// Times the reading of every model's longest run's records into samples
// (Experiment::parseRecords, as a download reads them), apart from the line:
// the records are downloaded once from a simulated instrument in another
// process, then read again and again. Prints, per model, the best and the
// median wall-clock time of the readings, the median CPU time of all the
// threads that read them (steadier on a busy machine), and the median wall
// and CPU time per 1,000 records.
//
// bench_record_parsing [rounds] [MODEL...]

#include "BenchModels.h"
#include "BenchSupport.h"
#include "Device.h"
#include "DeviceFactory.h"
#include "Experiment.h"
#include "ExperimentFactory.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The record lines of the model's longest run, as the device hands them on;
// none when the download failed.
QList<QByteArray> downloadedRecords(const BenchModel &model, Experiment &run)
{
    SimulatorProcess simulator(model.simulatorArguments());
    Device probed;
    if (simulator.port().isEmpty() || probed.open(simulator.port()) != 0 ||
        probed.readIdentity() != 0)
        return {};
    std::unique_ptr<Device> device(DeviceFactory::create(&probed));
    if (!device || device->readServiceConfig() != 0)
        return {};
    const QList<QObject *> list = device->readExperimentList();
    auto *entry = list.isEmpty() ? nullptr : qobject_cast<Experiment *>(list.first());
    if (!entry)
        return {};
    run.setDeviceName(model.productName);
    run.copyHeader(entry);
    const QList<QByteArray> records = device->readExperimentData(&run);
    device->clearExperimentList();
    return records;
}

int benchModel(const BenchModel &model, int rounds)
{
    std::unique_ptr<Experiment> run(ExperimentFactory::create(model.productName));
    const QList<QByteArray> records = run ? downloadedRecords(model, *run) : QList<QByteArray>();
    if (records.isEmpty()) {
        QTextStream(stderr) << model.productName << ": no records downloaded\n";
        return 1;
    }
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    for (int round = 0; round < rounds; ++round) {
        BenchClock clock;
        const int result = run->parseRecords(records);
        seconds.push_back(clock.wallSeconds());
        cpuSeconds.push_back(clock.cpuSecondsUsed());
        if (result != 0 || run->logs().size() != kBenchLongestRun) {
            QTextStream(stderr) << model.productName << ": records refused\n";
            return 1;
        }
        run->setLogs({});
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpuSeconds.begin(), cpuSeconds.end());
    const double median = seconds.at(seconds.size() / 2);
    const double cpu = cpuSeconds.at(cpuSeconds.size() / 2);
    QTextStream(stdout) << QStringLiteral("%1 %2 records (%3 lines): wall best %4 ms, median %5 "
                                          "ms; cpu median %6 ms; per 1,000 records %7 ms wall, "
                                          "%8 ms cpu\n")
                               .arg(model.productName, -14)
                               .arg(kBenchLongestRun)
                               .arg(records.size())
                               .arg(seconds.front() * 1000.0, 0, 'f', 1)
                               .arg(median * 1000.0, 0, 'f', 1)
                               .arg(cpu * 1000.0, 0, 'f', 1)
                               .arg(median * 1e6 / kBenchLongestRun, 0, 'f', 3)
                               .arg(cpu * 1e6 / kBenchLongestRun, 0, 'f', 3);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    bool isNumber = false;
    const int rounds = arguments.value(0).toInt(&isNumber);
    if (isNumber)
        arguments.removeFirst();
    int failed = 0;
    for (const BenchModel &model : benchModelsNamed(arguments))
        failed += benchModel(model, isNumber && rounds > 0 ? rounds : 9);
    return failed == 0 ? 0 : 1;
}
