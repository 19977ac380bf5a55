/*
 * Parses the five header pages of a BEMARI+ run and reads and writes its results as JSON. Page 1
 * sets the overload flag and the mode. Page 2 builds the Z, C and A frequency weighting records.
 * Pages 3 to 5 go to the shared band, check and statistics parsers, with page 5 taking the
 * overload flag, so page 1 has to be parsed before pages 2 and 5 for "OL" to apply. One table of
 * twelve value accessors, each with a key suffix, drives toJson, fromJson, weightedText and
 * weightedKeys, so all of them use the same 36 keys.
 */
#include "BemariPlusResults.h"

#include "DeviceDateTime.h"
#include "HeaderPageForm.h"
#include "TextEncoding.h"
#include "TextLimit.h"

#include <array>
#include <functional>

namespace {

// Indexes into page 1's identity fields. A page shorter than 16 fields keeps the mode it had.
const int kOverloadField = 14;
const int kModeField = 15;
const int kIdentityFieldsWithMode = 16;
// A weighting line needs 20 fields because the highest field read is 19, the time of the last
// group's maximum (16 + 3).
const int kWeightedLineFields = 20;
// Fields of one weighting line: Leq, exposure level and peak, then per time
// weighting minimum, maximum, date and time of the maximum.
const int kEqField = 5;
// The first field of each time weighting's group of four (min, max, date, time). The array is
// indexed by the TimeWeighting value, so its order has to match that enum.
const int kTimeWeightingFields[] = {8, 12, 16};
// Indexed by the weighting's position, matching FrequencyWeighting Z = 0, C = 1, A = 2.
const char kWeightingLetters[] = {'Z', 'C', 'A'};
const QString kOverloaded = QStringLiteral("OL");

using Levels = FreqWeightedOutputLevels;
using TimeLevels = LevelTimeWeightedOutput;

// How one of the twelve values of a weighting is read and written.
struct WeightedValue
{
    // The part of the key after "L" and the weighting letter, e.g. "FMax" in "LCFMax".
    const char *suffix;
    std::function<QString(const Levels &)> text;
    std::function<void(Levels &, const QString &)> store;
};

// Min and max of one time weighting share this form; maximum chooses which of the two the getter
// and the setter touch.
WeightedValue timeValue(const char *suffix, Levels::TimeWeighting t, bool maximum)
{
    return {
        suffix,
        [t, maximum](const Levels &l) { return maximum ? l.level(t)->max() : l.level(t)->min(); },
        [t, maximum](Levels &l, const QString &v) {
            maximum ? l.level(t)->setMax(v) : l.level(t)->setMin(v);
        }};
}

WeightedValue timeOfMaximum(const char *suffix, Levels::TimeWeighting t)
{
    return {
        suffix, [t](const Levels &l) { return formatDeviceDateTime(l.level(t)->maxDateTime()); },
        [t](Levels &l, const QString &v) { l.level(t)->setMaxDateTime(parseDeviceDateTime(v)); }};
}

// Built once, on the first call. Within each weighting, this order is the order in which toJson
// writes the keys and weightedKeys lists them.
const std::array<WeightedValue, 12> &weightedValues()
{
    static const std::array<WeightedValue, 12> values{{
        {"Eq", &Levels::eq, &Levels::setEq},
        {"E", &Levels::exposure, &Levels::setExposure},
        {"peak", &Levels::peak, &Levels::setPeak},
        timeValue("IMin", Levels::Impulse, false),
        timeValue("IMax", Levels::Impulse, true),
        timeValue("FMin", Levels::Fast, false),
        timeValue("FMax", Levels::Fast, true),
        timeValue("SMin", Levels::Slow, false),
        timeValue("SMax", Levels::Slow, true),
        timeOfMaximum("IMaxDateTime", Levels::Impulse),
        timeOfMaximum("FMaxDateTime", Levels::Fast),
        timeOfMaximum("SMaxDateTime", Levels::Slow),
    }};
    return values;
}

QString weightedKey(int weighting, const WeightedValue &value)
{
    // Weighting 2 with suffix "peak" gives "LApeak".
    return QLatin1Char('L') + QString(QLatin1Char(kWeightingLetters[weighting])) +
           QLatin1String(value.suffix);
}

// One weighting line of page 2 from its fields, or null when it is too
// short.
Levels *weightingLine(const QStringList &f, bool overloaded)
{
    if (f.size() < kWeightedLineFields)
        return nullptr;
    // On an overloaded run every level reads "OL" whatever its field holds, but the line still has
    // to carry all 20 fields.
    auto level = [&](int field) { return overloaded ? kOverloaded : f.at(field); };
    auto *levels = new Levels;
    levels->setEq(level(kEqField));
    levels->setExposure(level(kEqField + 1));
    levels->setPeak(level(kEqField + 2));
    for (int t = 0; t < Levels::TimeWeightingCount; ++t) {
        const int b = kTimeWeightingFields[t];
        // For the group starting at field 12: min comes from 12, max from 13, and the maximum's
        // date and time from 14 and 15, joined by a comma.
        TimeLevels *time = levels->level(Levels::TimeWeighting(t));
        time->setMin(level(b));
        time->setMax(level(b + 1));
        // The time of a maximum stays meaningful on an overloaded run.
        time->setMaxDateTime(parseDeviceDateTime(f.at(b + 2) + QLatin1Char(',') + f.at(b + 3)));
    }
    return levels;
}

} // namespace

void BemariPlusResults::setFreqWeightedLevels(const QList<FreqWeightedOutputLevels *> &levels)
{
    // Deletes only the held records that are missing from the new list, so passing the same
    // pointers again keeps them alive. Each new record is then parented to this object.
    for (FreqWeightedOutputLevels *held : qAsConst(m_freqWeightedLevels)) {
        if (!levels.contains(held))
            delete held;
    }
    m_freqWeightedLevels = levels;
    for (FreqWeightedOutputLevels *level : levels)
        level->setParent(this);
}

