/*
 * Holds one pump sample and moves it between three forms: parseRecord reads the instrument's
 * record text, while toJson and fromJson write and read the same JSON keys. The four measured
 * values start as MeasuredValue::empty() until a record or JSON object sets them; the battery and
 * motor fields are kept as shared text.
 */
#include "TolvarLog.h"

#include "DeviceDateTime.h"
#include "MeasuredValue.h"
#include "SharedTexts.h"
#include "TextEncoding.h"

#include <QStringList>

namespace {

// The count of fields readRecordFields is asked for; every index in RecordField must stay below
// it.
const int kRecordFields = 12;

// The fields after the record's number and date-time (Log::readRecordFields).
enum RecordField
{
    FlowField = 5,
    TemperatureField = 6,
    BackPressureField = 7,
    VolumeField = 8,
    BattSocField = 9,
    VBattField = 10,
    ImotField = 11
};

} // namespace

TolvarLog::TolvarLog(QObject *parent)
    : Log(parent)
    , m_flow(MeasuredValue::empty())
    , m_temperature(MeasuredValue::empty())
    , m_backPressure(MeasuredValue::empty())
    , m_volume(MeasuredValue::empty())
{
}

int TolvarLog::parseRecord(QByteArray record)
{
    const QStringList fields = readRecordFields(record, kRecordFields, TextEncoding::Utf8);
    // An empty list refuses the record: 1 is returned and the sample keeps the values it held
    // before.
    if (fields.isEmpty())
        return 1;
    m_flow = MeasuredValue::fromText(fields.at(FlowField));
    m_temperature = MeasuredValue::fromText(fields.at(TemperatureField));
    // The pump sends the backpressure in tenths of kPa.
    m_backPressure = MeasuredValue::fromText(fields.at(BackPressureField)) / 10.0;
    m_volume = MeasuredValue::fromText(fields.at(VolumeField));
    // These three fields are kept as shared strings, not parsed as numbers.
    m_battSoc = SharedTexts::shared(fields.at(BattSocField));
    m_vBatt = SharedTexts::shared(fields.at(VBattField));
    m_imot = SharedTexts::shared(fields.at(ImotField));
    return 0;
}

QJsonObject TolvarLog::toJson()
{
    // The keys are the ones fromJson reads, so a sample written and read back keeps its values and
    // its date.
    return {{QStringLiteral("date"), formatDeviceDateTime(registerDate())},
            {QStringLiteral("Flow"), MeasuredValue::toJson(m_flow)},
            {QStringLiteral("Temperature"), MeasuredValue::toJson(m_temperature)},
            {QStringLiteral("BackPressure"), MeasuredValue::toJson(m_backPressure)},
            {QStringLiteral("Volume"), MeasuredValue::toJson(m_volume)},
            {QStringLiteral("BattSoc"), m_battSoc},
            {QStringLiteral("VBatt"), m_vBatt},
            {QStringLiteral("Imot"), m_imot}};
}

void TolvarLog::fromJson(const QJsonObject &json)
{
    // A key missing from the object yields an undefined JSON value, handed to
    // MeasuredValue::fromJson or read as an empty string.
    auto number = [&json](const char *key) {
        return MeasuredValue::fromJson(json.value(QLatin1String(key)));
    };
    auto text = [&json](const char *key) {
        return SharedTexts::shared(json.value(QLatin1String(key)).toString());
    };
    setRegisterDate(parseDeviceDateTime(text("date")));
    m_flow = number("Flow");
    m_temperature = number("Temperature");
    m_backPressure = number("BackPressure");
    m_volume = number("Volume");
    m_battSoc = text("BattSoc");
    m_vBatt = text("VBatt");
    m_imot = text("Imot");
}
