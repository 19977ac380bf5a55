/*
 * Builds the sample table of a sound level meter run for a report. header makes the column titles
 * and parents each of them, and each unit title attached to one, to the caller's owner. rows turns
 * each log into one row of text cells dated by the log's own day. A run in manual mode gets an
 * extra interval column in both. rows reads its levels from BemariLog records and its intervals
 * from BemariPlusLog records.
 */
#include "SoundLevelReportTable.h"

#include "VfReportText.h"
#include "VfSubSuperScript.h"
#include "models/bemari/BemariPlusLog.h"
#include "models/bemari/SoundLevelResults.h"

QList<VfSubSuperScript *> SoundLevelReportTable::header(const SoundLevelResults *results,
                                                        bool manual, QObject *owner)
{
    // The table does not own its titles, nor a title the unit chained to it.
    const auto owned = [owner](VfSubSuperScript *title) {
        // Parenting every title, including the "[dB]" and "[s]" unit titles passed into other
        // titles, lets the owner's deletion free them all at once.
        title->setParent(owner);
        return title;
    };
    // A null results gives empty texts, so the L subscript reads "eq,T" in manual mode or "eq,s"
    // otherwise, with no weighting or sample time.
    const QString weighting = results ? results->freqWeighting() : QString();
    const QString sampleTime = results ? results->sampleTime() : QString();
    VfSubSuperScript *decibels = owned(new VfSubSuperScript(QStringLiteral("[dB]")));
    QList<VfSubSuperScript *> titles{owned(new VfSubSuperScript(tr("Idx"))),
                                     owned(new VfSubSuperScript(tr("D/T")))};
    // In manual mode each record covers its own interval, so the subscript names T instead of a
    // fixed sample time, and the T column with unit "[s]" is added.
    if (manual) {
        titles.append(owned(new VfSubSuperScript(tr("L"), weighting + QStringLiteral("eq,T"),
                                                 QString(), decibels)));
        VfSubSuperScript *seconds = owned(new VfSubSuperScript(QStringLiteral("[s]")));
        titles.append(owned(new VfSubSuperScript(tr("T"), QString(), QString(), seconds)));
        return titles;
    }
    // Example: weighting "A" and sample time "1" give the subscript "A" + "eq," + "1" + "s" =
    // "Aeq,1s".
    titles.append(owned(new VfSubSuperScript(
        tr("L"), weighting + QStringLiteral("eq,") + sampleTime + QStringLiteral("s"), QString(),
        decibels)));
    return titles;
}

QList<VfTableRow> SoundLevelReportTable::rows(const QList<Log *> &logs, bool manual,
                                              const std::function<bool()> &stopped)
{
    QList<VfTableRow> rows;
    rows.reserve(logs.size());
    const QLatin1Char zero('0');
    // Counts every log taken, whatever its type. It is pre-incremented, so the first row is 1. The
    // field width of 3 with '0' padding gives 7 → "007"; longer numbers such as 1000 keep all
    // their digits.
    qint64 number = 0;
    for (const Log *log : logs) {
        // Checked before each log, so the rows already built are returned when a stop is asked
        // for.
        if (stopped && stopped())
            break;
        // Null for a null log or for a log of another type; its level cell then gets an empty
        // text.
        const auto *record = qobject_cast<const BemariLog *>(log);
        // The instrument's own wall-clock time, whatever this computer's zone.
        const QDateTime at = log ? log->registerDate() : QDateTime();
        // Cells in column order: number, time of day, and level with 2 decimals when it reads as a
        // number.
        QStringList cells{QStringLiteral("%1").arg(++number, 3, 10, zero),
                          at.isValid() ? at.time().toString(QStringLiteral("hh:mm:ss"))
                                       : VfReportText::absent(),
                          VfReportText::numberOrStored(record ? record->level() : QString(), 2)};
        if (manual) {
            // Only a BemariPlusLog carries an interval; any other log gets the absent mark in this
            // column.
            const auto *timed = qobject_cast<const BemariPlusLog *>(log);
            const QString interval = timed ? timed->interval().trimmed() : QString();
            cells.append(interval.isEmpty() ? VfReportText::absent() : interval);
        }
        // A log without a valid date gives an invalid date here.
        rows.append(VfTableRow(cells, at.date()));
    }
    return rows;
}
