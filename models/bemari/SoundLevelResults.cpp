/*
 * Reads the five header pages a sound level meter sends into text fields of SoundLevelResults, and
 * writes those fields to and reads them from a JSON object. pageForm describes each page's field
 * layout. pageFields and lineFields decode fields through it. The protected page parsers store the
 * decoded fields into the members; parsePage itself is left to subclasses. JSON keys are walked
 * through the tables kTextKeys and kDateKeys, so toJson and fromJson cover the same members in the
 * same order. The bands are owned through setLeqList, which deletes bands that are dropped.
 */
#include "SoundLevelResults.h"

#include "DeviceDateTime.h"
#include "HeaderPageForm.h"
#include "InstrumentFields.h"
#include "TextEncoding.h"
#include "TextLimit.h"

#include <QJsonArray>

namespace {

// Stripped from each band line before its fields are read; the single-line pages go through
// pageFields and their forms instead.
const QByteArray kPagePrefix = "+VFXPHDR: ";
// The least field count of pages 1, 3, 4 and 5; each equals the number of fields in that page's
// form in pageForm.
const int kIdentityFields = 13;
const int kBandFields = 6;
const int kCheckFields = 8;
const int kStatisticsFields = 7;

using TextMember = QString (SoundLevelResults::*)() const;
using TextSetter = void (SoundLevelResults::*)(const QString &);
using DateMember = QDateTime (SoundLevelResults::*)() const;
using DateSetter = void (SoundLevelResults::*)(const QDateTime &);

// Pairs a JSON key with a getter and a setter, so one loop writes and one loop reads every text
// member.
struct TextKey
{
    const char *key;
    TextMember get;
    TextSetter set;
};

// Same pairing for the date members; dates are written and read as device date texts.
struct DateKey
{
    const char *key;
    DateMember get;
    DateSetter set;
    // A check date the instrument did not give is written as "" and read back
    // only when a text is there.
    bool optional;
};

// The texts stored under their own keys, in the order a file is read.
const TextKey kTextKeys[] = {
    {"label", &SoundLevelResults::label, &SoundLevelResults::setLabel},
    {"duration", &SoundLevelResults::duration, &SoundLevelResults::setDuration},
    {"pauseTime", &SoundLevelResults::pauseTime, &SoundLevelResults::setPauseTime},
    {"sampleTime", &SoundLevelResults::sampleTime, &SoundLevelResults::setSampleTime},
    {"timeWeighting", &SoundLevelResults::timeWeighting, &SoundLevelResults::setTimeWeighting},
    {"freqWeighting", &SoundLevelResults::freqWeighting, &SoundLevelResults::setFreqWeighting},
    {"octaveAnalysis", &SoundLevelResults::octaveAnalysis, &SoundLevelResults::setOctaveAnalysis},
    {"lEq", &SoundLevelResults::lEq, &SoundLevelResults::setLEq},
    {"lMax", &SoundLevelResults::lMax, &SoundLevelResults::setLMax},
    {"lMin", &SoundLevelResults::lMin, &SoundLevelResults::setLMin},
    {"lFMax", &SoundLevelResults::lFMax, &SoundLevelResults::setLFMax},
    {"l05", &SoundLevelResults::l05, &SoundLevelResults::setL05},
    {"l10", &SoundLevelResults::l10, &SoundLevelResults::setL10},
    {"l50", &SoundLevelResults::l50, &SoundLevelResults::setL50},
    {"l90", &SoundLevelResults::l90, &SoundLevelResults::setL90},
    {"l95", &SoundLevelResults::l95, &SoundLevelResults::setL95},
    {"numFreq", &SoundLevelResults::numFreq, &SoundLevelResults::setNumFreq},
    {"preChk", &SoundLevelResults::preChk, &SoundLevelResults::setPreChk},
    {"posChk", &SoundLevelResults::posChk, &SoundLevelResults::setPosChk},
};

// Written whether they are valid or not, and read back as they stand.
const DateKey kDateKeys[] = {
    {"startTime", &SoundLevelResults::startTime, &SoundLevelResults::setStartTime, false},
    {"stopTime", &SoundLevelResults::stopTime, &SoundLevelResults::setStopTime, false},
    {"lMaxDateTime", &SoundLevelResults::lMaxDateTime, &SoundLevelResults::setLMaxDateTime, false},
    {"preChkDate", &SoundLevelResults::preChkDate, &SoundLevelResults::setPreChkDate, true},
    {"posChkDate", &SoundLevelResults::posChkDate, &SoundLevelResults::setPosChkDate, true},
};

// Kept out of kTextKeys because a missing SEL or lPeak must read back as "---", not as an empty
// text.
const QString kSelKey = QStringLiteral("SEL");
const QString kPeakKey = QStringLiteral("lPeak");

QDateTime dateTimeOf(const QString &date, const QString &time)
{
    // Joins the two fields with a comma into the one text parseDeviceDateTime reads, e.g. "D" and
    // "T" give "D,T".
    return parseDeviceDateTime(date + QLatin1Char(',') + time);
}

} // namespace

