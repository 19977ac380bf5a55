/*
 * Moves one board's sample record to and from JSON. toJson builds an object through a shared
 * JsonShape, and readLeaves emits the same values under dotted keys the caller gives. fromJson and
 * readJsonText read an object back, the second straight from its text through a PlainJsonCursor.
 * Every path follows keys() order: six text readings first, then water level and tilt status. The
 * texts[] arrays and the numbers[] offset rely on that order, so reordering keys() means
 * reordering them too. Text values go through SharedTexts::shared, so equal readings share one
 * string.
 */
#include "Kestrum4EnvironmentalFactors.h"

#include "JsonShape.h"
#include "PlainJsonCursor.h"
#include "SampleLeaves.h"

namespace {

// The index of `key` in keys(), or -1 (without making a QString of it).
int keyIndex(QLatin1String key)
{
    // A linear scan over the eight keys. It compares the Latin-1 key with each QString directly.
    const QStringList &keys = Kestrum4EnvironmentalFactors::keys();
    for (int k = 0; k < keys.size(); ++k) {
        if (keys.at(k) == key)
            return k;
    }
    return -1;
}

} // namespace

const QStringList &Kestrum4EnvironmentalFactors::keys()
{
    // Indices 0 to 5 are text readings and 6 and 7 integers. readJsonText's bitmask and number
    // offset depend on these positions.
    static const QStringList keys{QStringLiteral("dryTemperature"),
                                  QStringLiteral("wetTemperature"),
                                  QStringLiteral("globeTemperature"),
                                  QStringLiteral("WBGTo"),
                                  QStringLiteral("WBGTi"),
                                  QStringLiteral("airVelocity"),
                                  QStringLiteral("waterLevel"),
                                  QStringLiteral("tiltStatus")};
    return keys;
}

QJsonObject Kestrum4EnvironmentalFactors::toJson() const
{
    // A run holds one of these per board and sample.
    static const JsonShape shape(keys());
    // The values must follow keys() order: dry, wet, globe, then WBGTo before WBGTi.
    return shape.object({m_dryTemperature, m_wetTemperature, m_globeTemperature, m_wbgto, m_wbgti,
                         m_airVelocity, m_waterLevel, m_tiltStatus});
}

void Kestrum4EnvironmentalFactors::readLeaves(SampleLeaves &leaves,
                                              const QStringList &leafKeys) const
{
    // In the order of keys().
    const QString *texts[] = {&m_dryTemperature, &m_wetTemperature, &m_globeTemperature,
                              &m_wbgto,          &m_wbgti,          &m_airVelocity};
    // key runs 0 to 5 over the texts, then 6 for the water level and 7 for the tilt status, so
    // leafKeys needs at least eight entries.
    int key = 0;
    for (const QString *text : texts)
        leaves.addText(leafKeys.at(key++), *text);
    leaves.addNumber(leafKeys.at(key++), m_waterLevel);
    leaves.addNumber(leafKeys.at(key), m_tiltStatus);
}

Kestrum4EnvironmentalFactors Kestrum4EnvironmentalFactors::fromJson(const QJsonObject &json)
{
    Kestrum4EnvironmentalFactors record;
    record.setDryTemperature(json.value(QStringLiteral("dryTemperature")).toString());
    record.setWetTemperature(json.value(QStringLiteral("wetTemperature")).toString());
    record.setGlobeTemperature(json.value(QStringLiteral("globeTemperature")).toString());
    record.setWBGTi(json.value(QStringLiteral("WBGTi")).toString());
    record.setWBGTo(json.value(QStringLiteral("WBGTo")).toString());
    record.setAirVelocity(json.value(QStringLiteral("airVelocity")).toString());
    // QJsonValue::toInt gives 0 for a missing or non-numeric value, and toString gives an empty
    // string for a missing text above.
    record.m_waterLevel = json.value(QStringLiteral("waterLevel")).toInt();
    record.m_tiltStatus = json.value(QStringLiteral("tiltStatus")).toInt();
    return record;
}

bool Kestrum4EnvironmentalFactors::readJsonText(PlainJsonCursor &json)
{
    // In the order of keys().
    QString *const texts[] = {&m_dryTemperature, &m_wetTemperature, &m_globeTemperature,
                              &m_wbgto,          &m_wbgti,          &m_airVelocity};
    int *const numbers[] = {&m_waterLevel, &m_tiltStatus};
    constexpr int kTexts = 6;
    // Bit k is set once key k has been read. For "WBGTo", index 3, that is 1u << 3, which is 8;
    // its second occurrence fails the whole object.
    unsigned seen = 0;
    return json.readObject([&](QLatin1String key) {
        const int field = keyIndex(key);
        // An unknown key (index -1) or a repeated one makes readObject stop and fail.
        if (field < 0 || (seen & (1u << field)))
            return false;
        seen |= 1u << field;
        // Field 6 maps to numbers[0] (water level) and field 7 to numbers[1] (tilt status). A
        // non-integer value there fails.
        if (field >= kTexts)
            return json.readInt(*numbers[field - kTexts]);
        QLatin1String characters;
        if (!json.readString(characters))
            return false;
        *texts[field] = SharedTexts::shared(characters);
        return true;
    });
}
