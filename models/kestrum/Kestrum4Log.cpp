/*
 * Holds one logged sample of a "KESTRUM 4" run as one record per board. parseRecord reads a
 * 37-field instrument record into records, and toJson and readLeaves write them out. fromJson and
 * readJsonText read them back from a data file. fromJson marks an impossible board list as foreign
 * and keeps no records, while readJsonText refuses such a list outright. Boards are gathered in a
 * fixed-capacity Boards array and copied into m_records once at the end, so the vector is
 * allocated at its final size.
 */
#include "Kestrum4Log.h"

#include "DeviceDateTime.h"
#include "JsonShape.h"
#include "PlainJsonCursor.h"
#include "SampleLeaves.h"

#include <QJsonArray>
#include <QVarLengthArray>

namespace {

// 37 fields are 5 leading ones plus 4 boards of 8. Board b's group starts at 5 + 8b: board 0 at 5
// and board 3 at 29, which ends at field 36.
constexpr int kRecordFields = 37;
constexpr int kFirstGroup = 5;
constexpr int kGroupFields = 8;

// A sample's boards as they are read, kept at last in a block of their
// exact number.
using Boards = QVarLengthArray<Kestrum4EnvironmentalFactors, Kestrum4Log::MaxBoards>;

// The same two keys are used to write and to read, so what toJson writes is what fromJson and
// readJsonText accept.
const QString kDateKey = QStringLiteral("date");
const QString kRecordsKey = QStringLiteral("enviromentalFactorsList");

// The dotted keys of board `board`'s leaves ("enviromentalFactorsList.1.WBGTi").
QStringList boardLeafKeys(int board)
{
    // Board 1 gives, for example, "enviromentalFactorsList.1.dryTemperature", in keys() order.
    QStringList keys;
    const QString prefix =
        kRecordsKey + QLatin1Char('.') + QString::number(board) + QLatin1Char('.');
    for (const QString &key : Kestrum4EnvironmentalFactors::keys())
        keys.append(prefix + key);
    return keys;
}

} // namespace

Kestrum4Log::Kestrum4Log(QObject *parent)
    : Log(parent)
{
}

int Kestrum4Log::parseRecord(QByteArray record)
{
    // An empty list means fewer than 37 fields. The function returns 1 and leaves the previous
    // records as they were.
    const QStringList fields = readRecordFields(record, kRecordFields);
    if (fields.isEmpty())
        return 1;
    Boards records;
    for (int board = 0; board < MaxBoards; ++board) {
        const int g = kFirstGroup + board * kGroupFields;
        // The first board whose wet-temperature field is empty ends the list; later groups are not
        // read even when they are filled.
        if (g + kGroupFields > fields.size() || fields.at(g).isEmpty())
            break;
        Kestrum4EnvironmentalFactors factors;
        factors.setWetTemperature(fields.at(g));
        factors.setDryTemperature(fields.at(g + 1));
        factors.setGlobeTemperature(fields.at(g + 2));
        factors.setWBGTi(fields.at(g + 3));
        factors.setWBGTo(fields.at(g + 4));
        factors.setAirVelocity(fields.at(g + 5));
        // A non-numeric indication becomes 0.
        factors.setWaterLevel(fields.at(g + 6).toInt());
        factors.setTiltStatus(fields.at(g + 7).toInt());
        records.append(factors);
    }
    // The whole list is replaced. A record whose main-unit group is empty leaves the sample with
    // no boards.
    m_records = QVector<Kestrum4EnvironmentalFactors>(records.cbegin(), records.cend());
    return 0;
}

QJsonObject Kestrum4Log::toJson()
{
    QJsonArray records;
    for (const Kestrum4EnvironmentalFactors &factors : qAsConst(m_records))
        records.append(factors.toJson());
    // Built once for the two keys; the values below follow the same order.
    static const JsonShape shape({kDateKey, kRecordsKey});
    return shape.object({formatDeviceDateTime(registerDate()), records});
}

void Kestrum4Log::readLeaves(SampleLeaves &leaves)
{
    // Precomputed for the four boards an instrument can hold. Any further board set by a caller
    // gets its keys built on each call.
    static const QList<QStringList> keysOfBoards = [] {
        QList<QStringList> keys;
        for (int board = 0; board < MaxBoards; ++board)
            keys.append(boardLeafKeys(board));
        return keys;
    }();
    leaves.addText(kDateKey, formatDeviceDateTime(registerDate()));
    for (int board = 0; board < m_records.size(); ++board) {
        // A caller may set more boards than the instrument has.
        m_records.at(board).readLeaves(leaves, board < keysOfBoards.size() ? keysOfBoards.at(board)
                                                                           : boardLeafKeys(board));
    }
}

void Kestrum4Log::fromJson(const QJsonObject &json)
{
    setRegisterDate(parseDeviceDateTime(json.value(kDateKey).toString()));
    m_records.clear();
    const QJsonArray records = json.value(kRecordsKey).toArray();
    // More than four entries skip the loop entirely. A non-object entry ends it after one empty
    // record is appended, and that record is discarded by the clear below.
    m_foreignBoards = records.size() > MaxBoards;
    for (int i = 0; i < records.size() && !m_foreignBoards; ++i) {
        m_foreignBoards = !records.at(i).isObject();
        m_records.append(Kestrum4EnvironmentalFactors::fromJson(records.at(i).toObject()));
    }
    if (m_foreignBoards)
        m_records.clear();
}

bool Kestrum4Log::readJsonText(const char *first, const char *last)
{
    PlainJsonCursor json(first, last);
    QString date;
    Boards records;
    bool hasDate = false;
    bool hasRecords = false;
    const bool read = json.readObject([&](QLatin1String key) {
        // Each key is accepted once. A repeated key, or any other key, makes the whole object
        // fail.
        if (key == kDateKey && !hasDate) {
            hasDate = true;
            return json.readString(date);
        }
        if (key == kRecordsKey && !hasRecords) {
            hasRecords = true;
            return json.readArray([&] {
                // More boards than the instrument has: fromJson refuses them.
                if (records.size() == MaxBoards)
                    return false;
                Kestrum4EnvironmentalFactors factors;
                if (!factors.readJsonText(json))
                    return false;
                records.append(factors);
                return true;
            });
        }
        return false;
    });
    // Text left after the object also fails. Nothing has been assigned to the sample yet, so
    // failure leaves it unchanged.
    if (!read || !json.atEnd())
        return false;
    setRegisterDate(parseDeviceDateTime(date));
    m_records = QVector<Kestrum4EnvironmentalFactors>(records.cbegin(), records.cend());
    return true;
}
