/*
 * Rebuilds the runs of a sound level meter data file from JSON. Each run object gives a run, its
 * level records from "logList" and its results from "results". The three factory methods make
 * those objects, so a subclass can change the run, record and results types while parseRun keeps
 * the reading order. runBytes sums the object sizes of one run and its results.
 */
#include "BemariFile.h"

#include "BemariExperiment.h"
#include "BemariLog.h"
#include "BemariModel.h"
#include "BemariResults.h"

#include <QJsonArray>

BemariFile::BemariFile(const QString &fileName)
    : BemariFile(fileName, bemariProductName())
{
}

BemariFile::BemariFile(const QString &fileName, const QString &productName)
    : VfFile(fileName, productName)
{
}

NamedExperiment *BemariFile::newExperiment() const
{
    return new BemariExperiment;
}

BemariLog *BemariFile::newLog() const
{
    return new BemariLog;
}

SoundLevelResults *BemariFile::newResults() const
{
    return new BemariResults;
}

// Records cannot fail to read. Only a results object whose fromJson returns false turns the whole
// run into null, after the run is deleted.
Experiment *BemariFile::parseRun(const QJsonObject &object)
{
    NamedExperiment *run = newExperiment();
    run->readRunJson(object);

    QList<Log *> logs;
    const QJsonArray records = object.value(QStringLiteral("logList")).toArray();
    logs.reserve(records.size());
    for (const QJsonValue &record : records) {
        BemariLog *log = newLog();
        log->fromJson(record.toObject());
        logs.append(log);
    }
    run->setLogs(logs);

    SoundLevelResults *results = newResults();
    run->setResults(results);
    // A missing "results" key reads as an empty object, and fromJson alone decides whether that is
    // accepted.
    if (!results->fromJson(object.value(QStringLiteral("results")).toObject())) {
        delete run;
        return nullptr;
    }
    return run;
}

qint64 BemariFile::runBytes() const
{
    return objectBytes<BemariExperiment>() + objectBytes<BemariResults>();
}

DataFileCensus::SampleCost BemariFile::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    return {512, 0};
}
