#include "RumoLog.h"

#include "DeviceDateTime.h"
#include "TextEncoding.h"

#include <QJsonArray>

namespace {

const int kLineFields = 6;
// Where a date line's date-time stands: its date, and its time after it.
const int kDateTimeField = 5;
const QVector<int> kDateTime{kDateTimeField};

} // namespace

RumoLog::RumoLog(QObject *parent)
    : Log(parent)
{
}

int RumoLog::announcedValues(QByteArray line)
{
    const std::optional<QStringList> fields = recordFields(line, kDateTime, TextEncoding::Utf8);
    return !fields || fields->size() < kLineFields ? -1 : fields->at(3).toInt();
}

int RumoLog::parseRecord(QByteArray record)
{
    const std::optional<QStringList> fields = recordFields(record, kDateTime, TextEncoding::Utf8);
    if (!fields || fields->size() < kLineFields)
        return 1;
    if (fields->at(4).toInt() == 0) {
        // A date line without its time field gives no date; one whose
        // date-time was garbled inside its quotes is no sample's.
        const QString &date = fields->at(kDateTimeField);
        const QString time = fields->value(kDateTimeField + 1);
        if (!isReplyDateTime(date, time))
            return 1;
        setRegisterDate(parseDeviceDateTime(date + QLatin1Char(',') + time));
        // The date line's number is the sample's.
        readRecordNumber(*fields);
    } else {
        m_values.append(fields->at(5));
    }
    return 0;
}

QJsonObject RumoLog::toJson()
{
    return {{QStringLiteral("date"), formatDeviceDateTime(registerDate())},
            {QStringLiteral("physicalQuantitiesList"), QJsonArray::fromStringList(m_values)}};
}

void RumoLog::fromJson(const QJsonObject &json)
{
    setRegisterDate(parseDeviceDateTime(json.value(QStringLiteral("date")).toString()));
    m_values.clear();
    const QJsonArray values = json.value(QStringLiteral("physicalQuantitiesList")).toArray();
    for (const QJsonValue &value : values)
        m_values.append(value.toString());
}
