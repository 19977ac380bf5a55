/*
 * Turns one logged sample record into the three dosimeters' average levels, the sound level and
 * the peak. toJson and fromJson carry the same five fields and the date to and from a data file's
 * object, key for key.
 */
#include "Dravo2Log.h"

#include "DeviceDateTime.h"

#include <QStringList>

namespace {

const int kRecordFields = 10;

// An average level the instrument left empty is shown as "---", never as 0.
QString levelOrDashes(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("---") : text;
}

} // namespace

Dravo2Log::Dravo2Log(QObject *parent)
    : Log(parent)
{
}

int Dravo2Log::parseRecord(QByteArray record)
{
    // An empty list stands for a record that does not split into ten fields; then nothing is set
    // and 1 is returned. Fields 0 to 4 are not used by this record.
    const QStringList fields = readRecordFields(record, kRecordFields);
    if (fields.isEmpty())
        return 1;
    // Only the three averages are turned into dashes; an empty level or peak stays empty.
    setLavgDosimeter1(levelOrDashes(fields.at(5)));
    setLavgDosimeter2(levelOrDashes(fields.at(6)));
    setLavgDosimeter3(levelOrDashes(fields.at(7)));
    setLevel(fields.at(8));
    setPk(fields.at(9));
    return 0;
}

QJsonObject Dravo2Log::toJson()
{
    return {{QStringLiteral("date"), formatDeviceDateTime(registerDate())},
            {QStringLiteral("lavgDosimeter1"), m_lavgDosimeter1},
            {QStringLiteral("lavgDosimeter2"), m_lavgDosimeter2},
            {QStringLiteral("lavgDosimeter3"), m_lavgDosimeter3},
            {QStringLiteral("level"), m_level},
            {QStringLiteral("pk"), m_pk}};
}

void Dravo2Log::fromJson(const QJsonObject &json)
{
    // Each key is the one toJson writes; a missing key reads as an empty text, since
    // QJsonValue::toString gives an empty string for anything that is not a string.
    setRegisterDate(parseDeviceDateTime(json.value(QStringLiteral("date")).toString()));
    setLavgDosimeter1(json.value(QStringLiteral("lavgDosimeter1")).toString());
    setLavgDosimeter2(json.value(QStringLiteral("lavgDosimeter2")).toString());
    setLavgDosimeter3(json.value(QStringLiteral("lavgDosimeter3")).toString());
    setLevel(json.value(QStringLiteral("level")).toString());
    setPk(json.value(QStringLiteral("pk")).toString());
}
