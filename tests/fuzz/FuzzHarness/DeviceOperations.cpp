/*
 * Lists named operations that each drive a Device through one exchange with an instrument: reading
 * its identity, calibration, run list, records, header pages and configuration, or writing its
 * clock, erase, calibration, configuration and schedules. Each operation takes the device and a
 * size, and only the records operation uses that size, as the count of records asked for. Reads
 * end by writing what they filled to JSON, so the JSON writers run on whatever the replies held.
 * The records operation also checks the tally against the parsed samples and aborts the process
 * when they disagree.
 */
#include "DeviceOperations.h"

#include "CalibrationCertificate.h"
#include "Device.h"
#include "DeviceConfig.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "Log.h"
#include "RecordTally.h"
#include "Results.h"
#include "ResultsFactory.h"
#include "RunDownload.h"
#include "Schedule.h"

#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Builds a run from the model's factory, or a plain Experiment when the factory gives none, so
// every caller gets a run to fill; its index and size are set before the device reads into it.
std::unique_ptr<Experiment> runOf(Device *device, int index, int size)
{
    std::unique_ptr<Experiment> run(ExperimentFactory::create(device->productName()));
    if (!run)
        run.reset(new Experiment);
    run->setDeviceName(device->productName());
    run->setIndex(index);
    run->setSize(size);
    return run;
}

void touchSchedules(Device *device)
{
    // Each schedule is written to JSON only so that its writer runs on whatever the replies
    // filled; the JSON is dropped.
    for (const Schedule *schedule : device->scheduleList())
        schedule->toJson();
}

void readList(Device *device)
{
    // Every listed run is written to JSON, then the list is cleared so that no entry is left for
    // the next operation.
    for (QObject *object : device->readExperimentList())
        qobject_cast<Experiment *>(object)->toJson();
    device->clearExperimentList();
}

// The download road of Core: the list, then the first run's records and
// header pages.
void download(Device *device)
{
    // Only the first listed run is downloaded, and it is written to JSON only when download
    // returns 0; run is deleted either way, and deleting it while it is still null does nothing.
    const QList<QObject *> list = device->readExperimentList();
    if (!list.isEmpty()) {
        Experiment *run = nullptr;
        if (RunDownload::download(device, qobject_cast<Experiment *>(list.first()), &run) == 0)
            run->toJson();
        delete run;
    }
    device->clearExperimentList();
}

// The record numbers that the run's samples carry.
QSet<int> recordNumbersOf(const Experiment &run)
{
    QSet<int> numbers;
    for (const Log *log : run.logs())
        numbers.insert(log->recordNumber());
    // Number 0 is removed, so samples carrying it take no part in the range check or in the
    // comparison after the tally.
    numbers.remove(0);
    return numbers;
}

// The records as Core reads them: parsed, then tallied against those asked
// for, which the user is told of, and a repeat kept once.
void readRecords(Device *device, int size)
{
    std::unique_ptr<Experiment> run = runOf(device, 1, size);
    // A non-zero return from parseRecords ends the operation before any check, so only a parsed
    // run is tallied.
    if (run->parseRecords(device->readExperimentData(run.get())) != 0)
        return;
    run->toJson();
    const int samples = run->logs().size();
    const QSet<int> numbers = recordNumbersOf(*run);
    // A record keeps a number only where one asked for came in its place.
    for (int number : numbers) {
        // With size 3, a kept number 4 aborts the process, while numbers 1 to 3 pass.
        if (number > size) {
            std::fprintf(stderr, "record number %d kept, of %d asked for\n", number, size);
            std::abort();
        }
    }
    // For 5 parsed samples with one repeat, arrived must be 4, the run must then hold 4 samples,
    // repeated plus out of order may be at most 4, and the set of record numbers must not change.
    const RecordTally tally = RecordTally::keepingOnce(*run);
    // Every sample but a repeat is a record that arrived, and stays; the
    // first sample is never repeated nor out of order; a repeat is a number
    // that came before, which stays.
    if (tally.arrived != samples - tally.repeated || run->logs().size() != tally.arrived ||
        tally.repeated + tally.outOfOrder > qMax(0, samples - 1) ||
        tally.text().isEmpty() != tally.isWhole() || recordNumbersOf(*run) != numbers) {
        std::fprintf(stderr, "records tallied wrong: %d asked, %d arrived, %d repeated, %d late\n",
                     tally.asked, tally.arrived, tally.repeated, tally.outOfOrder);
        std::abort();
    }
}

void readCommonHeader(Device *device)
{
    // The results come from the model's factory, or are plain Results when it gives none, and are
    // written to JSON after the read.
    std::unique_ptr<Results> results(ResultsFactory::create(device->productName()));
    if (!results)
        results.reset(new Results);
    device->readCommonHeader(results.get(), 1);
    results->toJson();
}

void readHeader(Device *device)
{
    std::unique_ptr<Experiment> run = runOf(device, 1, 0);
    // The unique_ptr takes the results that readExperimentHeader gives; a null result is skipped.
    std::unique_ptr<Results> results(device->readExperimentHeader(run.get()));
    if (results)
        results->toJson();
}

void readConfig(Device *device)
{
    device->readConfig();
    if (device->config())
        device->config()->toJson();
}

void writeCommon(Device *device)
{
    device->setClock(parseDeviceDateTime(QStringLiteral("21/10/29,14:20:02-12")));
    device->eraseMemory();
    CalibrationCertificate certificate;
    certificate.setCertification(QStringLiteral("Cert 0001"));
    certificate.setDate(parseDeviceDateTime(QStringLiteral("21/10/29,14:20:02+00")));
    device->writeCalibration(certificate);
}

} // namespace

const QList<DeviceOperation> &DeviceOperations::all()
{
    // A function-local static: it is built once, on the first call, and the same list is returned
    // to every later call.
    static const QList<DeviceOperation> operations = {
        {QStringLiteral("identity"), [](Device *device, int) { device->readIdentity(); }},
        {QStringLiteral("calibration"),
         [](Device *device, int) {
             device->readCalibration();
             device->calibration().toJson();
         }},
        {QStringLiteral("run list"), [](Device *device, int) { readList(device); }},
        {QStringLiteral("download"), [](Device *device, int) { download(device); }},
        {QStringLiteral("records"), readRecords},
        {QStringLiteral("common header"), [](Device *device, int) { readCommonHeader(device); }},
        {QStringLiteral("service configuration"),
         [](Device *device, int) { device->readServiceConfig(); }},
        {QStringLiteral("configuration"), [](Device *device, int) { readConfig(device); }},
        {QStringLiteral("schedules"),
         [](Device *device, int) {
             device->readSchedules();
             touchSchedules(device);
         }},
        {QStringLiteral("header pages"), [](Device *device, int) { readHeader(device); }},
        {QStringLiteral("configuration written back"),
         [](Device *device, int) {
             // The service configuration and the configuration are read before writeConfig, so
             // that it writes back what was read.
             device->readServiceConfig();
             readConfig(device);
             device->writeConfig();
         }},
        {QStringLiteral("schedules written back"),
         [](Device *device, int) {
             device->readSchedules();
             device->writeSchedules();
         }},
        {QStringLiteral("clock, erase and calibration writes"),
         [](Device *device, int) { writeCommon(device); }},
    };
    return operations;
}
