#include "Kestrum4Results.h"

#include "HeaderPageForm.h"
#include "KestrumFields.h"

#include <QJsonArray>

namespace {

constexpr int kPage1Fields = 11;
constexpr int kPage2Fields = 3;
constexpr int kPage3Fields = 4;
constexpr int kPage4Fields = 8;
constexpr int kFirstGroup = 2;
constexpr int kBoardFields = 4;
constexpr int kMeanFields = 2;
constexpr int kExtremeFields = 6;
constexpr int kBoards = Kestrum4Results::MaxExpansions + 1;

// The first fields of the complete groups of `width` fields from field 2 on,
// up to a group whose first field is empty.
QList<int> boardGroups(const QList<QByteArray> &fields, int width, int limit)
{
    QList<int> groups;
    for (int g = kFirstGroup; groups.size() < limit && g + width <= fields.size(); g += width) {
        if (fields.at(g).isEmpty())
            break;
        groups.append(g);
    }
    return groups;
}

QVector<HeaderPageForm::Field> boardForms()
{
    using F = HeaderPageForm;
    QVector<F::Field> forms{F::Page, F::Text, F::Whole};
    for (int board = 0; board < Kestrum4Results::MaxExpansions; ++board)
        forms << F::Text << F::Text << F::Date << F::Time;
    return forms;
}

template <typename Record>
QJsonArray jsonArray(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

// The records of a list of at most `limit` boards; false when `value` lists
// more, or an element that is no board's object.
template <typename Record>
bool readArray(const QJsonValue &value, int limit, QList<Record> &records)
{
    const QJsonArray array = value.toArray();
    if (array.size() > limit)
        return false;
    records.clear();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            return false;
        records.append(Record::fromJson(element.toObject()));
    }
    return true;
}

} // namespace

Kestrum4Results::Kestrum4Results(QObject *parent)
    : Results(parent)
{
}

int Kestrum4Results::boardCount() const
{
    return 1 + qBound(0, m_numberOfExpansions, MaxExpansions);
}

const HeaderPageForm &Kestrum4Results::pageForm(int page)
{
    using F = HeaderPageForm;
    static const HeaderPageForm forms[] = {
        // A field nothing reads, the duration, start and stop, the pause and
        // sample time in seconds, and the unit.
        HeaderPageForm(1, {F::Page, F::Text, F::Text, F::Value, F::Date, F::Time, F::Date, F::Time,
                           F::Value, F::Value, F::Text}),
        // The expansion boards, and each board's serial number, certificate
        // and the certificate's date.
        HeaderPageForm(2, boardForms()).leastFields(kPage2Fields).lineCheck(&expansionBoardsFit),
        // The two WBGT means of each board, up to the first empty one.
        HeaderPageForm(3, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(8, F::Value))
            .leastFields(kPage3Fields),
        // The six extremes of each board, up to the first empty one.
        HeaderPageForm(4, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(24, F::Value))
            .leastFields(kPage4Fields),
    };
    return forms[qBound(1, page, 4) - 1];
}

bool Kestrum4Results::expansionBoardsFit(const QList<QByteArray> &fields)
{
    // The expansion boards that field 2 announces: more boards than the
    // instrument carries, or fewer than announced, is a garbled page (the
    // form checks each board's date and time).
    bool ok = false;
    const int boards = fields.at(2).trimmed().toInt(&ok);
    return ok && boards <= MaxExpansions && fields.size() >= 3 + boards * kBoardFields;
}

bool Kestrum4Results::holdsCountedBoards(const QByteArray &reply, int page) const
{
    const int width = page == 3 ? kMeanFields : kExtremeFields;
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(page), 0);
    return fields.size() >= kFirstGroup + boardCount() * width;
}

