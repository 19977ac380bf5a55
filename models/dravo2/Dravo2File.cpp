/*
 * Loads the dosimeter's data files through VfFile. Each run object becomes a Dravo2Experiment with
 * its logged samples and results, and the byte and sample costs let the file census estimate
 * memory per run.
 */
#include "Dravo2File.h"

#include "Dravo2Experiment.h"
#include "Dravo2Log.h"
#include "Dravo2Model.h"
#include "Dravo2Results.h"

#include <QJsonArray>

Dravo2File::Dravo2File(const QString &fileName)
    : VfFile(fileName, dravo2ProductName())
{
}

Experiment *Dravo2File::parseRun(const QJsonObject &object)
{
    auto *run = new Dravo2Experiment;
    run->readRunJson(object);

    run->setLogs(readLogs<Dravo2Log>(object.value(QStringLiteral("logList")).toArray()));

    auto *results = new Dravo2Results;
    run->setResults(results);
    // When the results object does not parse, the run built so far is deleted and null is
    // returned, so no partly filled run is kept.
    if (!results->fromJson(object.value(QStringLiteral("results")).toObject())) {
        delete run;
        return nullptr;
    }
    return run;
}

qint64 Dravo2File::runBytes() const
{
    return objectBytes<Dravo2Experiment>() + objectBytes<Dravo2Results>();
}

DataFileCensus::SampleCost Dravo2File::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    return {368, 136};
}
