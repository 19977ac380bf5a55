/*
 * Adds an interval text to a level record, read from a record's seventh field and kept in JSON
 * under "interval" beside the base keys.
 */
#include "BemariPlusLog.h"

BemariPlusLog::BemariPlusLog(QObject *parent)
    : BemariLog(parent)
{
}

void BemariPlusLog::readMoreFields(const QStringList &fields)
{
    // A record of six fields leaves the interval as it was.
    if (fields.size() > RecordFields)
        m_interval = SharedTexts::shared(fields.at(RecordFields));
}

QJsonObject BemariPlusLog::toJson()
{
    QJsonObject json = BemariLog::toJson();
    json.insert(QStringLiteral("interval"), m_interval);
    return json;
}

void BemariPlusLog::fromJson(const QJsonObject &json)
{
    BemariLog::fromJson(json);
    // A data file without "interval" leaves the interval empty.
    m_interval = SharedTexts::shared(json.value(QStringLiteral("interval")).toString());
}
