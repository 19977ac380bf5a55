/*
 * Holds one run's header results and moves them between instrument replies, derived dose figures
 * and JSON. Each parse method reads one header page into the three dosimeters in m_dos and the run
 * fields: the dosimeter configuration, page 1, the three dosimeter pages, page 5, the octave bands
 * of page 6 and the calibration of page 7. Page 5 ends by deriving exposure and daily values, and
 * refreshWorkingHours derives the daily ones again for new working hours. toJson and fromJson walk
 * the same key tables, so each field is written and read under one name. The object owns the
 * LeqPerOctave bands in m_leqList.
 */
#include "Dravo2Results.h"

#include "DeviceDateTime.h"
#include "Dravo2Dose.h"
#include "Dravo2HeaderReader.h"
#include "HeaderPageForm.h"
#include "InstrumentFields.h"
#include "TextEncoding.h"
#include "TextLimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

// Stripped from each page-6 line before its fields are read.
const QByteArray kHeaderPrefix = "+VFXPHDR: ";
// The field counts count the page number in field 0. Page 1 and the dosimeter pages may carry one
// further field after these.
const int kConfigFields = 7;
const int kPage1Fields = 9;
const int kPage1FieldsWithOctave = 10;
const int kDosimeterPageFields = 5;
const int kDosimeterPageFieldsWithLabel = 6;
const int kPage5Fields = 12;
const int kBandFields = 6;
const int kPage7Fields = 8;

// The JSON names of the three dosimeters: "dos1actionLevel", "doseDos1".
const char *const kConfigPrefixes[] = {"dos1", "dos2", "dosUSER"};
// resultKey joins a name with these: resultKey(1, "dose") gives "doseDos2".
const char *const kResultSuffixes[] = {"Dos1", "Dos2", "DosUSER"};
// The bands of the hearing-protector data; protectorBandKey(“att”, 3) gives "att1000".
const char *const kProtectorBands[] = {"125", "250", "500", "1000", "2000", "4000", "8000"};
const char *const kDosimeterLabel = QT_TRANSLATE_NOOP("TextLimit", "a dosimeter label");

// The fields of a line of header page `page` (0: of the dosimeters'
// configuration) as the page's form reads them; none when a quote is left
// open.
QList<QByteArray> pageFields(const QByteArray &line, int page)
{
    // Page 0 is the configuration form, and pages 1 to 7 use the header reader's page forms.
    const HeaderPageForm &form =
        page == 0 ? Dravo2HeaderReader::configurationForm() : Dravo2HeaderReader::pageForm(page);
    // An unreadable line yields no fields, which each caller's field-count check then refuses.
    return form.fieldsOf(line).value_or(QList<QByteArray>());
}

// A field as UTF-8 text (ISO 8859-1 where it is no UTF-8), up to its first
// NUL byte, cut to the length of a text (noted as `name`, or as a value).
QString fieldText(const QByteArray &field, const char *name = nullptr)
{
    return TextLimit::fitted(decodeInstrumentText(field, TextEncoding::Utf8), name);
}

QString latin1Text(const QByteArray &field)
{
    return TextLimit::fitted(QString::fromLatin1(field), nullptr);
}

// A level the instrument left empty is kept as "---", never as 0.
QString levelText(const QByteArray &field)
{
    const QString text = fieldText(field);
    return text.isEmpty() ? QStringLiteral("---") : text;
}

QDateTime dateTimeOf(const QString &date, const QString &time)
{
    // Date and time are joined with a comma into a single text for the device date parser.
    return parseDeviceDateTime(date + QLatin1Char(',') + time);
}

bool dosePositive(const QString &dose)
{
    bool ok = false;
    const float d = dose.toFloat(&ok);
    // A dose that is no number, or is 0 or below, counts as not positive.
    return ok && d > 0;
}

QString dateOrEmpty(const QDateTime &dateTime)
{
    // An unset date is written as an empty text, which fromJson skips when reading.
    return dateTime.isValid() ? formatDeviceDateTime(dateTime) : QString();
}

} // namespace

Dravo2Results::Dravo2Results()
{
    // Labels and exchange rates of the three dosimeters until a configuration reply or a dosimeter
    // page replaces them.
    m_dos[Dos1].label = QStringLiteral("NHO-01");
    m_dos[Dos1].exchangeRate = QStringLiteral("3");
    m_dos[Dos2].label = QStringLiteral("NR-15");
    m_dos[Dos2].exchangeRate = QStringLiteral("5");
    m_dos[DosUser].label = QStringLiteral("USER");
    m_dos[DosUser].exchangeRate = QStringLiteral("3");
}

