/*
 * Builds the per-sample reading lists for the heat-stress reports, one function per instrument
 * family. Both functions pass a lambda to a shared helper. The helper walks the run's logs in
 * order and pairs each log's register date with five values: wet, dry, globe and the two WBGT
 * indices. A log of another type, or a Kestrum4 sample without the asked board, still gives a
 * reading, with all five values empty, so the list keeps one entry per log.
 */
#include "KestrumReadings.h"

#include "Experiment.h"
#include "Kestrum2Log.h"
#include "Kestrum4Log.h"

#include <functional>

namespace {

using Values = std::array<QString, KestrumReading::QuantityCount>;

// One reading per sample of `run`, its values given by `values`.
QList<KestrumReading> readings(const Experiment *run,
                               const std::function<Values(const Log *)> &values)
{
    QList<KestrumReading> read;
    // A null run gives an empty list.
    if (!run)
        return read;
    const QList<Log *> logs = run->logs();
    read.reserve(logs.size());
    for (const Log *log : logs)
        read.append({log->registerDate(), values(log)});
    return read;
}

} // namespace

QList<KestrumReading> KestrumReadings::ofKestrum2(const Experiment *run)
{
    return readings(run, [](const Log *log) -> Values {
        const auto *sample = qobject_cast<const Kestrum2Log *>(log);
        if (!sample)
            return {};
        return {sample->wetTemperature(), sample->dryTemperature(), sample->globeTemperature(),
                sample->IBUTGi(), sample->IBUTGe()};
    });
}

QList<KestrumReading> KestrumReadings::ofKestrum4(const Experiment *run, int board)
{
    return readings(run, [board](const Log *log) -> Values {
        const auto *sample = qobject_cast<const Kestrum4Log *>(log);
        // A log that is not a Kestrum4Log gets an empty record list, so the bounds check below
        // sends it to the empty-values reading.
        const QVector<Kestrum4EnvironmentalFactors> records =
            sample ? sample->enviromentalFactorsList() : QVector<Kestrum4EnvironmentalFactors>();
        // A sample can hold fewer boards than its run announces.
        if (board < 0 || board >= records.size())
            return {};
        const Kestrum4EnvironmentalFactors &record = records.at(board);
        return {record.wetTemperature(), record.dryTemperature(), record.globeTemperature(),
                record.WBGTi(), record.WBGTo()};
    });
}
