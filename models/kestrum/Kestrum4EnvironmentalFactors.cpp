#include "Kestrum4EnvironmentalFactors.h"

#include "JsonShape.h"
#include "SampleLeaves.h"

const QStringList &Kestrum4EnvironmentalFactors::keys()
{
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
    return shape.object({m_dryTemperature, m_wetTemperature, m_globeTemperature, m_wbgto, m_wbgti,
                         m_airVelocity, m_waterLevel, m_tiltStatus});
}

void Kestrum4EnvironmentalFactors::readLeaves(SampleLeaves &leaves,
                                              const QStringList &leafKeys) const
{
    // In the order of keys().
    const QString *texts[] = {&m_dryTemperature, &m_wetTemperature, &m_globeTemperature,
                              &m_wbgto,          &m_wbgti,          &m_airVelocity};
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
    record.m_waterLevel = json.value(QStringLiteral("waterLevel")).toInt();
    record.m_tiltStatus = json.value(QStringLiteral("tiltStatus")).toInt();
    return record;
}