Dravo2Results::~Dravo2Results()
{
    // The bands belong to this object.
    qDeleteAll(m_leqList);
}

const QList<Dravo2Results::TextKey> &Dravo2Results::textKeys()
{
    // Pairs each run text's JSON key with its member; toJson and fromJson both walk this list, so
    // adding an entry here adds the field to both.
    static const QList<TextKey> keys{
        {"label", &Dravo2Results::m_label},       {"sampleTime", &Dravo2Results::m_sampleTime},
        {"l10", &Dravo2Results::m_l10},           {"l50", &Dravo2Results::m_l50},
        {"l90", &Dravo2Results::m_l90},           {"nPk", &Dravo2Results::m_nPk},
        {"duration", &Dravo2Results::m_duration}, {"pauseTime", &Dravo2Results::m_pauseTime},
        {"numFreq", &Dravo2Results::m_numFreq},   {"preCal", &Dravo2Results::m_preCal},
        {"posCal", &Dravo2Results::m_posCal},
    };
    return keys;
}

const QList<Dravo2Results::DosimeterKey> &Dravo2Results::configKeys()
{
    static const QList<DosimeterKey> keys{
        {"actionLevel", &Dosimeter::actionLevel},
        {"criterionLevel", &Dosimeter::criterionLevel},
        {"exchangeRate", &Dosimeter::exchangeRate},
        {"timeWeighting", &Dosimeter::timeWeighting},
        {"freqWeighting", &Dosimeter::freqWeighting},
    };
    return keys;
}

const QList<Dravo2Results::DosimeterKey> &Dravo2Results::resultKeys()
{
    static const QList<DosimeterKey> keys{
        {"dose", &Dosimeter::dose},           {"ne", &Dosimeter::ne},   {"nen", &Dosimeter::nen},
        {"dailyDose", &Dosimeter::dailyDose}, {"twa", &Dosimeter::twa}, {"lavg", &Dosimeter::lavg},
        {"label", &Dosimeter::label},
    };
    return keys;
}

QString Dravo2Results::configKey(int dosimeter, const char *name)
{
    // For example, configKey(2, "actionLevel") gives "dosUSERactionLevel".
    return QLatin1String(kConfigPrefixes[dosimeter]) + QLatin1String(name);
}

QString Dravo2Results::resultKey(int dosimeter, const char *name)
{
    return QLatin1String(name) + QLatin1String(kResultSuffixes[dosimeter]);
}

QString Dravo2Results::durationStr() const
{
    return durationOrAbsent(m_duration);
}

void Dravo2Results::setLeqList(const QList<LeqPerOctave *> &bands)
{
    // Handing back the same list must delete nothing, since every band in it stays in use.
    if (m_leqList == bands)
        return;
    // Only bands absent from the new list are deleted, so bands kept across the swap survive; the
    // new list's bands then belong to this object.
    for (LeqPerOctave *band : qAsConst(m_leqList)) {
        if (!bands.contains(band))
            delete band;
    }
    m_leqList = bands;
}

int Dravo2Results::parseDosimeterConfig(QByteArray reply)
{
    // The reply holds one line per dosimeter, separated by carriage returns.
    const QList<QByteArray> lines = reply.split('\r');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = pageFields(line, 0);
        bool ok = false;
        const int number = fields.value(0).toInt(&ok);
        // A line whose number is not 1 to 3, or that has fewer than seven fields, fails the whole
        // reply, but dosimeters filled from earlier lines keep their new values. Line n fills
        // m_dos[n - 1].
        if (!ok || number < 1 || number > DosimeterCount || fields.size() < kConfigFields)
            return -1;
        Dosimeter &dosimeter = m_dos[number - 1];
        dosimeter.label = fieldText(fields.at(1), kDosimeterLabel);
        dosimeter.actionLevel = fieldText(fields.at(2));
        dosimeter.criterionLevel = fieldText(fields.at(3));
        dosimeter.exchangeRate = fieldText(fields.at(4));
        dosimeter.timeWeighting = fieldText(fields.at(5));
        dosimeter.freqWeighting = fieldText(fields.at(6));
    }
    return 0;
}

