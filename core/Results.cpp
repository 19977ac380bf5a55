/*
 * Reads a run's common header page 8 into its vbat and coulomb-counter start and stop values and
 * its stop reason, and copies those five fields to and from JSON. parseCommonHeader splits the
 * reply with the shared form from commonPageForm and writes members only after the page number and
 * field count check out. isEmptyHeaderPage and the duration helpers are static and touch no
 * member. The base slots answer -1 or an empty object, and refreshExposureComponents hands each
 * component to refreshExposureComponent in list order.
 */
#include "Results.h"

#include "HeaderPageForm.h"
#include "InstrumentFields.h"
#include "TextEncoding.h"
#include "TextLimit.h"

#include <QList>

Results::Results(QObject *parent)
    : QObject(parent)
{
}

int Results::parseCommonHeader(QByteArray &reply)
{
    const std::optional<QList<QByteArray>> read = commonPageForm().fieldsOf(reply);
    // The reply is refused when the form cannot read it, gives fewer than 7 fields or is not page
    // "8". No member is written before this check, so a refused reply leaves the previous values
    // in place.
    if (!read || read->size() < 7 || read->at(0) != "8")
        return -1;
    const QList<QByteArray> &fields = *read;
    // Field 1, the run's index, is not kept; a counter that is not a number reads as 0.
    m_vbatStart = fields.at(2).toInt();
    m_vbatStop = fields.at(3).toInt();
    m_coulombCounterStart = fields.at(4).toInt();
    m_coulombCounterStop = fields.at(5).toInt();
    // The stop reason is decoded as UTF-8 and cut to TextLimit's length; the translatable label
    // names the field when it is cut.
    m_stopReason = TextLimit::fitted(decodeInstrumentText(fields.at(6), TextEncoding::Utf8),
                                     QT_TRANSLATE_NOOP("TextLimit", "the stop reason"));
    return 0;
}

const HeaderPageForm &Results::commonPageForm()
{
    using F = HeaderPageForm;
    // Built once on the first call and shared by every later caller.
    static const HeaderPageForm form(
        8, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Value, F::Text});
    return form;
}

bool Results::isEmptyHeaderPage(const QByteArray &page, int number)
{
    QByteArray text = page;
    // With every prefix removed, a page of nothing but prefixes and line breaks trims to empty.
    text.replace("+VFXPHDR: ", "");
    if (text.trimmed().isEmpty())
        return true;
    const QList<QByteArray> lines = text.split('\r');
    for (const QByteArray &line : lines) {
        const std::optional<QList<QByteArray>> read =
            InstrumentFields::read(InstrumentFields::bare(line, "+VFXPHDR: "));
        // Lines that do not read, have fewer than 3 fields or belong to another page are skipped
        // rather than taken as a sign of an empty page.
        if (!read || read->size() < 3 || read->at(0) != QByteArray::number(number))
            continue;
        const QList<QByteArray> &fields = *read;
        bool isNumber = false;
        const int count = fields.at(2).toInt(&isNumber);
        // For example, "3,0,0" or "3,0," on page 3 gives a count of 0 or no number at all, so the
        // page is empty.
        if (!isNumber || count <= 0)
            return true;
    }
    // No line announced zero entries; this includes a page where not one line could be read.
    return false;
}

void Results::writeCommonJson(QJsonObject &json) const
{
    json.insert(QStringLiteral("vbatStart"), m_vbatStart);
    json.insert(QStringLiteral("vbatStop"), m_vbatStop);
    json.insert(QStringLiteral("coulombCounterStart"), m_coulombCounterStart);
    json.insert(QStringLiteral("coulombCounterStop"), m_coulombCounterStop);
    json.insert(QStringLiteral("stopReason"), m_stopReason);
}

void Results::readCommonJson(const QJsonObject &json)
{
    m_vbatStart = json.value(QStringLiteral("vbatStart")).toInt();
    m_vbatStop = json.value(QStringLiteral("vbatStop")).toInt();
    m_coulombCounterStart = json.value(QStringLiteral("coulombCounterStart")).toInt();
    m_coulombCounterStop = json.value(QStringLiteral("coulombCounterStop")).toInt();
    m_stopReason = json.value(QStringLiteral("stopReason")).toString();
}

QString Results::durationToString(const QString &seconds)
{
    // Text that is not a number converts to 0 and becomes "00:00:00". For 3725: hours 1, minutes
    // (3725 - 3600) / 60 = 2, secs 5, giving "01:02:05"; 90000 gives "25:00:00".
    const qlonglong n = seconds.toLongLong();
    const qlonglong hours = n / 3600;
    const qlonglong minutes = (n - hours * 3600) / 60;
    const qlonglong secs = n - hours * 3600 - minutes * 60;
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, zero)
        .arg(minutes, 2, 10, zero)
        .arg(secs, 2, 10, zero);
}

QString Results::durationOrAbsent(const QString &seconds)
{
    bool ok = false;
    // Only the ok flag is used here; the value is converted again inside durationToString.
    seconds.toLongLong(&ok);
    return ok ? durationToString(seconds) : QStringLiteral("---");
}

QJsonObject Results::toJson()
{
    return QJsonObject();
}

int Results::refreshWorkingHours(QString json)
{
    Q_UNUSED(json)
    return -1;
}

int Results::refreshExposureComponent(QJsonObject component)
{
    Q_UNUSED(component)
    return -1;
}

void Results::refreshExposureComponents(const QList<QJsonObject> &components)
{
    // The return value of each refresh is ignored.
    for (const QJsonObject &component : components)
        refreshExposureComponent(component);
}

int Results::refreshGeneralData(QJsonObject data)
{
    Q_UNUSED(data)
    return -1;
}

int Results::applyExposureComponents(Experiment *chainHead)
{
    Q_UNUSED(chainHead)
    return -1;
}
