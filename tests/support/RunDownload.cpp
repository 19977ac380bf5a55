/*
 * Downloads runs from a device for tests and gathers the attached logs. download() makes an
 * Experiment for the device's model, copies the listed entry's header, then reads the records and
 * the header results, returning 0 on success, -1 when something cannot be made or parsed, -2 when
 * the instrument is busy and -3 when the link failed. downloadWithRecords() adds a run to the
 * simulated instrument, lists the runs, downloads the first listed one and attaches a Log for each
 * given record.
 */
#include "RunDownload.h"

#include "Device.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "Log.h"
#include "LogFactory.h"
#include "Results.h"
#include "UnreachedStep.h"

#include <memory>

int RunDownload::download(Device *device, const Experiment *entry, Experiment **run)
{
    *run = nullptr;
    // The unique_ptr deletes the experiment on each early return; it is released to the caller
    // only on success.
    std::unique_ptr<Experiment> made(ExperimentFactory::create(device->productName()));
    if (!made)
        return -1;
    made->setDeviceName(device->productName());
    made->copyHeader(entry);
    int status = 0;
    const QList<QByteArray> records = device->readExperimentData(made.get(), &status);
    // The link error is checked before the status, so a broken link reads -3 even when the status
    // says busy.
    if (device->linkError())
        return -3;
    if (status == -2)
        return -2;
    if (records.isEmpty() || made->parseRecords(records) != 0)
        return -1;
    Results *results = device->readExperimentHeader(made.get());
    if (device->linkError()) {
        delete results;
        return -3;
    }
    // No results give -2 when the last reply said busy, else -1.
    if (!results)
        return device->lastReplyBusy() ? -2 : -1;
    made->setResults(results);
    *run = made.release();
    return 0;
}

Experiment *RunDownload::downloadWithRecords(Device *device, SimulatedInstrument &instrument,
                                             const SimulatedInstrument::Run &listed,
                                             const QList<QByteArray> &records)
{
    instrument.addRun(listed);
    const QList<QObject *> list = device->readExperimentList();
    Experiment *run = nullptr;
    // Only the first listed entry is downloaded.
    const int result =
        list.isEmpty() ? -1 : download(device, qobject_cast<Experiment *>(list.first()), &run);
    device->clearExperimentList();
    if (result != 0) {
        qWarning("%s", unreachedStep(list.isEmpty() ? "listing the runs" : "downloading the run",
                                     instrument, device)
                           .constData());
        return nullptr;
    }
    QList<Log *> logs;
    logs.reserve(records.size());
    for (const QByteArray &record : records) {
        Log *log = LogFactory::create(device->productName());
        if (log)
            log->parseRecord(record);
        logs.append(log);
    }
    // Records whose model makes no Log are dropped here, while setSize below still counts every
    // record given.
    logs.removeAll(nullptr);
    run->setLogs(logs);
    run->setSize(records.size());
    return run;
}