int Dravo2Results::parseHeader1(QByteArray reply)
{
    // The run label is user text, kept by the instrument in Latin-1.
    QStringList fields;
    // Every field of page 1 is read as Latin-1, not just the label.
    for (const QByteArray &field : pageFields(reply, 1))
        fields.append(QString::fromLatin1(field));
    if (fields.size() < kPage1Fields || fields.at(0) != QLatin1String("1"))
        return -1;
    // The label is cut under its own name, so a notice can say which text was shortened; then the
    // whole list is fitted.
    fields[2] = TextLimit::fitted(fields.at(2), QT_TRANSLATE_NOOP("TextLimit", "the label"));
    fields = TextLimit::fitted(fields);
    m_label = fields.at(2);
    m_sampleTime = fields.at(3);
    // Page 1 carries the configuration of the USER dosimeter.
    Dosimeter &user = m_dos[DosUser];
    user.actionLevel = fields.at(4);
    user.criterionLevel = fields.at(5);
    user.exchangeRate = fields.at(6);
    user.timeWeighting = fields.at(7);
    user.freqWeighting = fields.at(8);
    // Without a tenth field, m_octaveAnalysis keeps its former value.
    if (fields.size() >= kPage1FieldsWithOctave)
        m_octaveAnalysis = fields.at(9);
    return 0;
}

int Dravo2Results::parseDosimeterPage(QByteArray reply, DosimeterIndex index)
{
    // Pages 2, 3 and 4 belong to the dosimeters at indexes 0, 1 and 2.
    const QList<QByteArray> fields = pageFields(reply, 2 + index);
    // Only five or six fields are accepted. Fields 0 and 1 are not read here.
    if (fields.size() != kDosimeterPageFields && fields.size() != kDosimeterPageFieldsWithLabel)
        return -1;
    Dosimeter &dosimeter = m_dos[index];
    dosimeter.dose = fieldText(fields.at(2));
    // TWA and Lavg read "---" when empty; an empty dose stays empty, so dosePositive later treats
    // it as no dose.
    dosimeter.twa = levelText(fields.at(3));
    dosimeter.lavg = levelText(fields.at(4));
    if (fields.size() == kDosimeterPageFieldsWithLabel)
        dosimeter.label = fieldText(fields.at(5), kDosimeterLabel);
    return 0;
}

int Dravo2Results::parseHeader2(QByteArray reply)
{
    return parseDosimeterPage(reply, Dos1);
}

int Dravo2Results::parseHeader3(QByteArray reply)
{
    return parseDosimeterPage(reply, Dos2);
}

int Dravo2Results::parseHeader4(QByteArray reply)
{
    return parseDosimeterPage(reply, DosUser);
}

int Dravo2Results::parseHeader5(QByteArray reply)
{
    const QList<QByteArray> fields = pageFields(reply, 5);
    // Field 1 is not read.
    if (fields.size() < kPage5Fields || fields.at(0) != "5")
        return -1;
    m_l10 = levelText(fields.at(2));
    m_l50 = levelText(fields.at(3));
    m_l90 = levelText(fields.at(4));
    m_nPk = fieldText(fields.at(5));
    m_duration = fieldText(fields.at(6));
    // Empty date fields leave the former start and stop times in place.
    if (!fields.at(7).isEmpty())
        m_startTime = dateTimeOf(fieldText(fields.at(7)), fieldText(fields.at(8)));
    if (!fields.at(9).isEmpty())
        m_stopTime = dateTimeOf(fieldText(fields.at(9)), fieldText(fields.at(10)));
    // The pause time is kept as a duration text.
    if (!fields.at(11).isEmpty())
        m_pauseTime = durationToString(fieldText(fields.at(11)));
    // Derivation reads every dosimeter's dose, criterion level and exchange rate, so the
    // configuration and dosimeter pages must be parsed before this page.
    deriveDoseValues();
    return 0;
}

int Dravo2Results::parseHeader6(QByteArray reply)
{
    // The old bands are deleted first, so a page that fails leaves no bands from the last run.
    setLeqList({});
    QList<LeqPerOctave *> bands;
    const QList<QByteArray> lines = reply.split('\r');
    for (const QByteArray &line : lines) {
        // Band texts keep their double quotes, as the instrument sent them.
        const QList<QByteArray> fields =
            InstrumentFields::read(InstrumentFields::bare(line, kHeaderPrefix), {},
                                   InstrumentFields::Quotes::Kept)
                .value_or(QList<QByteArray>());
        // Any line that is no band line is skipped; a band cut short is
        // missed by the count below.
        if (fields.size() < kBandFields || fields.at(0) != "6")
            continue;
        // More bands than any analysis holds: the page is refused below.
        if (bands.size() > LeqPerOctave::MaxBands)
            break;
        // Each band line repeats the count; the last line read sets it.
        m_numFreq = fieldText(fields.at(2));
        auto *band = new LeqPerOctave;
        band->setFreqIdx(latin1Text(fields.at(3)));
        band->setFrequency(latin1Text(fields.at(4)));
        band->setLeq(latin1Text(fields.at(5)));
        bands.append(band);
    }
    // Bands read so far are stored even when the checks below refuse the page.
    setLeqList(bands);
    // A bad line is skipped, but a page of which no band line could be read
    // at all is unreadable, and one of more bands than any analysis holds.
    if ((bands.isEmpty() && !isEmptyHeaderPage(reply, 6)) || bands.size() > LeqPerOctave::MaxBands)
        return -1;
    bool ok = false;
    const int announced = m_numFreq.toInt(&ok);
    // The announced count must match the bands read: "7" with 7 bands passes and "10" with 9
    // fails. An empty count reads as 0 and so passes only with no bands.
    return (ok || m_numFreq.isEmpty()) && announced == m_leqList.size() ? 0 : -1;
}

