#include "Experiment.h"

#include "DeviceDateTime.h"
#include "InstrumentFields.h"
#include "Log.h"
#include "LogFactory.h"
#include "ParallelChunks.h"
#include "Results.h"

#include <QJsonArray>
#include <QScopedValueRollback>
#include <QThread>

#include <atomic>
#include <vector>

namespace {

// Fewer samples are made faster on one thread.
constexpr int kSamplesPerThread = 2048;

// Set while this thread makes a run's summary: a run saved on a worker
// thread meanwhile keeps its samples.
thread_local bool t_leaveOutSamples = false;

} // namespace

Experiment::Experiment(QObject *parent)
    : QObject(parent)
{
}

Experiment::~Experiment()
{
    // Leave no neighbour pointing at a deleted run.
    leaveChain();
    qDeleteAll(m_logs);
    delete m_results;
}

void Experiment::setDateTime(const QDateTime &dateTime)
{
    if (m_dateTime == dateTime)
        return;
    m_dateTime = dateTime;
    emit experimentDateTimeChanged();
}

QString Experiment::dateText() const
{
    return formatDeviceDateTime(m_dateTime);
}

void Experiment::setSize(int size)
{
    if (m_size == size)
        return;
    m_size = size;
    emit experimentSizeChanged();
}

void Experiment::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit experimentIndexChanged();
}

void Experiment::setStatus(int status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit experimentExpStatusChanged();
}

void Experiment::setResults(Results *results)
{
    if (m_results == results)
        return;
    delete m_results;
    m_results = results;
}

void Experiment::setLogs(const QList<Log *> &logs)
{
    for (Log *log : qAsConst(m_logs)) {
        if (!logs.contains(log))
            delete log;
    }
    m_logs = logs;
}

QList<Log *> Experiment::takeLogs()
{
    QList<Log *> logs;
    logs.swap(m_logs);
    return logs;
}

QJsonObject Experiment::summaryJson()
{
    const QScopedValueRollback<bool> leaveOut(t_leaveOutSamples, true);
    return toJson();
}

QString Experiment::samplesKey()
{
    return QStringLiteral("logList");
}

QJsonArray Experiment::logListJson() const
{
    QJsonArray list;
    if (t_leaveOutSamples)
        return list;
    // A full day of samples: their objects are made on several threads (a
    // sample's toJson only reads it).
    std::vector<QJsonObject> objects(m_logs.size());
    ParallelChunks::run(m_logs.size(), kSamplesPerThread, [&](int, int begin, int end) {
        for (int i = begin; i < end; ++i)
            objects[i] = m_logs.at(i)->toJson();
    });
    for (const QJsonObject &object : objects)
        list.append(object);
    return list;
}

void Experiment::append(Experiment *run)
{
    if (run->m_prev) {
        run->m_prev->m_next = nullptr;
        run->m_head->m_tail = run->m_prev;
        run->m_prev = nullptr;
    }
    Experiment *tail = last();
    tail->m_next = run;
    run->m_prev = tail;
    joinFrom(run, m_head, tail->m_position + 1);
}

void Experiment::joinFrom(Experiment *run, Experiment *head, int position)
{
    Experiment *tail = run;
    for (; run; run = run->m_next) {
        run->m_head = head;
        run->m_position = position++;
        tail = run;
    }
    head->m_tail = tail;
}

void Experiment::leaveChain()
{
    // A chain is deleted from its tail: the runs after this one are
    // numbered again only when a run is taken from amid a chain.
    if (m_prev) {
        m_prev->m_next = nullptr;
        m_head->m_tail = m_prev;
        m_prev = nullptr;
    }
    if (m_next) {
        m_next->m_prev = nullptr;
        joinFrom(m_next, m_next, 1);
        m_next = nullptr;
    }
    m_head = this;
    m_tail = this;
    m_position = 1;
}

int Experiment::chainPlace() const
{
    if (!m_prev && !m_next)
        return Only;
    if (!m_prev)
        return Head;
    if (!m_next)
        return Tail;
    return Between;
}

void Experiment::deleteChain()
{
    Experiment *run = last();
    while (run != this) {
        Experiment *before = run->m_prev;
        delete run;
        run = before;
    }
    delete this;
}

