#pragma once

#include "SharedTexts.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class PlainJsonCursor;
class SampleLeaves;

// One board's readings in one "KESTRUM 4" sample: the wet, dry and globe
// temperatures, the indoor and outdoor WBGT indices and the air velocity as
// the instrument wrote them, and its water-level and tilt indications.
class Kestrum4EnvironmentalFactors
{
public:
    QString wetTemperature() const { return m_wetTemperature; }
    void setWetTemperature(const QString &text) { m_wetTemperature = SharedTexts::shared(text); }
    QString dryTemperature() const { return m_dryTemperature; }
    void setDryTemperature(const QString &text) { m_dryTemperature = SharedTexts::shared(text); }
    QString globeTemperature() const { return m_globeTemperature; }
    void setGlobeTemperature(const QString &text)
    {
        m_globeTemperature = SharedTexts::shared(text);
    }
    QString WBGTi() const { return m_wbgti; }
    void setWBGTi(const QString &text) { m_wbgti = SharedTexts::shared(text); }
    QString WBGTo() const { return m_wbgto; }
    void setWBGTo(const QString &text) { m_wbgto = SharedTexts::shared(text); }
    QString airVelocity() const { return m_airVelocity; }
    void setAirVelocity(const QString &text) { m_airVelocity = SharedTexts::shared(text); }
    int waterLevel() const { return m_waterLevel; }
    void setWaterLevel(int level) { m_waterLevel = level; }
    int tiltStatus() const { return m_tiltStatus; }
    void setTiltStatus(int status) { m_tiltStatus = status; }

    // The keys of toJson(), in the order readLeaves takes them.
    static const QStringList &keys();
    // The readings as JSON strings, the two indications as JSON integers.
    QJsonObject toJson() const;
    // toJson()'s values into `leaves` under `leafKeys`, keys() in its order.
    void readLeaves(SampleLeaves &leaves, const QStringList &leafKeys) const;
    static Kestrum4EnvironmentalFactors fromJson(const QJsonObject &json);
    // The same into a record made afresh, from the cursor on the object's
    // plain text; false when the text is not of that form, holds a key twice
    // or a key fromJson does not read, or a value of another type than
    // toJson writes.
    bool readJsonText(PlainJsonCursor &json);

private:
    QString m_wetTemperature;
    QString m_dryTemperature;
    QString m_globeTemperature;
    QString m_wbgti;
    QString m_wbgto;
    QString m_airVelocity;
    int m_waterLevel = 0;
    int m_tiltStatus = 0;
};