int Dravo2Results::parseHeader7(QByteArray reply)
{
    const QList<QByteArray> fields = pageFields(reply, 7);
    if (fields.size() < kPage7Fields || fields.at(0) != "7")
        return -1;
    m_preCal = levelText(fields.at(2));
    m_posCal = levelText(fields.at(3));
    // A calibration date is read only when its level was sent; otherwise the former date stays.
    if (!fields.at(2).isEmpty())
        m_preCalDate = dateTimeOf(fieldText(fields.at(4)), fieldText(fields.at(5)));
    if (!fields.at(3).isEmpty())
        m_posCalDate = dateTimeOf(fieldText(fields.at(6)), fieldText(fields.at(7)));
    return 0;
}

void Dravo2Results::deriveDoseValues()
{
    // A duration that is no number counts as 0 seconds.
    const int runSeconds = m_duration.toInt();
    for (Dosimeter &dosimeter : m_dos)
        dosimeter.ne = Dravo2Dose::exposureLevel(dosimeter.dose, dosimeter.criterionLevel,
                                                 dosimeter.exchangeRate, runSeconds);
    // The daily values are derived from the stored working hours, since no new hours come with the
    // instrument pages.
    refreshDailyValues(Dravo2Dose::workingSeconds(m_workingHours));
}

void Dravo2Results::refreshDailyValues(int workSeconds)
{
    const int runSeconds = m_duration.toInt();
    for (Dosimeter &dosimeter : m_dos) {
        dosimeter.dailyDose = Dravo2Dose::dailyDose(dosimeter.dose, workSeconds, runSeconds);
        // The exposure level does not depend on the working hours; the
        // normalised level is rebuilt from it as stored.
        dosimeter.nen =
            dosePositive(dosimeter.dose)
                ? Dravo2Dose::normalisedLevel(dosimeter.ne, dosimeter.exchangeRate, workSeconds)
                : Dravo2Dose::absent();
    }
}

int Dravo2Results::refreshWorkingHours(QString json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Text that is no JSON object changes nothing.
    if (!document.isObject())
        return -1;
    const QString hours = document.object().value(QStringLiteral("workingHours")).toString();
    const int workSeconds = Dravo2Dose::workingSeconds(hours);
    // Hours that workingSeconds refuses change nothing; the hours are stored only after this
    // check.
    if (workSeconds < 0)
        return -1;
    m_workingHours = hours;
    refreshDailyValues(workSeconds);
    return 0;
}

int Dravo2Results::refreshGeneralData(QJsonObject data)
{
    const QJsonValue type = data.value(QStringLiteral("datatype"));
    // Data of any other datatype is left unapplied.
    if (!type.isUndefined() && !type.isNull() && type.toString() == QLatin1String("hearingprotect"))
        applyHearingProtector(data);
    // Returns the number of keys in the data, whether or not it was applied.
    return data.size();
}

QString Dravo2Results::protectorBandKey(const char *row, int band)
{
    return QLatin1String(row) + QLatin1String(kProtectorBands[band]);
}

void Dravo2Results::applyHearingProtector(const QJsonObject &data)
{
    auto text = [&data](const char *key) { return data.value(QLatin1String(key)).toString(); };
    // The set records which figures came as JSON numbers, so that a missing figure, read as 0, can
    // be told apart from a real 0.
    m_protectorNumbers.clear();
    auto number = [this, &data](const QString &key) {
        const QJsonValue value = data.value(key);
        if (value.isDouble())
            m_protectorNumbers.insert(key);
        return value.toDouble();
    };
    // The protector counts as present even when every field is missing; missing texts read as
    // empty and a missing stdNumber reads as 0.
    m_hasHearingProtector = true;
    m_hearProtectMfc = text("hearProtectMfc");
    m_hearProtectModel = text("hearProtectModel");
    m_hearProtectCANumber = text("hearProtectCANumber");
    m_hearingProtectorType = text("hearingProtectorType");
    m_stdApplied = text("stdApplied");
    m_stdNumber = data.value(QStringLiteral("stdNumber")).toInt();
    m_NPS = number(QStringLiteral("NPS"));
    m_NPSp = number(QStringLiteral("NPSp"));
    for (int band = 0; band < ProtectorBands; ++band) {
        m_nps[band] = number(protectorBandKey("nps", band));
        m_npsp[band] = number(protectorBandKey("npsp", band));
        m_att[band] = number(protectorBandKey("att", band));
        m_desv[band] = number(protectorBandKey("desv", band));
    }
}

