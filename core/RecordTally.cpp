#include "RecordTally.h"

#include "Experiment.h"
#include "Log.h"

#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace {

enum class Arrival
{
    InOrder,
    Repeat,
    Late
};

// The samples met so far under one kind of key, their record numbers or
// their times: a sample is a repeat when one met before had its key and its
// content, and late when a higher key was met before it. What is compared is
// hashed, so that a key that many samples share (a time that an instrument's
// clock gave many records, a number it put in every record) costs no more
// than any other: a sample's content is made only when its key was met
// before, and once.
class MetKeys
{
public:
    // How the sample at `index`, of `key`, came among those met; it is met
    // from then on.
    Arrival meet(const QList<Log *> &logs, qint64 key, int index)
    {
        Arrival arrival = Arrival::InOrder;
        const auto first = m_firstWith.constFind(key);
        if (first == m_firstWith.cend()) {
            m_firstWith.insert(key, index);
        } else {
            if (!m_shared.contains(key)) {
                m_shared.insert(key);
                m_contents.insert(content(logs, key, *first));
            }
            const QByteArray own = content(logs, key, index);
            if (m_contents.contains(own))
                arrival = Arrival::Repeat;
            else
                m_contents.insert(own);
        }
        if (arrival == Arrival::InOrder && m_metAny && key < m_latest)
            arrival = Arrival::Late;
        m_latest = m_metAny ? qMax(m_latest, key) : key;
        m_metAny = true;
        return arrival;
    }

private:
    // The key and the content of the sample at `index`, as one text.
    static QByteArray content(const QList<Log *> &logs, qint64 key, int index)
    {
        return QByteArray::number(key) + ' ' +
               QJsonDocument(logs.at(index)->toJson()).toJson(QJsonDocument::Compact);
    }

    // The first sample met of each key.
    QHash<qint64, int> m_firstWith;
    // The keys met more than once, whose samples' contents are in m_contents.
    QSet<qint64> m_shared;
    QSet<QByteArray> m_contents;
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
    // readings steady): a record with one is known by it alone. A record
    // without one is known by its time, and compared with every record of
    // that time, with a number or without: a block sent again in place of
    // another, its numbers not those asked for, is told as repeated.
    MetKeys byNumber;
    MetKeys byTime;
    for (int i = 0; i < logs.size(); ++i) {
        const Log *log = logs.at(i);
        const QDateTime time = log->registerDate();
        const Arrival byItsTime =
            time.isValid() ? byTime.meet(logs, time.toMSecsSinceEpoch(), i) : Arrival::InOrder;
        Arrival arrival;
        if (log->recordNumber() > 0)
            arrival = byNumber.meet(logs, log->recordNumber(), i);
        else if (time.isValid())
            arrival = byItsTime;
        else
            continue;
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
