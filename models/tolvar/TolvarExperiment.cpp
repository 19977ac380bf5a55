/*
 * Computes flow and backpressure statistics over a run's samples and writes them into the results
 * part of the run's JSON. The statistics are made afresh on each toJson, so they always follow the
 * samples the run holds now rather than any values stored earlier. Logs that are not TolvarLog
 * objects add nothing to either statistic.
 */
#include "TolvarExperiment.h"

#include "MeasuredValue.h"
#include "TolvarLog.h"
#include "TolvarResults.h"

TolvarExperiment::TolvarExperiment(QObject *parent)
    : NamedExperiment(parent)
{
}

SampleStatistics TolvarExperiment::flowStatistics() const
{
    SampleStatistics flow;
    // Each pass walks the whole log list; a run with many samples walks it once per statistic.
    for (const Log *log : logs()) {
        if (const auto *sample = qobject_cast<const TolvarLog *>(log))
            flow.add(sample->Flow());
    }
    return flow;
}

SampleStatistics TolvarExperiment::backpressureStatistics() const
{
    SampleStatistics backpressure;
    for (const Log *log : logs()) {
        if (const auto *sample = qobject_cast<const TolvarLog *>(log))
            backpressure.add(sample->BackPressure());
    }
    return backpressure;
}

QJsonObject TolvarExperiment::toJson()
{
    QJsonObject json = entryJson();
    writeModelJson(json);
    json.insert(samplesKey(), logListJson());
    // A run without results still writes an empty "results" object; the six statistics go in only
    // when the results are TolvarResults.
    QJsonObject written = results() ? results()->toJson() : QJsonObject();
    if (qobject_cast<const TolvarResults *>(results()))
        writeStatistics(written);
    json.insert(QStringLiteral("results"), written);
    return json;
}

void TolvarExperiment::writeStatistics(QJsonObject &results) const
{
    // Both statistics are taken from the samples at the moment of writing, never from the results
    // object.
    const SampleStatistics flow = flowStatistics();
    const SampleStatistics backpressure = backpressureStatistics();
    results.insert(QStringLiteral("flowMin"), MeasuredValue::toJson(flow.min()));
    results.insert(QStringLiteral("flowMax"), MeasuredValue::toJson(flow.max()));
    results.insert(QStringLiteral("flowAvg"), MeasuredValue::toJson(flow.average()));
    results.insert(QStringLiteral("backpressureMin"), MeasuredValue::toJson(backpressure.min()));
    results.insert(QStringLiteral("backpressureMax"), MeasuredValue::toJson(backpressure.max()));
    results.insert(QStringLiteral("backpressureAvg"),
                   MeasuredValue::toJson(backpressure.average()));
}
