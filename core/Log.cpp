#include "Log.h"

#include "DeviceDateTime.h"
#include "SampleLeaves.h"
#include "TextLimit.h"

Log::Log(QObject *parent)
    : QObject(parent)
{
}

int Log::parseRecord(QByteArray record)
{
    Q_UNUSED(record)
    return 1;
}

QJsonObject Log::toJson()
{
    return QJsonObject();
}

void Log::readLeaves(SampleLeaves &leaves)
{
    leaves.addJson(QString(), toJson());
}

QByteArray Log::recordBytes(QByteArray record)
{
    record.replace("+VFRDXP: ", "");
    record.replace("\"", "");
    record.replace("\n", "");
    const int nul = record.indexOf('\0');
    return nul < 0 ? record : record.left(nul);
}

QStringList Log::readRecordFields(QByteArray record, int minimumFields, TextEncoding encoding)
{
    // A sample's values are no free texts: one longer than a text may be is
    // cut as a value.
    const QStringList fields = TextLimit::fitted(
        decodeInstrumentText(recordBytes(record), encoding).split(QLatin1Char(',')));
    if (fields.size() < minimumFields || fields.size() < 5)
        return {};
    setRegisterDate(parseDeviceDateTime(fields.at(3) + QLatin1Char(',') + fields.at(4)));
    readRecordNumber(fields);
    return fields;
}

void Log::readRecordNumber(const QStringList &fields)
{
    bool isNumber = false;
    const int number = fields.value(1).toInt(&isNumber);
    m_recordNumber = isNumber && number > 0 ? number : 0;
}
