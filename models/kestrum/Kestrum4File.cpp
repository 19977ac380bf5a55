#include "Kestrum4File.h"

#include "Kestrum4Experiment.h"
#include "Kestrum4Log.h"
#include "Kestrum4Results.h"
#include "KestrumModel.h"

#include <QJsonArray>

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
    results->fromJson(object.value(QStringLiteral("results")).toObject());
    run->setResults(results);
    return run;
}
