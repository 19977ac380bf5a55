/*
 * Flattens each sample's JSON into dotted keys and stores every leaf as a number in the shared
 * column hash, at the row last set by setRow. addJson recurses through objects and arrays. addText
 * and addNumber go straight to store. store adds to the key's SampleColumn, which QHash's
 * operator[] creates empty on first use.
 */
#include "SampleLeaves.h"

#include "DeviceDateTime.h"
#include "VfReportChart.h"
#include "VfReportText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

SampleLeaves::SampleLeaves(Columns &columns)
    : m_columns(columns)
{
}

void SampleLeaves::addJson(const QString &key, const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            addJson(key.isEmpty() ? it.key() : key + QLatin1Char('.') + it.key(), it.value());
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            addJson(key + QLatin1Char('.') + QString::number(i), array.at(i));
    } else {
        // Booleans and nulls hold no number and are stored as NaN.
        store(key, number(value));
    }
}

void SampleLeaves::addText(const QString &key, const QString &text)
{
    store(key, textNumber(text));
}

void SampleLeaves::addNumber(const QString &key, double number)
{
    // Infinities are stored as NaN, the same as a missing value.
    store(key, std::isfinite(number) ? number : kNoValue);
}

double SampleLeaves::number(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? value.toDouble() : kNoValue;
    if (!value.isString())
        return kNoValue;
    return textNumber(value.toString());
}

double SampleLeaves::textNumber(const QString &text)
{
    QDate date;
    QTime time;
    // A date-time text is tried first, so it becomes chart milliseconds instead of being read as a
    // plain number.
    if (readDeviceWallClock(text, &date, &time))
        return double(VfReportChart::chartMSecs(date, time));
    return VfReportText::number(text).value_or(kNoValue);
}

void SampleLeaves::store(const QString &key, double value)
{
    // Within one key, rows must come after every row stored before, as SampleColumn::add expects.
    m_columns[key].add(m_row, value);
}
