#include "Log.h"

#include "DeviceDateTime.h"
#include "InstrumentFields.h"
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
    record.replace("\n", "");
    const int nul = record.indexOf('\0');
    return nul < 0 ? record : record.left(nul);
}

std::optional<QStringList> Log::recordFields(const QByteArray &record,
                                             const QVector<int> &dateTimes, TextEncoding encoding)
{
    // Records are read by the tens of thousands: their fields are decoded
    // where they stand in the record's bytes.
    const QByteArray bytes = recordBytes(record);
    InstrumentFields::Spans spans;
    if (!InstrumentFields::spans(bytes, dateTimes, InstrumentFields::Quotes::Dropped, spans))
        return std::nullopt;
    QStringList fields;
    fields.reserve(spans.size());
    for (const InstrumentFields::Span &span : spans)
        fields.append(decodeInstrumentText(bytes.constData() + span.at, span.size, encoding));
    // A sample's values are no free texts: one longer than a text may be is
    // cut as a value.
    return TextLimit::fitted(fields);
}

QStringList Log::readRecordFields(QByteArray record, int minimumFields, TextEncoding encoding)
{
    // The date-time stands at field 3.
    static const QVector<int> kDateTime{3};
    const std::optional<QStringList> fields = recordFields(record, kDateTime, encoding);
    if (!fields || fields->size() < minimumFields || fields->size() < 5)
        return {};
    // A date-time garbled inside its quotes is no sample's time.
    if (!isReplyDateTime(fields->at(3), fields->at(4)))
        return {};
    setRegisterDate(parseDeviceDateTime(fields->at(3) + QLatin1Char(',') + fields->at(4)));
    readRecordNumber(*fields);
    return *fields;
}

void Log::readRecordNumber(const QStringList &fields)
{
    bool isNumber = false;
    const int number = fields.value(1).toInt(&isNumber);
    m_recordNumber = isNumber && number > 0 ? number : 0;
}
