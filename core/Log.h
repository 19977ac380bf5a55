#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <optional>

#include "TextEncoding.h"

class SampleLeaves;

// One logged sample of a run. Each model derives its own record class.
class Log : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime registerDate READ registerDate WRITE setRegisterDate NOTIFY logItemChanged)

public:
    explicit Log(QObject *parent = nullptr);

    QDateTime registerDate() const { return m_registerDate; }
    // Stores without a change signal.
    void setRegisterDate(const QDateTime &date) { m_registerDate = date; }
    // The record's number in its run (from 1) as the instrument sent it with
    // the record: what tells a record sent twice from another of the same
    // time and readings. 0 when the record came without one, when its
    // field 1 was no number that its request asked for (RecordBlocks), and
    // for a sample of a data file, which does not hold it.
    int recordNumber() const { return m_recordNumber; }
    // The record's field 1 is not its number.
    void forgetRecordNumber() { m_recordNumber = 0; }

public slots:
    // Reads one "+VFRDXP: " record: 0 read, 1 bad record.
    virtual int parseRecord(QByteArray record);
    virtual QJsonObject toJson();

public:
    // Puts every leaf of toJson() into `leaves`; a model whose samples hold
    // many values reads them without building the JSON.
    virtual void readLeaves(SampleLeaves &leaves);

protected:
    // The fields of one "+VFRDXP: " record (recordFields), its date-time
    // in fields 3 and 4. With at least `minimumFields` fields the sample's
    // date-time is taken from fields 3 and 4 and its record number from field
    // 1; with fewer, or when the record or its date-time does not read
    // (isReplyDateTime), the list is empty and nothing changes.
    QStringList readRecordFields(QByteArray record, int minimumFields,
                                 TextEncoding encoding = TextEncoding::Latin1);
    // Takes the record number from field 1 of a record's fields: a decimal
    // number from 1, else none. The run keeps it only where it is a number
    // the record was asked for (Experiment::parseRecords).
    void readRecordNumber(const QStringList &fields);

signals:
    void logItemChanged();

protected:
    // The fields of a "+VFRDXP: " record up to its first NUL, without its
    // prefix and line feeds, read as InstrumentFields reads a line, a
    // date-time at each field of `dateTimes` (its date, its time the next
    // one), each decoded as `encoding`. None when the record does not read
    // as one the instrument sent whole (a quote left open, a byte glued to a
    // quoted field): a link fault, never a sample of a garbled time.
    static std::optional<QStringList>
    recordFields(const QByteArray &record, const QVector<int> &dateTimes, TextEncoding encoding);

private:
    // The bytes of a "+VFRDXP: " record: every prefix and line feed removed,
    // cut at the first NUL.
    static QByteArray recordBytes(QByteArray record);

    QDateTime m_registerDate;
    int m_recordNumber = 0;
};