void Experiment::moveChainToThread(QThread *thread)
{
    for (Experiment *run = this; run; run = run->m_next) {
        run->moveToThread(thread);
        if (run->m_results)
            run->m_results->moveToThread(thread);
        for (Log *log : qAsConst(run->m_logs))
            log->moveToThread(thread);
    }
}

QJsonObject Experiment::entryJson() const
{
    return {{QStringLiteral("date"), formatDeviceDateTime(m_dateTime)},
            {QStringLiteral("size"), QString::number(m_size)},
            {QStringLiteral("deviceName"), m_deviceName},
            {QStringLiteral("index"), QString::number(m_index)},
            {QStringLiteral("eventIndex"), position()}};
}

QJsonObject Experiment::commonJson()
{
    QJsonObject json = entryJson();
    json.insert(samplesKey(), logListJson());
    json.insert(QStringLiteral("results"), m_results ? m_results->toJson() : QJsonObject());
    return json;
}

void Experiment::readCommonJson(const QJsonObject &json)
{
    setDateTime(parseDeviceDateTime(json.value(QStringLiteral("date")).toString()));
    setDeviceName(json.value(QStringLiteral("deviceName")).toString());
    setIndex(json.value(QStringLiteral("index")).toString().toInt());
    setSize(json.value(QStringLiteral("size")).toString().toInt());
}

void Experiment::addCutTexts(const QStringList &fields)
{
    for (const QString &field : fields) {
        if (!m_cutTexts.contains(field))
            m_cutTexts.append(field);
    }
}

void Experiment::copyHeader(const Experiment *entry)
{
    if (!entry)
        return;
    m_size = entry->m_size;
    m_index = entry->m_index;
    m_dateTime = entry->m_dateTime;
    // The entry's texts travel with the run.
    addCutTexts(entry->m_cutTexts);
}

int Experiment::parseRecords(QList<QByteArray> records)
{
    setLogs({});
    // A day's records hold the window after a download: they are read on
    // several threads (a record is read on its own), and the logs given to
    // this thread as if it had made them. The logs before the first bad
    // record stay, as when they are read in order.
    const int count = records.size();
    std::vector<Log *> logs(count, nullptr);
    std::atomic<int> firstBad{count};
    QThread *owner = QThread::currentThread();
    ParallelChunks::run(count, kSamplesPerThread, [&](int, int begin, int end) {
        for (int i = begin; i < end && i < firstBad; ++i) {
            Log *log = LogFactory::create(m_deviceName);
            if (!log || log->parseRecord(records.at(i)) != 0) {
                delete log;
                int seen = firstBad;
                while (i < seen && !firstBad.compare_exchange_weak(seen, i)) {
                }
                return;
            }
            log->moveToThread(owner);
            logs[i] = log;
        }
    });
    const int good = firstBad;
    for (int i = good; i < count; ++i)
        delete logs[i];
    m_logs.reserve(good);
    for (int i = 0; i < good; ++i)
        m_logs.append(logs[i]);
    m_recordBlocks.keepNumbersAsked(m_logs);
    return good < count ? 1 : 0;
}

QJsonObject Experiment::toJson()
{
    return QJsonObject();
}

int Experiment::readListEntry(const QByteArray &line, int minimumFields, QStringList *fields,
                              TextEncoding encoding)
{
    // The start is one quoted date-time, counted as its date and its time.
    const std::optional<InstrumentFields::Fields> bytes = InstrumentFields::read(line, {3});
    if (!bytes || bytes->size() < minimumFields || bytes->size() < 5)
        return -1;
    QStringList read;
    read.reserve(bytes->size());
    for (const QByteArray &field : *bytes)
        read.append(decodeInstrumentText(field, encoding));
    // A start garbled inside its quotes is no run's start.
    if (!isReplyDateTime(read.at(3), read.at(4)))
        return -1;
    setIndex(read.at(1).toInt());
    setSize(read.at(2).toInt());
    setDateTime(parseDeviceDateTime(read.at(3) + QLatin1Char(',') + read.at(4)));
    if (fields)
        *fields = read;
    return 0;
}

int Experiment::parseListEntry(QByteArray line)
{
    Q_UNUSED(line)
    return -1;
}
