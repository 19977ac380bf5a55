/*
 * Rebuilds one run of a "KESTRUM 2" data file from its JSON: the common experiment fields, then
 * the "logList" samples, then the "results" object. runBytes and sampleCost give the memory
 * figures used to size a file.
 */
#include "Kestrum2File.h"

#include "Kestrum2Experiment.h"
#include "Kestrum2Log.h"
#include "Kestrum2Results.h"
#include "KestrumModel.h"

#include <QJsonArray>

Kestrum2File::Kestrum2File(const QString &fileName)
    : VfFile(fileName, kestrum2ProductName())
{
}

Experiment *Kestrum2File::parseRun(const QJsonObject &object)
{
    auto *run = new Kestrum2Experiment;
    run->readCommonJson(object);

    run->setLogs(readLogs<Kestrum2Log>(object.value(QStringLiteral("logList")).toArray()));

    auto *results = new Kestrum2Results;
    results->fromJson(object.value(QStringLiteral("results")).toObject());
    run->setResults(results);
    return run;
}

qint64 Kestrum2File::runBytes() const
{
    // The memory of one run's fixed objects, the experiment and its results, taken together.
    return objectBytes<Kestrum2Experiment>() + objectBytes<Kestrum2Results>();
}

DataFileCensus::SampleCost Kestrum2File::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    return {312, 116};
}
