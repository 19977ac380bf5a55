/*
 * Holds the header of one "KESTRUM 2" run and turns it into a "results" JSON object and back. Each
 * parseHeaderN splits its page's reply by the form pageForm(N) returns. It writes into the run
 * header or the eight temperature and WBGT members only after the split succeeded, so a failed
 * page changes nothing. toJson writes the eight values, the header and the common fields into one
 * flat object. fromJson reads the same keys back, so a key renamed in one must be renamed in the
 * other.
 */
#include "Kestrum2Results.h"

#include "HeaderPageForm.h"
#include "KestrumFields.h"
#include "MeasuredValue.h"

#include <limits>

namespace {

// The field count each page's reply must reach. It is one more than the highest index its parser
// reads (5, 7 and 7), and it matches the length of that page's form.
constexpr int kPage1Fields = 6;
constexpr int kPage2Fields = 8;
constexpr int kPage3Fields = 8;

} // namespace

Kestrum2Results::Kestrum2Results(QObject *parent)
    : Results(parent)
{
    // NaN marks a value not yet read. A run whose pages 2 and 3 both fail keeps NaN in all eight
    // members.
    const double none = std::numeric_limits<double>::quiet_NaN();
    m_dryTMax = m_dryTMin = m_wetTMax = m_wetTMin = m_globeTMax = m_globeTMin = none;
    m_ibutgiMed = m_ibutgeMed = none;
}

const HeaderPageForm &Kestrum2Results::pageForm(int page)
{
    using F = HeaderPageForm;
    // Built once, on the first call; entry 0 is page 1. Every form begins with Page and Text,
    // which the parsers skip, so their data starts at index 2.
    static const HeaderPageForm forms[] = {
        // The sample time, pause and duration in seconds, and the unit.
        HeaderPageForm(1, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Text}),
        // The two WBGT means, the start and the stop.
        HeaderPageForm(2,
                       {F::Page, F::Text, F::Value, F::Value, F::Date, F::Time, F::Date, F::Time}),
        // The maximum and minimum of the wet, dry and globe temperatures.
        HeaderPageForm(3, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(6, F::Value)),
    };
    // An out-of-range page is clamped: 0 or less gives page 1's form, and 4 or more gives page
    // 3's.
    return forms[qBound(1, page, 3) - 1];
}

int Kestrum2Results::parseHeader1(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(1), kPage1Fields);
    if (fields.isEmpty())
        return -1;
    // Index 2 is the sample time in seconds, 3 the pause, 4 the duration and 5 the unit.
    m_header.sampleTime = KestrumFields::seconds(fields.at(2));
    m_header.pauseTime = KestrumFields::duration(fields.at(3));
    m_header.duration = KestrumFields::duration(fields.at(4));
    m_header.unity = KestrumFields::unity(fields.at(5));
    return 0;
}

int Kestrum2Results::parseHeader2(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(2), kPage2Fields);
    if (fields.isEmpty())
        return -1;
    // Indices 2 and 3 hold the indoor mean, then the outdoor one. The start date and time (4, 5)
    // and the stop date and time (6, 7) are each joined into one date-time.
    m_ibutgiMed = KestrumFields::number(fields.at(2));
    m_ibutgeMed = KestrumFields::number(fields.at(3));
    m_header.startTime = KestrumFields::dateTime(fields.at(4), fields.at(5));
    m_header.stopTime = KestrumFields::dateTime(fields.at(6), fields.at(7));
    return 0;
}

int Kestrum2Results::parseHeader3(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(3), kPage3Fields);
    if (fields.isEmpty())
        return -1;
    // The page lists wet, dry and globe, each maximum before its minimum, which is not the order
    // toJson writes them in.
    m_wetTMax = KestrumFields::number(fields.at(2));
    m_wetTMin = KestrumFields::number(fields.at(3));
    m_dryTMax = KestrumFields::number(fields.at(4));
    m_dryTMin = KestrumFields::number(fields.at(5));
    m_globeTMax = KestrumFields::number(fields.at(6));
    m_globeTMin = KestrumFields::number(fields.at(7));
    return 0;
}

QJsonObject Kestrum2Results::toJson()
{
    QJsonObject json{
        {QStringLiteral("dryTMax"), MeasuredValue::toJson(m_dryTMax)},
        {QStringLiteral("dryTMin"), MeasuredValue::toJson(m_dryTMin)},
        {QStringLiteral("wetTMax"), MeasuredValue::toJson(m_wetTMax)},
        {QStringLiteral("wetTMin"), MeasuredValue::toJson(m_wetTMin)},
        {QStringLiteral("globeTMax"), MeasuredValue::toJson(m_globeTMax)},
        {QStringLiteral("globeTMin"), MeasuredValue::toJson(m_globeTMin)},
        {QStringLiteral("IBUTGiMed"), MeasuredValue::toJson(m_ibutgiMed)},
        {QStringLiteral("IBUTGeMed"), MeasuredValue::toJson(m_ibutgeMed)},
    };
    // The header's fields and the common fields join the same object as the eight values, so
    // fromJson reads everything from one level.
    m_header.writeJson(json);
    writeCommonJson(json);
    return json;
}

void Kestrum2Results::fromJson(const QJsonObject &json)
{
    // Each key read here is one that toJson writes, so an object from toJson comes back into the
    // same members.
    readCommonJson(json);
    m_dryTMax = MeasuredValue::fromJson(json.value(QStringLiteral("dryTMax")));
    m_dryTMin = MeasuredValue::fromJson(json.value(QStringLiteral("dryTMin")));
    m_wetTMax = MeasuredValue::fromJson(json.value(QStringLiteral("wetTMax")));
    m_wetTMin = MeasuredValue::fromJson(json.value(QStringLiteral("wetTMin")));
    m_globeTMax = MeasuredValue::fromJson(json.value(QStringLiteral("globeTMax")));
    m_globeTMin = MeasuredValue::fromJson(json.value(QStringLiteral("globeTMin")));
    m_ibutgiMed = MeasuredValue::fromJson(json.value(QStringLiteral("IBUTGiMed")));
    m_ibutgeMed = MeasuredValue::fromJson(json.value(QStringLiteral("IBUTGeMed")));
    m_header.readJson(json);
}
