/*
 * Builds the text of simulated air-sampling pump runs: a run-list entry, one record per sample and
 * header page 1. The sample figures (flow, backpressure, volume) are public functions of the
 * sample number, so tests can compute the values they expect. The Model adds the status field on
 * "TOLVAR 4". A default Header gives a run whose name, volume and check times are derived from the
 * index and the record count.
 */
#include "SimulatedTolvarRuns.h"

namespace {

using SimulatedText::joinFields;
using SimulatedText::quoted;
using SimulatedText::quotedDateTime;

QByteArray number(int value)
{
    return QByteArray::number(value);
}

} // namespace

double SimulatedTolvarRuns::sampleFlow(int number)
{
    // -6 % to +6 % of the set-point, so that some samples fall beyond 5 %.
    const int percent = (number * 7) % 13 - 6;
    return 2.0 * (100 + percent) / 100.0;
}

int SimulatedTolvarRuns::sampleBackPressure(int number)
{
    // Values cycle through 20..36.
    return 20 + (number * 3) % 17;
}

double SimulatedTolvarRuns::sampleVolume(int number, const Header &header)
{
    // Counts the nominal 2.0 L/min rather than sampleFlow. With 60 s samples, sample 3 gives 2.0 ×
    // 3 × 60 / 60 = 6.0 L.
    return 2.0 * number * header.sampleSeconds / 60.0;
}

QDateTime SimulatedTolvarRuns::stopTime(int records, const QDateTime &start, const Header &header)
{
    // Zero records are clamped to the start plus the pause. With 10 records at the defaults, the
    // stop is 9 × 60 + 300 = 840 s after the start.
    return start.addSecs(qint64(qMax(0, records - 1)) * header.sampleSeconds + header.pauseSeconds);
}

QByteArray SimulatedTolvarRuns::listEntry(Model model, int index, int records,
                                          const QDateTime &start, const Header &header)
{
    QList<QByteArray> fields{
        "1", number(index), number(records), quotedDateTime(start),
        quoted(header.name.isEmpty() ? "PUMP RUN " + number(index) : header.name)};
    // The status goes at the end of the line, after the name.
    if (model == Model::Tolvar4)
        fields.append(header.status);
    return joinFields(fields);
}

QByteArray SimulatedTolvarRuns::record(int index, int sample, const QDateTime &start,
                                       const Header &header)
{
    // Sample times are measured from the start, with the first sample at the start itself.
    const QDateTime time = start.addSecs(qint64(sample - 1) * header.sampleSeconds);
    return joinFields({number(index), number(sample), "0", quotedDateTime(time),
                       QByteArray::number(sampleFlow(sample), 'f', 2), "23.4",
                       number(sampleBackPressure(sample)),
                       QByteArray::number(sampleVolume(sample, header), 'f', 1),
                       number(qMax(5, 98 - sample / 400)), "4.05", "118"});
}

QByteArray SimulatedTolvarRuns::headerPage(Model model, int index, int records,
                                           const QDateTime &start, const Header &header)
{
    const QDateTime stop = stopTime(records, start, header);
    // Only a null volume is derived. An empty but non-null QByteArray is sent as an empty field,
    // so a test can blank it.
    const QByteArray volume = header.volume.isNull()
                                  ? QByteArray::number(sampleVolume(records, header), 'f', 1)
                                  : header.volume;
    QList<QByteArray> fields{"1",
                             number(index),
                             quoted(header.label),
                             quoted(header.samplerType),
                             number(header.sampleSeconds),
                             number(header.timeSetSeconds),
                             number(header.pauseSeconds),
                             header.backpressure,
                             header.flowSet,
                             header.preCheckFlow,
                             header.posCheckFlow,
                             volume};
    // On a "TOLVAR 4" the status sits between the volume and the four times.
    if (model == Model::Tolvar4)
        fields.append(header.status);
    // Clearing a check flow also clears its time, which becomes a null QDateTime. The pre-check
    // falls checkSeconds before the start and the post-check checkSeconds after the stop.
    const QDateTime preCheck =
        header.preCheckFlow.isEmpty() ? QDateTime() : start.addSecs(-header.checkSeconds);
    const QDateTime posCheck =
        header.posCheckFlow.isEmpty() ? QDateTime() : stop.addSecs(header.checkSeconds);
    fields << quotedDateTime(start) << quotedDateTime(stop) << quotedDateTime(preCheck)
           << quotedDateTime(posCheck);
    return joinFields(fields);
}

SimulatedInstrument::Run SimulatedTolvarRuns::makeRun(Model model, int index, int records,
                                                      const QDateTime &start, const Header &header)
{
    SimulatedInstrument::Run run;
    run.index = index;
    run.start = start;
    run.listEntry = listEntry(model, index, records, start, header);
    run.records.reserve(records);
    for (int sample = 1; sample <= records; ++sample)
        run.records.append(record(index, sample, start, header));
    // A pump run has only header page 1.
    run.pages.insert(1, headerPage(model, index, records, start, header));
    return run;
}

SimulatedInstrument::Run SimulatedTolvarRuns::makeRun(Model model, int index, int records,
                                                      const QDateTime &start)
{
    return makeRun(model, index, records, start, Header());
}