int Kestrum4Results::parseHeaderPage1(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(1), kPage1Fields);
    if (fields.isEmpty())
        return -1;
    m_header.duration = KestrumFields::duration(fields.at(3));
    m_header.startTime = KestrumFields::dateTime(fields.at(4), fields.at(5));
    m_header.stopTime = KestrumFields::dateTime(fields.at(6), fields.at(7));
    m_header.pauseTime = KestrumFields::duration(fields.at(8));
    m_header.sampleTime = KestrumFields::seconds(fields.at(9));
    m_header.unity = KestrumFields::unity(fields.at(10));
    return 0;
}

int Kestrum4Results::parseHeaderPage2(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(2), kPage2Fields);
    if (fields.isEmpty())
        return -1;
    // More boards than the instrument can carry would be a garbled reply.
    m_numberOfExpansions = qBound(0, fields.at(2).trimmed().toInt(), MaxExpansions);
    QList<Kestrum4ExpansionBoard> boards;
    for (int b = 0; b < m_numberOfExpansions; ++b) {
        const int g = 3 + b * kBoardFields;
        if (g + kBoardFields > fields.size())
            break;
        Kestrum4ExpansionBoard board;
        board.setSN(KestrumFields::text(
            fields.at(g), QT_TRANSLATE_NOOP("TextLimit", "an expansion board's serial number")));
        CalibrationCertificate certificate;
        certificate.setCertification(KestrumFields::text(
            fields.at(g + 1), QT_TRANSLATE_NOOP("TextLimit", "an expansion board's certificate")));
        certificate.setDate(KestrumFields::dateTime(fields.at(g + 2), fields.at(g + 3)));
        board.setCalibration(certificate);
        boards.append(board);
    }
    m_boards = boards;
    return 0;
}

int Kestrum4Results::parseHeaderPage3(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(3), kPage3Fields);
    if (fields.isEmpty())
        return -1;
    QList<Kestrum4WbgtMean> means;
    for (int g : boardGroups(fields, kMeanFields, kBoards)) {
        Kestrum4WbgtMean mean;
        mean.setWBGTiMed(KestrumFields::number(fields.at(g)));
        mean.setWBGToMed(KestrumFields::number(fields.at(g + 1)));
        means.append(mean);
    }
    m_means = means;
    return 0;
}

int Kestrum4Results::parseHeaderPage4(QByteArray reply)
{
    const QList<QByteArray> fields = KestrumFields::headerPage(reply, pageForm(4), kPage4Fields);
    if (fields.isEmpty())
        return -1;
    QList<Kestrum4MaxMinTemperatures> extremes;
    for (int g : boardGroups(fields, kExtremeFields, kBoards)) {
        Kestrum4MaxMinTemperatures board;
        board.setWetTMax(KestrumFields::number(fields.at(g)));
        board.setWetTMin(KestrumFields::number(fields.at(g + 1)));
        board.setDryTMax(KestrumFields::number(fields.at(g + 2)));
        board.setDryTMin(KestrumFields::number(fields.at(g + 3)));
        board.setGlobeTMax(KestrumFields::number(fields.at(g + 4)));
        board.setGlobeTMin(KestrumFields::number(fields.at(g + 5)));
        extremes.append(board);
    }
    m_extremes = extremes;
    return 0;
}

QJsonObject Kestrum4Results::toJson()
{
    QJsonObject json{{QStringLiteral("numberOfExpansions"), m_numberOfExpansions},
                     {QStringLiteral("expansionBoardList"), jsonArray(m_boards)},
                     {QStringLiteral("maxMinTemperatures"), jsonArray(m_extremes)},
                     {QStringLiteral("wbgtList"), jsonArray(m_means)}};
    m_header.writeJson(json);
    writeCommonJson(json);
    return json;
}

bool Kestrum4Results::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    m_header.readJson(json);
    m_numberOfExpansions = json.value(QStringLiteral("numberOfExpansions")).toInt();
    return readArray(json.value(QStringLiteral("expansionBoardList")), MaxExpansions, m_boards) &&
           readArray(json.value(QStringLiteral("wbgtList")), kBoards, m_means) &&
           readArray(json.value(QStringLiteral("maxMinTemperatures")), kBoards, m_extremes);
}
