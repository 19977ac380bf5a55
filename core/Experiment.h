#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "RecordBlocks.h"
#include "RecordTally.h"
#include "TextEncoding.h"

class Log;
class QThread;
class Results;

// One recorded run: its run-list entry, its samples, its results and its place
// in the chain of runs opened together. A run owns its logs and its results.
class Experiment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime dateTime READ dateTime WRITE setDateTime NOTIFY experimentDateTimeChanged)
    // The start as the instrument's date-time text, for pages that show its
    // own wall-clock time (a QDateTime reaches QML as an instant).
    Q_PROPERTY(QString dateText READ dateText NOTIFY experimentDateTimeChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY experimentSizeChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY experimentIndexChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY experimentExpStatusChanged)

public:
    // Place codes of a run in its chain.
    enum ChainPlace
    {
        Between = 0,
        Tail = -1,
        Head = -2,
        Only = -3
    };

    explicit Experiment(QObject *parent = nullptr);
    ~Experiment() override;

    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime &dateTime);
    QString dateText() const;
    int size() const { return m_size; }
    void setSize(int size);
    int index() const { return m_index; }
    void setIndex(int index);
    int status() const { return m_status; }
    void setStatus(int status);

    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name) { m_deviceName = name; }

    Results *results() const { return m_results; }
    // Takes ownership; the results held before are deleted.
    void setResults(Results *results);

    QList<Log *> logs() const { return m_logs; }
    // The blocks its records were asked for in, as the download that
    // brought them asked (none for a run that was not downloaded): what
    // tells parseRecords which record numbers are the records' own.
    const RecordBlocks &recordBlocks() const { return m_recordBlocks; }
    void setRecordBlocks(const RecordBlocks &blocks) { m_recordBlocks = blocks; }
    // What the download of the run brought against what it asked for;
    // whole for a run that was not downloaded (a file's).
    RecordTally recordTally() const { return m_recordTally; }
    void setRecordTally(const RecordTally &tally) { m_recordTally = tally; }
    // The run's texts that the instrument sent longer than a text may be
    // (TextLimit), cut where they arrived: what they are, for the user
    // ("the label"); none for a run that was not downloaded.
    QStringList cutTexts() const { return m_cutTexts; }
    void addCutTexts(const QStringList &fields);
    // The run's JSON with an empty sample list: what a results page reads
    // again on every new result, at any run length, and what a data file's
    // text is written from, its samples made as they are written.
    QJsonObject summaryJson();
    // The key of the sample list in the run's JSON.
    static QString samplesKey();
    // Takes ownership of the given logs; the logs held before are deleted.
    void setLogs(const QList<Log *> &logs);
    // Gives the logs to the caller, who deletes them: the tens of thousands
    // of a long run may then go a slice at a time.
    QList<Log *> takeLogs();

    // The chain: every run knows its head and its place, and the head its
    // tail, so that neither end nor a place is found by walking the runs (a
    // file may list hundreds of thousands; a walk at each run added made one
    // of 20,000 take half a minute to open).
    Experiment *next() const { return m_next; }
    Experiment *prev() const { return m_prev; }
    Experiment *first() const { return m_head; }
    Experiment *last() const { return m_head->m_tail; }
    // Adds `run`, with the runs after it in its own chain, after the tail of
    // this run's chain; a run before it in its own chain keeps the rest.
    void append(Experiment *run);
    // 1 for the head.
    int position() const { return m_position; }
    int chainPlace() const;
    // Deletes every run after this one, then this one (from the tail).
    void deleteChain();
    // Gives every run from this one on, with its logs and its results, to
    // `thread`: a chain rebuilt on a worker is then the GUI thread's, as if
    // it had made it. Call on the thread that holds the chain.
    void moveChainToThread(QThread *thread);

    // The members every model's run object holds: those of entryJson,
    // "logList" (each log's JSON) and "results".
    QJsonObject commonJson();
    // Reads "date", "deviceName", "index" and "size" of a run object as
    // commonJson writes them (text that is no number reads as 0).
    void readCommonJson(const QJsonObject &json);

public slots:
    virtual void copyHeader(const Experiment *entry);
    // Builds the logs from the record lines: 0 all read, 1 a bad record (the
    // logs read before it stay). A log keeps the number its record carried
    // only where it is one that its block asked for (recordBlocks).
    virtual int parseRecords(QList<QByteArray> records);
    virtual QJsonObject toJson();
    // Reads one "+VFXPLST: " line: 0 read, -1 refused.
    virtual int parseListEntry(QByteArray line);

protected:
    // The samples as toJson writes them: every log's toJson, in order; empty
    // while this thread runs summaryJson. Models write their sample list
    // with it, at samplesKey(), where a data file's text makes the samples
    // as it is written.
    QJsonArray logListJson() const;
    // The run as its run-list entry gives it: "date" (device date-time),
    // "size" and "index" (as text), "deviceName" and "eventIndex" (the place
    // in the chain, from 1).
    QJsonObject entryJson() const;
    // Reads what every "+VFXPLST: " entry holds: the run's memory index
    // (field 1), its record count (field 2) and its start (fields 3 and 4).
    // The entry's fields are read by InstrumentFields, each as `encoding` up
    // to a NUL. -1 and nothing changed for fewer than `minimumFields` fields,
    // a line that does not read or a start garbled inside its quotes
    // (isReplyDateTime); otherwise 0 with every field in `fields`.
    int readListEntry(const QByteArray &line, int minimumFields, QStringList *fields = nullptr,
                      TextEncoding encoding = TextEncoding::Latin1);

signals:
    void experimentDateTimeChanged();
    void experimentSizeChanged();
    void experimentIndexChanged();
    void experimentExpStatusChanged();

private:
    // Cuts the chain before and after this run: the runs before it end
    // there, the runs after it make a chain of their own.
    void leaveChain();
    // Makes `run` and the runs after it runs of `head`'s chain, numbered
    // from `position`, the last of them its tail.
    static void joinFrom(Experiment *run, Experiment *head, int position);

    QDateTime m_dateTime;
    int m_size = 0;
    int m_index = 0;
    int m_status = 0;
    QString m_deviceName;
    QList<Log *> m_logs;
    Results *m_results = nullptr;
    RecordBlocks m_recordBlocks;
    RecordTally m_recordTally;
    QStringList m_cutTexts;
    Experiment *m_next = nullptr;
    Experiment *m_prev = nullptr;
    Experiment *m_head = this;
    // Kept up to date by the head alone.
    Experiment *m_tail = this;
    int m_position = 1;
};