QStringList BemariPlusResults::weightedKeys()
{
    QStringList keys;
    for (int w = 0; w < FrequencyWeightingCount; ++w) {
        for (const WeightedValue &value : weightedValues())
            keys.append(weightedKey(w, value));
    }
    return keys;
}

QString BemariPlusResults::weightedText(const QString &key) const
{
    // Scans at most three filled weightings and their twelve values each, building every key, so a
    // lookup takes up to 36 comparisons. Before page 2 the list is empty and every key gives empty
    // text.
    for (int w = 0; w < m_freqWeightedLevels.size() && w < FrequencyWeightingCount; ++w) {
        for (const WeightedValue &value : weightedValues()) {
            if (weightedKey(w, value) == key)
                return value.text(*m_freqWeightedLevels.at(w));
        }
    }
    return QString();
}

int BemariPlusResults::parsePage1(const QByteArray &text)
{
    const QStringList f = parseIdentityPage(text);
    if (f.isEmpty())
        return -1;
    // A page too short to carry the flag is not overloaded.
    m_overload = f.size() > kOverloadField && f.at(kOverloadField) == QLatin1String("1");
    // The mode is field 15, read only when the page has at least 16 fields; otherwise the previous
    // mode, "AUTO" by default, stays.
    if (f.size() >= kIdentityFieldsWithMode)
        m_mode = f.at(kModeField);
    // A manual run has no fixed sample time.
    if (isManual())
        setSampleTime(QStringLiteral("---"));
    return 0;
}

int BemariPlusResults::parsePage2(const QByteArray &text)
{
    // Lines are split on carriage returns. Only the first three are read, as Z, C and A; any
    // further lines are ignored.
    const QList<QByteArray> lines = text.split('\r');
    if (lines.size() < FrequencyWeightingCount)
        return -1;
    QList<FreqWeightedOutputLevels *> levels;
    for (int w = 0; w < FrequencyWeightingCount; ++w) {
        Levels *line = weightingLine(lineFields(lines.at(w), 2), m_overload);
        // One short line refuses the whole page: the records built so far are deleted and the held
        // levels stay untouched.
        if (!line) {
            qDeleteAll(levels);
            return -1;
        }
        levels.append(line);
    }
    // The held records are replaced only once all three lines have been read.
    setFreqWeightedLevels(levels);
    return 0;
}

int BemariPlusResults::parsePage3(const QByteArray &text)
{
    return parseBandPage(text);
}

int BemariPlusResults::parsePage4(const QByteArray &text)
{
    return parseCheckPage(text);
}

int BemariPlusResults::parsePage5(const QByteArray &text)
{
    // The overload flag comes from page 1, so that page must be parsed first.
    return parseStatisticsPage(text, m_overload);
}

int BemariPlusResults::parsePage(int page, const QByteArray &text)
{
    switch (page) {
    case 1:
        return parsePage1(text);
    case 2:
        return parsePage2(text);
    case 3:
        return parsePage3(text);
    case 4:
        return parsePage4(text);
    case 5:
        return parsePage5(text);
    default:
        // Page numbers outside 1 to 5 are refused with -1, the same value the page parsers return
        // for a bad page.
        return -1;
    }
}

const HeaderPageForm &BemariPlusResults::pageForm(int page) const
{
    using F = HeaderPageForm;
    // Z, C and A: the weighting, two fields nothing reads, Leq, exposure and
    // peak, then the minimum, maximum and the maximum's time of I, F and S.
    static const HeaderPageForm weightings =
        HeaderPageForm(2, {F::Page,  F::Text,  F::Text,  F::Text,  F::Text, F::Value, F::Value,
                           F::Value, F::Value, F::Value, F::Date,  F::Time, F::Value, F::Value,
                           F::Date,  F::Time,  F::Value, F::Value, F::Date, F::Time})
            .listOfLines()
            .leastLines(FrequencyWeightingCount);
    // The form is built once and shared by every page 2 lookup; it asks for at least three lines.
    return page == 2 ? weightings : SoundLevelResults::pageForm(page);
}

QJsonObject BemariPlusResults::toJson()
{
    QJsonObject json = SoundLevelResults::toJson();
    json.insert(QStringLiteral("mode"), m_mode);
    // All 36 keys are always written, with empty text for a weighting not yet filled, so every
    // file carries the full set.
    for (int w = 0; w < FrequencyWeightingCount; ++w) {
        const Levels *levels =
            w < m_freqWeightedLevels.size() ? m_freqWeightedLevels.at(w) : nullptr;
        // Before page 2 there is nothing to write but empty texts.
        for (const WeightedValue &value : weightedValues())
            json.insert(weightedKey(w, value), levels ? value.text(*levels) : QString());
    }
    return json;
}

bool BemariPlusResults::fromJson(const QJsonObject &json)
{
    // The band part alone decides the return value; the mode and the weighting levels are read
    // regardless, and any missing key becomes empty text.
    const bool bandsRead = SoundLevelResults::fromJson(json);
    m_mode = json.value(QStringLiteral("mode")).toString();
    QList<FreqWeightedOutputLevels *> levels;
    for (int w = 0; w < FrequencyWeightingCount; ++w) {
        // Three new records always replace the held ones, even when the band part fails.
        auto *read = new Levels;
        for (const WeightedValue &value : weightedValues())
            value.store(*read, json.value(weightedKey(w, value)).toString());
        levels.append(read);
    }
    setFreqWeightedLevels(levels);
    return bandsRead;
}
