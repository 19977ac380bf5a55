/*
 * Models one logger run: its sensor type and subtype, its samples parsed from downloaded record
 * lines, and its JSON form. Both setters emit experimentTypeChanged only when the text really
 * changes. parseRecords splits the lines into blocks, each opened by a line that announces how
 * many value lines follow it, and turns each block into one RumoLog.
 */
#include "RumoExperiment.h"

#include "RumoLog.h"
#include "RumoResults.h"
#include "TextLimit.h"

#include <QJsonArray>
#include <QStringList>
#include <QVector>

RumoExperiment::RumoExperiment(QObject *parent)
    : NamedExperiment(parent)
{
}

void RumoExperiment::setType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit experimentTypeChanged();
}

void RumoExperiment::setSubType(const QString &subType)
{
    if (m_subType == subType)
        return;
    m_subType = subType;
    emit experimentTypeChanged();
}

void RumoExperiment::copyHeader(const Experiment *entry)
{
    NamedExperiment::copyHeader(entry);
    // The type fields are copied only from another RumoExperiment; any other entry gives just the
    // common header.
    if (const auto *listed = qobject_cast<const RumoExperiment *>(entry)) {
        setExp_Name(listed->exp_Name());
        setType(listed->type());
        setSubType(listed->subType());
    }
}

void RumoExperiment::readListEntryFields(const QStringList &fields)
{
    setType(TextLimit::fitted(fields.at(6), QT_TRANSLATE_NOOP("TextLimit", "the sensor type")));
    // A line of seven fields names no gas.
    setSubType(
        TextLimit::fitted(fields.value(7), QT_TRANSLATE_NOOP("TextLimit", "the sensor subtype")));
}

int RumoExperiment::parseRecords(QList<QByteArray> records)
{
    setLogs({});
    QList<Log *> logs;
    // The line each sample begins at, for the numbers its block asked for.
    QVector<int> firstLines;
    const int count = records.size();
    int status = 0;
    for (int i = 0; i < count;) {
        const int values = RumoLog::announcedValues(records.at(i));
        // A count the lines cannot hold is refused, never looped over or read
        // past.
        if (values < 0 || values >= count - i) {
            status = 1;
            break;
        }
        auto *log = new RumoLog;
        // The loop stops at the first line the log refuses, and that whole block is then dropped.
        for (int line = i; line <= i + values && status == 0; ++line)
            status = log->parseRecord(records.at(line));
        if (status != 0) {
            delete log;
            break;
        }
        logs.append(log);
        firstLines.append(i);
        i += values + 1;
    }
    // Blocks parsed before a failure are still kept, together with their first lines, while the
    // nonzero status is returned.
    recordBlocks().keepNumbersAsked(logs, firstLines);
    setLogs(logs);
    return status;
}

QJsonObject RumoExperiment::toJson()
{
    auto *results = qobject_cast<RumoResults *>(this->results());
    QJsonObject json = entryJson();
    json.insert(QStringLiteral("experimentType"), m_type);
    json.insert(QStringLiteral("experimentSubType"), m_subType);
    json.insert(samplesKey(), logListJson());
    // A run without results still writes a "results" object, filled from a default RumoResults.
    json.insert(QStringLiteral("results"), results ? results->toJson() : RumoResults().toJson());
    return json;
}