QJsonObject Dravo2Results::toJson()
{
    QJsonObject json;
    for (const TextKey &field : textKeys())
        json.insert(QLatin1String(field.key), this->*field.member);
    json.insert(QStringLiteral("octaveAnalysis"), m_octaveAnalysis);
    json.insert(QStringLiteral("workingHours"), m_workingHours);
    // For example, dosimeter 1 is written as "dos2criterionLevel" and "twaDos2".
    for (int i = 0; i < DosimeterCount; ++i) {
        for (const DosimeterKey &field : configKeys())
            json.insert(configKey(i, field.name), m_dos[i].*field.member);
        for (const DosimeterKey &field : resultKeys())
            json.insert(resultKey(i, field.name), m_dos[i].*field.member);
    }
    json.insert(QStringLiteral("durationStr"), durationStr());
    json.insert(QStringLiteral("startTime"), formatDeviceDateTime(m_startTime));
    json.insert(QStringLiteral("stopTime"), formatDeviceDateTime(m_stopTime));
    json.insert(QStringLiteral("preCalDate"), dateOrEmpty(m_preCalDate));
    json.insert(QStringLiteral("posCalDate"), dateOrEmpty(m_posCalDate));
    QJsonArray bands;
    for (const LeqPerOctave *band : qAsConst(m_leqList))
        bands.append(band->toJson());
    json.insert(QStringLiteral("leqList"), bands);
    writeCommonJson(json);
    return json;
}

bool Dravo2Results::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    // present overwrites only when the key exists, so a missing key keeps the value parsed earlier
    // or set by the constructor.
    auto present = [&json](const QString &key, QString &target) {
        if (json.contains(key))
            target = json.value(key).toString();
    };
    for (const TextKey &field : textKeys())
        this->*field.member = json.value(QLatin1String(field.key)).toString();
    // Files may carry the run's configuration under the plain names; it is
    // the USER dosimeter's.
    for (const DosimeterKey &field : configKeys())
        present(QLatin1String(field.name), m_dos[DosUser].*field.member);
    for (int i = 0; i < DosimeterCount; ++i) {
        for (const DosimeterKey &field : resultKeys()) {
            QString &target = m_dos[i].*field.member;
            // A label keeps its former value when absent; every other result is overwritten and
            // becomes empty when missing.
            if (field.member == &Dosimeter::label)
                present(resultKey(i, field.name), target);
            else
                target = json.value(resultKey(i, field.name)).toString();
        }
        for (const DosimeterKey &field : configKeys())
            present(configKey(i, field.name), m_dos[i].*field.member);
    }
    present(QStringLiteral("octaveAnalysis"), m_octaveAnalysis);
    m_startTime = parseDeviceDateTime(json.value(QStringLiteral("startTime")).toString());
    m_stopTime = parseDeviceDateTime(json.value(QStringLiteral("stopTime")).toString());
    const QString preCalDate = json.value(QStringLiteral("preCalDate")).toString();
    // An empty date leaves the former date in place.
    if (!preCalDate.isEmpty())
        m_preCalDate = parseDeviceDateTime(preCalDate);
    const QString posCalDate = json.value(QStringLiteral("posCalDate")).toString();
    if (!posCalDate.isEmpty())
        m_posCalDate = parseDeviceDateTime(posCalDate);
    // The saved doses were derived for the saved working hours: keep both.
    const QString hours = json.value(QStringLiteral("workingHours")).toString();
    // Hours that workingSeconds does not count above 0 leave the former hours in place; the loaded
    // doses are not derived again here.
    if (Dravo2Dose::workingSeconds(hours) > 0)
        m_workingHours = hours;
    QList<LeqPerOctave *> bands;
    // The bands read replace the old list even when reading them fails, and that outcome is what
    // the method returns.
    const bool bandsRead = LeqPerOctave::fromJsonList(json.value(QStringLiteral("leqList")), bands);
    setLeqList(bands);
    return bandsRead;
}
