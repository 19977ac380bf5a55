/*
 * Reads and writes one level record of a run, either from an instrument record of fields or from a
 * data file's JSON, keeping the level as shared text; subclasses read later fields through
 * readMoreFields.
 */
#include "BemariLog.h"

#include "DeviceDateTime.h"

BemariLog::BemariLog(QObject *parent)
    : Log(parent)
{
}

int BemariLog::parseRecord(QByteArray record)
{
    const QStringList fields = readRecordFields(record, RecordFields, TextEncoding::Utf8);
    if (fields.isEmpty())
        return 1;
    // Field 5 is the level. An empty one is stored as "---", so a six-field record with a blank
    // level is still taken.
    m_level = SharedTexts::shared(fields.at(5).isEmpty() ? QStringLiteral("---") : fields.at(5));
    readMoreFields(fields);
    return 0;
}

void BemariLog::readMoreFields(const QStringList &) {}

QJsonObject BemariLog::toJson()
{
    return {{QStringLiteral("date"), formatDeviceDateTime(registerDate())},
            {QStringLiteral("level"), m_level}};
}

void BemariLog::fromJson(const QJsonObject &json)
{
    setRegisterDate(parseDeviceDateTime(json.value(QStringLiteral("date")).toString()));
    m_level = SharedTexts::shared(json.value(QStringLiteral("level")).toString());
}
