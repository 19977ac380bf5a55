#include "RecordTally.h"

#include "Experiment.h"
#include "Log.h"

#include <QMultiHash>
#include <QStringList>
#include <QVector>

namespace {

// True when the sample at `index` is the same as one of the samples at
// `earlier` (samples of the same number, or of the same time).
bool repeatsOne(const QList<Log *> &logs, const QList<int> &earlier, int index)
{
    const QJsonObject sample = logs.at(index)->toJson();
    for (int at : earlier) {
        if (logs.at(at)->toJson() == sample)
            return true;
    }
    return false;
}

enum class Arrival
{
    InOrder,
    Repeat,
    Late
};

// The samples met so far under one kind of key, their record numbers or
// their times: a sample of a key met already is compared with the samples of
// that key, and any other is in order when its key comes after them all.
class MetKeys
{
public:
    // How the sample at `index`, of `key`, came among those met; it is met
    // from then on.
    Arrival meet(const QList<Log *> &logs, qint64 key, int index)
    {
        Arrival arrival = Arrival::InOrder;
        if (m_metAny && key <= m_latest) {
            if (repeatsOne(logs, m_places.values(key), index))
                arrival = Arrival::Repeat;
            else if (key < m_latest)
                arrival = Arrival::Late;
        }
        m_places.insert(key, index);
        m_latest = m_metAny ? qMax(m_latest, key) : key;
        m_metAny = true;
        return arrival;
    }

private:
    QMultiHash<qint64, int> m_places;
    bool m_metAny = false;
    qint64 m_latest = 0;
};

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
    // A number tells a record apart from another of the same time and
    // readings (an instrument whose clock was set back during the run, its
    // readings steady): only records without one are known by their times.
    MetKeys byNumber;
    MetKeys byTime;
    for (int i = 0; i < logs.size(); ++i) {
        const Log *log = logs.at(i);
        Arrival arrival;
        if (log->recordNumber() > 0) {
            arrival = byNumber.meet(logs, log->recordNumber(), i);
        } else {
            const QDateTime time = log->registerDate();
            if (!time.isValid())
                continue;
            arrival = byTime.meet(logs, time.toMSecsSinceEpoch(), i);
        }
        if (arrival == Arrival::Repeat) {
            ++tally.repeated;
            if (repeats)
                repeats->append(i);
        } else if (arrival == Arrival::Late) {
            ++tally.outOfOrder;
        }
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