SoundLevelResults::~SoundLevelResults()
{
    // The results own their bands, so destroying them frees each LeqPerOctave.
    qDeleteAll(m_leqList);
}

QString SoundLevelResults::durationStr() const
{
    return durationToString(m_duration);
}

void SoundLevelResults::setLeqList(const QList<LeqPerOctave *> &bands)
{
    // Returning early when the list is unchanged keeps the loop below from running on the same
    // bands.
    if (m_leqList == bands)
        return;
    // Deletes only the held bands missing from the new list, so a band kept in both survives. An
    // empty list deletes them all.
    for (LeqPerOctave *band : qAsConst(m_leqList)) {
        if (!bands.contains(band))
            delete band;
    }
    m_leqList = bands;
}

QString SoundLevelResults::levelOrAbsent(const QString &field)
{
    // An empty field becomes "---"; any other text, "OL" included, is kept as sent.
    return field.isEmpty() ? QStringLiteral("---") : field;
}

QStringList SoundLevelResults::pageFields(const QByteArray &text, int page, int minimum,
                                          const char *label) const
{
    QStringList fields;
    // A form that cannot read the text gives no fields, and the size check below then refuses the
    // page.
    for (const QByteArray &field : pageForm(page).fieldsOf(text).value_or(QList<QByteArray>()))
        fields.append(decodeInstrumentText(field, TextEncoding::Utf8));
    // The first field must be the page number as text, e.g. "4" for page 4; otherwise the page
    // belongs to another request.
    if (fields.size() < minimum || fields.at(0) != QString::number(page))
        return {};
    // Field 2 is cut under its own name so that TextLimit can report which text was shortened.
    if (label && fields.size() > 2)
        fields[2] = TextLimit::fitted(fields.at(2), label);
    return TextLimit::fitted(fields);
}

QStringList SoundLevelResults::lineFields(const QByteArray &line, int page) const
{
    QStringList fields;
    // No minimum or page check here; the caller judges one line of a multi-line page.
    for (const QByteArray &field : pageForm(page).fieldsOf(line).value_or(QList<QByteArray>()))
        fields.append(TextLimit::fitted(decodeInstrumentText(field, TextEncoding::Utf8)));
    return fields;
}

QStringList SoundLevelResults::parseIdentityPage(const QByteArray &text)
{
    const QStringList f =
        pageFields(text, 1, kIdentityFields, QT_TRANSLATE_NOOP("TextLimit", "the label"));
    if (f.isEmpty())
        return f;
    m_label = f.at(2);
    // The duration stays as whole seconds, while the pause below is stored already converted by
    // durationToString.
    m_duration = f.at(3);
    // A time the instrument did not give leaves the one held.
    if (!f.at(4).isEmpty() && !f.at(5).isEmpty())
        m_startTime = dateTimeOf(f.at(4), f.at(5));
    if (!f.at(6).isEmpty() && !f.at(7).isEmpty())
        m_stopTime = dateTimeOf(f.at(6), f.at(7));
    // An empty pause field leaves the held pause time.
    if (!f.at(8).isEmpty())
        m_pauseTime = durationToString(f.at(8));
    m_sampleTime = f.at(9);
    m_timeWeighting = f.at(10);
    m_freqWeighting = f.at(11);
    m_octaveAnalysis = f.at(12);
    return f;
}

int SoundLevelResults::parseBandPage(const QByteArray &text)
{
    // The held bands are deleted first, so an earlier page's bands never mix with this page's.
    setLeqList({});
    QList<LeqPerOctave *> bands;
    // Band lines are separated by carriage returns; a line that is not a band line ends the loop.
    const QList<QByteArray> lines = text.split('\r');
    for (const QByteArray &raw : lines) {
        // Band texts keep their double quotes, as the instrument sent them.
        QStringList f;
        const std::optional<QList<QByteArray>> fields = InstrumentFields::read(
            InstrumentFields::bare(raw, kPagePrefix), {}, InstrumentFields::Quotes::Kept);
        for (const QByteArray &field : fields.value_or(QList<QByteArray>()))
            f.append(TextLimit::fitted(decodeInstrumentText(field, TextEncoding::Utf8)));
        // The bands end at the first line that is not one.
        if (f.size() < kBandFields || f.at(0) != QLatin1String("3"))
            break;
        // More bands than any analysis holds: the page is refused below.
        if (bands.size() > LeqPerOctave::MaxBands)
            break;
        // Every band line repeats the count, and the last line read sets it.
        m_numFreq = f.at(2);
        auto *band = new LeqPerOctave;
        band->setFreqIdx(f.at(3));
        band->setFrequency(f.at(4));
        band->setLeq(f.at(5));
        bands.append(band);
    }
    // The bands read are stored even when the page is refused below.
    setLeqList(bands);
    // A page of which not one band line could be read is unreadable, and
    // one of more bands than any analysis holds.
    if ((bands.isEmpty() && !isEmptyHeaderPage(text, 3)) || bands.size() > LeqPerOctave::MaxBands)
        return -1;
    // Taken only when the band count equals the announced count. Example: "10" with 10 bands gives
    // 0, and "10" with 9 bands gives -1. An empty page that passes isEmptyHeaderPage is taken only
    // when the held count reads as 0; a count that is not a number also reads as 0.
    return m_numFreq.toInt() == bands.size() ? 0 : -1;
}

