/*
 * Turns one run object of a data file's JSON into an experiment: its run keys, its samples from
 * "logList" and its results from "results", each made by the factories for the file's product
 * name. The file also reports the memory a run and a sample are expected to cost, used to size
 * what a file may load.
 */
#include "TolvarFile.h"

#include "DeviceDateTime.h"
#include "ExperimentFactory.h"
#include "LogFactory.h"
#include "ResultsFactory.h"
#include "Tolvar4Experiment.h"
#include "Tolvar4Results.h"
#include "TolvarExperiment.h"
#include "TolvarLog.h"
#include "TolvarModel.h"
#include "TolvarResults.h"

#include <QJsonArray>
#include <memory>

TolvarFile::TolvarFile(const QString &fileName)
    : TolvarFile(fileName, tolvarProductName())
{
}

TolvarFile::TolvarFile(const QString &fileName, const QString &productName)
    : VfFile(fileName, productName)
{
}

Experiment *TolvarFile::parseRun(const QJsonObject &object)
{
    // Both objects sit in unique_ptrs, so a factory object of the wrong class is deleted on the
    // early return instead of leaking.
    std::unique_ptr<Experiment> made(ExperimentFactory::create(productName()));
    std::unique_ptr<Results> madeResults(ResultsFactory::create(productName()));
    auto *run = qobject_cast<TolvarExperiment *>(made.get());
    auto *results = qobject_cast<TolvarResults *>(madeResults.get());
    if (!run || !results)
        return nullptr;
    // The run keeps the name it was listed under.
    run->readRunJson(object);

    QList<Log *> samples;
    const QJsonArray records = object.value(QStringLiteral("logList")).toArray();
    for (const QJsonValue &record : records) {
        Log *log = LogFactory::create(productName());
        auto *sample = qobject_cast<TolvarLog *>(log);
        // A log of another class is deleted and its record dropped, so the run may hold fewer
        // samples than the file has records.
        if (!sample) {
            delete log;
            continue;
        }
        sample->fromJson(record.toObject());
        samples.append(sample);
    }
    run->setLogs(samples);

    results->fromJson(object.value(QStringLiteral("results")).toObject());
    // Ownership of the results passes to the run, and ownership of the run to the caller, only
    // once every part was read.
    run->setResults(madeResults.release());
    return made.release();
}

qint64 TolvarFile::runBytes() const
{
    // Sized by the larger pump's experiment and results classes, so the estimate holds for either
    // pump's file.
    return objectBytes<Tolvar4Experiment>() + objectBytes<Tolvar4Results>();
}

DataFileCensus::SampleCost TolvarFile::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    return {532, 1136};
}
