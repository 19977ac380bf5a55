#pragma once

#include "JsonElementMaker.h"
#include "JsonReader.h"
#include "Log.h"

#include <QJsonObject>
#include <QList>
#include <QThread>
#include <QVector>

#include <vector>

// The samples of a data file's runs made as the file is decoded, each by
// SampleLog::readJsonText from its record's text (or SampleLog::fromJson from
// Qt's value where the text is not plain). They belong to the thread that
// decodes the file, as if it had made them; those no run took are deleted
// with the maker or when the next file is decoded.
template <class SampleLog>
class MadeSamples : public JsonElementMaker
{
public:
    explicit MadeSamples(const QString &key)
        : m_key(key)
    {
    }
    ~MadeSamples() override { clear(); }
    MadeSamples(const MadeSamples &) = delete;
    MadeSamples &operator=(const MadeSamples &) = delete;

    QString key() const override { return m_key; }

    void prepare(const std::vector<int> &counts) override
    {
        clear();
        m_owner = QThread::currentThread();
        for (int count : counts)
            m_arrays.emplace_back(count, nullptr);
    }

    bool fromText(int array, int index, const char *first, const char *last) override
    {
        auto *log = new SampleLog;
        if (!log->readJsonText(first, last)) {
            delete log;
            return false;
        }
        place(array, index, log);
        return true;
    }

    void fromValue(int array, int index, const QJsonValue &value) override
    {
        auto *log = new SampleLog;
        log->fromJson(value.toObject());
        place(array, index, log);
    }

    // Hands over the samples of the array that `records` marks; false when
    // it marks none made here.
    bool take(const QJsonValue &records, QList<Log *> &logs)
    {
        const int array = JsonReader::madeArray(records);
        if (array < 0 || array >= int(m_arrays.size()) || m_arrays[size_t(array)].isEmpty())
            return false;
        logs = std::exchange(m_arrays[size_t(array)], {}).toList();
        return true;
    }

private:
    void place(int array, int index, Log *log)
    {
        log->moveToThread(m_owner);
        delete std::exchange(m_arrays[size_t(array)][index], log);
    }

    void clear()
    {
        for (const QVector<Log *> &logs : m_arrays)
            qDeleteAll(logs);
        m_arrays.clear();
    }

    QString m_key;
    QThread *m_owner = nullptr;
    std::vector<QVector<Log *>> m_arrays;
};
