/*
 * Turns the text fields of the monitors' header pages into values. headerPage splits a reply by a
 * page form and checks the page number. Each converter first decodes its field as instrument text,
 * then reads it as a number, a duration, a date-time, a text or a unit.
 */
#include "KestrumFields.h"

#include "DeviceDateTime.h"
#include "HeaderPageForm.h"
#include "MeasuredValue.h"
#include "Results.h"
#include "TextEncoding.h"
#include "TextLimit.h"

namespace {

// The field as UTF-8 text (ISO 8859-1 where it is no UTF-8), up to a NUL.
QString decoded(const QByteArray &field)
{
    return decodeInstrumentText(field, TextEncoding::Utf8);
}

bool isNotAvailable(const QString &text)
{
    return text.isEmpty() || text == KestrumFields::notAvailable();
}

} // namespace

QList<QByteArray> KestrumFields::headerPage(const QByteArray &reply, const HeaderPageForm &form,
                                            int minimum)
{
    const QList<QByteArray> fields = form.fieldsOf(reply).value_or(QList<QByteArray>());
    // Field 0 must equal the page number as text, so page 3's reply offered with page 2's form
    // gives an empty list, which the page parsers report as -1.
    if (fields.size() < minimum || fields.at(0) != QByteArray::number(form.page()))
        return {};
    return fields;
}

double KestrumFields::number(const QByteArray &field)
{
    return MeasuredValue::fromText(decoded(field));
}

int KestrumFields::seconds(const QByteArray &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    // A negative count and a non-numeric field both become -1, so duration shows "---" for either.
    return ok && value >= 0 ? value : -1;
}

QString KestrumFields::duration(const QByteArray &field)
{
    const int count = seconds(field);
    return count < 0 ? notAvailable() : Results::durationToString(QString::number(count));
}

QString KestrumFields::text(const QByteArray &field, const char *name)
{
    return TextLimit::fitted(decoded(field), name);
}

QDateTime KestrumFields::dateTime(const QByteArray &date, const QByteArray &time)
{
    // Date and time are joined as "date,time" into one string for parseDeviceDateTime.
    return parseDeviceDateTime(decoded(date) + QLatin1Char(',') + decoded(time));
}

QString KestrumFields::unity(const QByteArray &field)
{
    const QString unit = decoded(field);
    // An empty field or "---" stays "---" rather than becoming a bare degree sign.
    return isNotAvailable(unit) ? notAvailable()
                                : TextLimit::fitted(QString(QChar(0x00B0)) + unit, nullptr);
}
