#include "RecordTally.h"

#include "Experiment.h"
#include "Log.h"

#include <QMultiHash>
#include <QStringList>
#include <QVector>

namespace {

// True when the sample at `index` is the same as one of the samples at
// `earlier` (samples of the same time).
bool repeatsOne(const QList<Log *> &logs, const QList<int> &earlier, int index)
{
    const QJsonObject sample = logs.at(index)->toJson();
    for (int at : earlier) {
        if (logs.at(at)->toJson() == sample)
            return true;
    }
    return false;
}

} // namespace

RecordTally RecordTally::of(const Experiment &run)
{
    return tallied(run, nullptr);
}

RecordTally RecordTally::keepingOnce(Experiment &run)
{
    QVector<int> repeats;
    const RecordTally tally = tallied(run, &repeats);
    if (repeats.isEmpty())
        return tally;
    const QList<Log *> logs = run.takeLogs();
    QList<Log *> kept;
    kept.reserve(logs.size() - repeats.size());
    int nextRepeat = 0;
    for (int i = 0; i < logs.size(); ++i) {
        if (nextRepeat < repeats.size() && repeats.at(nextRepeat) == i) {
            delete logs.at(i);
            ++nextRepeat;
        } else {
            kept.append(logs.at(i));
        }
    }
    run.setLogs(kept);
    return tally;
}

RecordTally RecordTally::tallied(const Experiment &run, QVector<int> *repeats)
{
    RecordTally tally;
    const QList<Log *> logs = run.logs();
    tally.asked = run.size();
    // The samples of each time: a sample of a time already seen is compared
    // with those, and any other is in order when it comes after them all.
    QMultiHash<qint64, int> byTime;
    byTime.reserve(logs.size());
    bool seenAny = false;
    qint64 latest = 0;
    for (int i = 0; i < logs.size(); ++i) {
        const QDateTime time = logs.at(i)->registerDate();
        if (!time.isValid())
            continue;
        const qint64 ms = time.toMSecsSinceEpoch();
        if (seenAny && ms <= latest) {
            if (repeatsOne(logs, byTime.values(ms), i)) {
                ++tally.repeated;
                if (repeats)
                    repeats->append(i);
            } else if (ms < latest) {
                ++tally.outOfOrder;
            }
        }
        byTime.insert(ms, i);
        latest = seenAny ? qMax(latest, ms) : ms;
        seenAny = true;
    }
    // A repeat is a record that arrived already: it hides no lost one.
    tally.arrived = logs.size() - tally.repeated;
    return tally;
}

QString RecordTally::text() const
{
    if (isWhole())
        return QString();
    QStringList parts;
    if (arrived <= asked)
        parts.append(tr("%1 of %2 records arrived").arg(arrived).arg(asked));
    else
        parts.append(tr("%1 records arrived for the %2 asked for").arg(arrived).arg(asked));
    if (repeated > 0)
        parts.append(tr("%1 repeated").arg(repeated));
    if (outOfOrder > 0)
        parts.append(tr("%1 out of order").arg(outOfOrder));
    return parts.join(QStringLiteral(", "));
}