int SoundLevelResults::parseCheckPage(const QByteArray &text)
{
    const QStringList f = pageFields(text, 4, kCheckFields);
    if (f.isEmpty())
        return -1;
    // An empty check level becomes "---" and leaves its date as held; only a level that was given
    // reads its date from fields 4 and 5, or 6 and 7 for the later check.
    m_preChk = levelOrAbsent(f.at(2));
    if (!f.at(2).isEmpty())
        m_preChkDate = dateTimeOf(f.at(4), f.at(5));
    m_posChk = levelOrAbsent(f.at(3));
    if (!f.at(3).isEmpty())
        m_posChkDate = dateTimeOf(f.at(6), f.at(7));
    return 0;
}

int SoundLevelResults::parseStatisticsPage(const QByteArray &text, bool overloaded)
{
    // The page must still pass its field checks even when the run is overloaded.
    const QStringList f = pageFields(text, 5, kStatisticsFields);
    if (f.isEmpty())
        return -1;
    QString *const levels[] = {&m_l05, &m_l10, &m_l50, &m_l90, &m_l95};
    // Fields 2 to 6 hold L05, L10, L50, L90 and L95, in the order of `levels`.
    for (int i = 0; i < 5; ++i)
        *levels[i] = overloaded ? QStringLiteral("OL") : levelOrAbsent(f.at(2 + i));
    return 0;
}

const HeaderPageForm &SoundLevelResults::pageForm(int page) const
{
    using F = HeaderPageForm;
    // Built once on first use and shared by every instance.
    static const HeaderPageForm forms[] = {
        // The label, duration, start, stop and pause, then the sample time
        // and the three settings as the instrument names them.
        HeaderPageForm(1, {F::Page, F::Text, F::Text, F::Value, F::Date, F::Time, F::Date, F::Time,
                           F::Value, F::Text, F::Text, F::Text, F::Text}),
        // Leq, the maximum, minimum and F maximum, the maximum's time, SEL
        // and the peak of newer firmware.
        HeaderPageForm(2, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Value, F::Date,
                           F::Time, F::Value, F::Value})
            .leastFields(8),
        // A line per band: the count, its index, frequency and level.
        HeaderPageForm(3, {F::Page, F::Text, F::Whole, F::Value, F::Value, F::Value})
            .listOfLines(2)
            .passingOverOtherLines(),
        // The field checks before and after the run, and their times.
        HeaderPageForm(4,
                       {F::Page, F::Text, F::Value, F::Value, F::Date, F::Time, F::Date, F::Time}),
        // L05, L10, L50, L90, L95.
        HeaderPageForm(5, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Value, F::Value}),
    };
    // The page is clamped to 1..5, so page 0 gets form 1 and page 9 gets form 5.
    return forms[qBound(1, page, 5) - 1];
}

QJsonObject SoundLevelResults::toJson()
{
    QJsonObject json;
    // Each getter is called through its member pointer on this object.
    for (const TextKey &text : kTextKeys)
        json.insert(QLatin1String(text.key), (this->*text.get)());
    json.insert(kSelKey, m_sel);
    json.insert(kPeakKey, m_lPeak);
    // Written for readers of the file; fromJson does not read it back, because it is derived from
    // duration.
    json.insert(QStringLiteral("durationStr"), durationStr());
    for (const DateKey &date : kDateKeys)
        json.insert(QLatin1String(date.key), formatDeviceDateTime((this->*date.get)()));
    QJsonArray bands;
    for (const LeqPerOctave *band : qAsConst(m_leqList))
        bands.append(band->toJson());
    json.insert(QStringLiteral("leqList"), bands);
    writeCommonJson(json);
    return json;
}

bool SoundLevelResults::fromJson(const QJsonObject &json)
{
    // The base class's fields are read before this class's own.
    readCommonJson(json);
    for (const TextKey &text : kTextKeys)
        (this->*text.set)(json.value(QLatin1String(text.key)).toString());
    m_sel = json.contains(kSelKey) ? json.value(kSelKey).toString() : QStringLiteral("---");
    m_lPeak = json.contains(kPeakKey) ? json.value(kPeakKey).toString() : QStringLiteral("---");
    for (const DateKey &date : kDateKeys) {
        const QString stored = json.value(QLatin1String(date.key)).toString();
        // A non-optional date is always set, so a missing one becomes whatever parseDeviceDateTime
        // gives for "". An empty optional date leaves the held one.
        if (!date.optional || !stored.isEmpty())
            (this->*date.set)(parseDeviceDateTime(stored));
    }
    QList<LeqPerOctave *> bands;
    const bool bandsRead = LeqPerOctave::fromJsonList(json.value(QStringLiteral("leqList")), bands);
    // The bands read replace the held ones even when the list is refused; only the return value
    // tells the caller to reject the file.
    setLeqList(bands);
    return bandsRead;
}
