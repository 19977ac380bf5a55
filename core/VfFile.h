#pragma once

#include "DataFileCensus.h"
#include "DataFileEnvelope.h"
#include "JsonElementMaker.h"
#include "JsonReader.h"
#include "Log.h"
#include "MadeSamples.h"
#include "ParallelChunks.h"
#include "WholeFile.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QThread>
#include <QVector>

#include <memory>
#include <optional>
#include <utility>

class Device;
class Experiment;

// A saved data file of one model. readHeader checks the envelope and rebuilds
// the instrument from "Info"; parse rebuilds the runs from "Body" as a chain.
class VfFile : public QFile
{
    Q_OBJECT

public:
    enum Status
    {
        Ok = 0,
        DigestMismatch = 1,
        Malformed = 2,
        // Its content would take more memory than a file may: refusal() says
        // why.
        TooLarge = 3
    };

    explicit VfFile(const QString &fileName);

    QString path() const { return m_path; }
    QString baseName() const { return m_baseName; }
    // The model whose files this reads; empty for a file of no model.
    QString productName() const { return m_productName; }
    int status() const { return m_status; }
    void clearStatus() { m_status = Ok; }
    // Why the file was refused as TooLarge, for the user; empty otherwise.
    QString refusal() const { return m_refusal; }

    // The memory that reading, showing and reporting a file of this model
    // whose decoded text is `json` would take, its page and report included
    // (DataFileCensus).
    qint64 contentMemory(const QByteArray &json) const;
    // The census of `json` with this model's lists and what it makes of
    // each thing counted.
    DataFileCensus census(const QByteArray &json) const;
    DataFileCensus::Costs memoryCosts() const;

    // The memory a run of the model takes beside its lists and texts (its
    // run and results objects, with what Qt and the allocator add to them),
    // for the estimate of a file's memory. The base gives more than any
    // model's.
    virtual qint64 runBytes() const;
    // A list of a run, named by its key, and what each of its elements takes.
    struct ListCost
    {
        QString key;
        qint64 elementBytes = 0;
    };
    // The list of a run whose every element the model's results page shows
    // as items of its own, and what each takes there: none in the base.
    virtual ListCost shownList() const;
    // The list of a sample whose elements the model keeps as plain texts, no
    // object of their own, and what each takes: none in the base, where
    // every element counts as an object.
    virtual ListCost textList() const;
    // What the model makes of each sample of its runs once read, shown and
    // reported (measured by bench_file_memory), beside what the sample holds:
    // none in the base, where a sample counts as any list's element.
    virtual DataFileCensus::SampleCost sampleCost() const;

    // More bytes than any data file holds: a run of any instrument is far
    // smaller.
    static constexpr qint64 MaxSize = qint64(1) << 30;

    // Opens the file for reading when it is a regular file (or a link to one)
    // of at most MaxSize bytes. A FIFO would block the reading and a device
    // may never end, so neither is opened.
    bool openForReading();
    // The bytes of the file opened for reading, to its end.
    QByteArray readContent();

    // The instrument of the file, or null with the reason in the status. The
    // caller owns the device.
    Device *readHeader(QByteArray content);
    // What readHeader reads of a document (its "Info"), without its runs.
    static QJsonObject headerOf(const QJsonObject &root);
    // The same from the document `decode` gave.
    Device *readHeader(const QJsonObject &root);
    // The document of the file's content: false (with the reason in the
    // status) when the envelope is refused. Decoding is the long part of
    // reading a large file: it may run on any thread. Content handed over
    // (std::move) is let go of as soon as it is decoded.
    bool decode(QByteArray content, QJsonObject &root)
    {
        return decodeEnvelope(std::move(content), root);
    }
    // The same for the file opened for reading, read to its end: a day's
    // file is decoded as it is read.
    bool readDocument(QJsonObject &root);
    // The runs from the document `decode` gave, as parse gives them.
    Experiment *parseDocument(const QJsonObject &root);

