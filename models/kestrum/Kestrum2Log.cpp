/*
 * Turns one "KESTRUM 2" log record, or one stored JSON sample, into the five readings of a
 * Kestrum2Log. toJson writes them back under the same keys that fromJson reads, together with the
 * sample's date.
 */
#include "Kestrum2Log.h"

#include "DeviceDateTime.h"

namespace {

// Field count a record must reach: the highest field read below is index 9.
constexpr int kRecordFields = 10;

} // namespace

Kestrum2Log::Kestrum2Log(QObject *parent)
    : Log(parent)
{
}

int Kestrum2Log::parseRecord(QByteArray record)
{
    const QStringList fields = readRecordFields(record, kRecordFields);
    // An empty list stands for a refused record; nothing has been set yet at this point.
    if (fields.isEmpty())
        return 1;
    // Only fields 5 to 9 are used: wet, dry and globe temperature, then the indoor and outdoor
    // indices. The first five are not read here.
    setWetTemperature(fields.at(5));
    setDryTemperature(fields.at(6));
    setGlobeTemperature(fields.at(7));
    setIBUTGi(fields.at(8));
    setIBUTGe(fields.at(9));
    return 0;
}

QJsonObject Kestrum2Log::toJson()
{
    // The date goes out through formatDeviceDateTime and comes back through parseDeviceDateTime in
    // fromJson, so those two must stay matched. The JSON keys must also match the ones fromJson
    // reads.
    return {{QStringLiteral("date"), formatDeviceDateTime(registerDate())},
            {QStringLiteral("dryTemperature"), m_dryTemperature},
            {QStringLiteral("wetTemperature"), m_wetTemperature},
            {QStringLiteral("globeTemperature"), m_globeTemperature},
            {QStringLiteral("IBUTGe"), m_ibutge},
            {QStringLiteral("IBUTGi"), m_ibutgi}};
}

void Kestrum2Log::fromJson(const QJsonObject &json)
{
    setRegisterDate(parseDeviceDateTime(json.value(QStringLiteral("date")).toString()));
    setDryTemperature(json.value(QStringLiteral("dryTemperature")).toString());
    setWetTemperature(json.value(QStringLiteral("wetTemperature")).toString());
    setGlobeTemperature(json.value(QStringLiteral("globeTemperature")).toString());
    setIBUTGi(json.value(QStringLiteral("IBUTGi")).toString());
    setIBUTGe(json.value(QStringLiteral("IBUTGe")).toString());
}
