#include "CalibrationCertificate.h"

#include "DeviceDateTime.h"
#include "InstrumentFields.h"
#include "TextLimit.h"

#include <QJsonDocument>

#include <cstdlib>

namespace {

// The widest UTC offset the instrument's quarter-hour zone field reads back.
const int kMaxOffsetSeconds = 14 * 3600;

const char *const kCertification = QT_TRANSLATE_NOOP("TextLimit", "the calibration certificate");

} // namespace

QJsonObject CalibrationCertificate::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("date"), formatDeviceDateTime(m_date));
    json.insert(QStringLiteral("certification"), m_certification);
    return json;
}

int CalibrationCertificate::fromJson(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return -1;
    const QJsonObject object = document.object();
    const QString dateText = object.value(QStringLiteral("date")).toString();
    QDateTime date = QDateTime::fromString(dateText, Qt::ISODate);
    // Our own JSON carries the instrument's text; accept it too so that a
    // record written by toJson reads back with its date.
    if (!date.isValid())
        date = parseDeviceDateTime(dateText);
    m_date = date;
    m_certification = object.value(QStringLiteral("certification")).toString();
    return 0;
}

QString CalibrationCertificate::instrumentText() const
{
    QString text = m_certification;
    for (QChar &c : text) {
        const QChar upper = c.toUpper();
        if (upper.unicode() <= 0xff)
            c = upper;
    }
    return text;
}

bool CalibrationCertificate::isWritable() const
{
    return !m_certification.trimmed().isEmpty() && m_date.isValid() &&
           std::abs(m_date.offsetFromUtc()) <= kMaxOffsetSeconds;
}

int CalibrationCertificate::fromReply(const QString &text)
{
    // The certificate's text may hold commas; its date-time is one quoted
    // text, read as its date and its time.
    const std::optional<InstrumentFields::Fields> fields =
        InstrumentFields::read(text.toUtf8(), {1});
    // Two empty texts: the instrument holds no certificate.
    if (fields == InstrumentFields::Fields{QByteArray(), QByteArray()}) {
        *this = CalibrationCertificate();
        return 0;
    }
    // A date garbled inside its quotes is no certificate's date.
    if (!fields || fields->size() < 3 ||
        !isReplyDateTime(QString::fromUtf8(fields->at(1)), QString::fromUtf8(fields->at(2))))
        return -1;
    m_certification = TextLimit::fitted(QString::fromUtf8(fields->at(0)), kCertification);
    m_date = parseDeviceDateTime(QString::fromUtf8(fields->at(1) + ',' + fields->at(2)));
    return 0;
}