    // Writes the whole file or nothing (WholeFile): the old file stays when
    // writing fails. 0 written, -1 not (with the system's reason in `error`
    // when given).
    static int write(const QString &fileName, const QByteArray &content, QString *error = nullptr);
    // The same for the data file that `produce` gives a part at a time
    // (DataFileEnvelope::writeParts): each part is written as it is made.
    static int writeParts(const QString &fileName,
                          const std::function<void(const WholeFile::PartWriter &)> &produce,
                          QString *error = nullptr);

public slots:
    // Every run of "Body" as a chain (the head is returned; the caller owns the
    // chain), or null with the reason in the status. A run whose
    // "deviceName" is not the file's model makes the file malformed, as the
    // instrument's own name does in readHeader.
    virtual Experiment *parse(QByteArray content);
    // False when the name is this file's model (the instrument's in "Info",
    // or a run's).
    virtual bool checkDeviceName(QString name);

protected:
    // A model's file: only files of `productName` are accepted.
    VfFile(const QString &fileName, const QString &productName);
    // One run of "Body" rebuilt by the model; null when it cannot be read.
    virtual Experiment *parseRun(const QJsonObject &run);
    // The run objects of the document's "Body": every object of an array, or
    // an object taken as one run. A model whose files hold only arrays
    // refuses the single object here.
    virtual QList<QJsonObject> runObjects(const QJsonObject &root) const;
    // The status rules of the envelope; false when the content is refused.
    bool decodeEnvelope(QByteArray content, QJsonObject &root);
    // The memory a model object of `Type` takes, with Qt's private part of
    // it and the allocator's own: for runBytes.
    template <class Type>
    static constexpr qint64 objectBytes()
    {
        return qint64(sizeof(Type)) + QObjectPrivateBytes + 2 * AllocationBytes;
    }
    void setStatus(int status) { m_status = status; }
    // The samples of a run's "logList" `records`, each read by the model's
    // SampleLog::fromJson. A full day of them is read on several threads;
    // the samples belong to the calling thread, as if it had made them.
    template <class SampleLog>
    static QList<Log *> readLogs(const QJsonArray &records);
    // Lets the samples of the runs' `key` be made from their text as the
    // file is decoded (MadeSamples): a model whose samples hold many values
    // asks for it when it is made. Its runs then read them with takeLogs.
    template <class SampleLog>
    void makeSamplesWhileDecoding(const QString &key);
    // The samples of a run's `records`: those made while the file was
    // decoded, or else read from their JSON as readLogs does.
    template <class SampleLog>
    QList<Log *> takeLogs(const QJsonValue &records);

private:
    Experiment *chainOfRuns(const QJsonObject &root);
    // Whether a text of `textBytes`, beside `otherBytes` its decoding holds,
    // may be decoded at all: the least any such file takes has to be free.
    bool admitsText(qint64 textBytes, qint64 otherBytes);
    // How the decoded text `json` of a file may be read, none when it may
    // not: its content's memory is estimated and bounded (FileMemoryBound).
    std::optional<JsonReader::Admission> admits(const QByteArray &json);
    // Whether the text `counted` may be read, cut as counted or whole.
    bool admitsReading(const DataFileCensus &counted, bool whole);
    // Whether the runs' objects to make of a document read are free still.
    bool admitsRuns();
    DataFileEnvelope::Admission admission();

    // What Qt allocates for every QObject (QObjectPrivate), and what the
    // allocator adds to each block, at most.
    static constexpr qint64 QObjectPrivateBytes = 128;
    static constexpr qint64 AllocationBytes = 16;

    // Fewer samples are read faster on one thread.
    static constexpr int SamplesPerThread = 2048;

    QString m_path;
    QString m_baseName;
    QString m_productName;
    int m_status = Ok;
    QString m_refusal;
    // What the runs' objects of the document last admitted take.
    qint64 m_runsMemory = 0;
    std::unique_ptr<JsonElementMaker> m_samplesMaker;
};

template <class SampleLog>
QList<Log *> VfFile::readLogs(const QJsonArray &records)
{
    QVector<Log *> logs(records.size());
    QThread *owner = QThread::currentThread();
    ParallelChunks::run(records.size(), SamplesPerThread, [&](int, int begin, int end) {
        for (int i = begin; i < end; ++i) {
            auto *log = new SampleLog;
            log->fromJson(records.at(i).toObject());
            log->moveToThread(owner);
            logs[i] = log;
        }
    });
    return logs.toList();
}

template <class SampleLog>
void VfFile::makeSamplesWhileDecoding(const QString &key)
{
    m_samplesMaker.reset(new MadeSamples<SampleLog>(key));
}

template <class SampleLog>
QList<Log *> VfFile::takeLogs(const QJsonValue &records)
{
    QList<Log *> logs;
    auto *made = dynamic_cast<MadeSamples<SampleLog> *>(m_samplesMaker.get());
    if (made && made->take(records, logs))
        return logs;
    return readLogs<SampleLog>(records.toArray());
}
