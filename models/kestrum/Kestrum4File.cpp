#include "Kestrum4File.h"

#include "Kestrum4Experiment.h"
#include "Kestrum4Log.h"
#include "Kestrum4Results.h"
#include "KestrumModel.h"

#include <QJsonArray>

#include <algorithm>

Kestrum4File::Kestrum4File(const QString &fileName)
    : VfFile(fileName, kestrum4ProductName())
{
    // A day's samples of three or four boards are nearly all of its file.
    makeSamplesWhileDecoding<Kestrum4Log>(Experiment::samplesKey());
}

Experiment *Kestrum4File::parseRun(const QJsonObject &object)
{
    auto *run = new Kestrum4Experiment;
    run->readCommonJson(object);
    run->setExp_Name(object.value(QStringLiteral("expName")).toString());

    run->setLogs(takeLogs<Kestrum4Log>(object.value(Experiment::samplesKey())));

    auto *results = new Kestrum4Results;
    run->setResults(results);
    if (!results->fromJson(object.value(QStringLiteral("results")).toObject()) ||
        listsForeignBoards(*run)) {
        delete run;
        return nullptr;
    }
    return run;
}

bool Kestrum4File::listsForeignBoards(const Experiment &run)
{
    const QList<Log *> logs = run.logs();
    return std::any_of(logs.cbegin(), logs.cend(), [](const Log *log) {
        return static_cast<const Kestrum4Log *>(log)->listsForeignBoards();
    });
}

qint64 Kestrum4File::runBytes() const
{
    return objectBytes<Kestrum4Experiment>() + objectBytes<Kestrum4Results>();
}

DataFileCensus::SampleCost Kestrum4File::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    // The samples are made from the file's text as it is decoded, never held
    // in a document: what a sample holds costs what its boards keep (a text
    // shared among the samples, counted apart when new).
    DataFileCensus::SampleCost cost{260, 1270};
    cost.inSample = {8, 64, 0, 8, 0};
    return cost;
}
