/*
 * Holds a heat-stress monitor's product name, unit and sample interval, filled from raw reply
 * values or from a JSON text and written back out as JSON. The reply setters always store
 * something, falling back to a zero interval, while fromJson keeps a setting only when both the
 * unit and the interval are ones the instrument can take, and otherwise leaves the held values
 * unchanged.
 */
#include "KestrumConfig.h"

#include "SampleInterval.h"
#include "TextEncoding.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QChar kDegree(0x00B0);

} // namespace

KestrumConfig::KestrumConfig(const QString &productName)
    : m_productName(productName)
{
}

void KestrumConfig::setUnityFromReply(const QByteArray &reply)
{
    QByteArray unit = reply;
    // The quotes are stripped before decoding, so a reply value of "C" in quotes is stored as
    // "°C".
    unit.replace('"', "");
    m_unity = kDegree + decodeInstrumentText(unit, TextEncoding::Utf8);
}

void KestrumConfig::setSampleTimeFromReply(const QByteArray &reply)
{
    bool ok = false;
    const int seconds = reply.trimmed().toInt(&ok);
    // A reply that is not a whole number, or is negative, is stored as an interval of 0 seconds.
    m_sampleTime = secondsToMinutesSeconds(ok && seconds >= 0 ? seconds : 0);
}

bool KestrumConfig::isKnownUnity(const QString &unity)
{
    return unity == QString(kDegree) + QLatin1Char('C') ||
           unity == QString(kDegree) + QLatin1Char('F');
}

QString KestrumConfig::unitLetter() const
{
    // mid(1) drops the leading degree sign, so "°F" gives "F"; any other unit gives an empty
    // letter, which writeConfig refuses before sending.
    return isKnownUnity(m_unity) ? m_unity.mid(1) : QString();
}

int KestrumConfig::intervalSeconds() const
{
    return minutesSecondsToSeconds(m_sampleTime);
}

QJsonObject KestrumConfig::toJson()
{
    return {{QStringLiteral("productName"), m_productName},
            {QStringLiteral("unity"), m_unity},
            {QStringLiteral("sampleTime"), m_sampleTime}};
}

int KestrumConfig::fromJson(QString json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return -1;
    const QJsonObject object = document.object();
    const QString unity = object.value(QStringLiteral("unity")).toString();
    const QString sampleTime = object.value(QStringLiteral("sampleTime")).toString();
    // Only a setting the instrument can take is kept: anything else would go
    // out as an empty unit, a zero interval or text inside the command.
    if (!isKnownUnity(unity) || minutesSecondsToSeconds(sampleTime) < 0)
        return -1;
    m_unity = unity;
    m_sampleTime = sampleTime;
    return 0;
}
