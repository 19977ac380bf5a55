#pragma once

#include "Kestrum4EnvironmentalFactors.h"
#include "Log.h"

#include <QJsonObject>
#include <QVector>

// One logged sample of a "KESTRUM 4" run: one record per board that measured
// in it, the main unit first, then the expansion boards in order.
class Kestrum4Log : public Log
{
    Q_OBJECT

public:
    // The instrument has the main unit and at most three expansion boards.
    static constexpr int MaxBoards = 4;

    explicit Kestrum4Log(QObject *parent = nullptr);

    QVector<Kestrum4EnvironmentalFactors> enviromentalFactorsList() const { return m_records; }
    void setEnviromentalFactorsList(const QVector<Kestrum4EnvironmentalFactors> &records)
    {
        m_records = records;
    }

    // Fills the sample from an object as toJson writes it (a data file). A
    // list of more boards than the instrument has, or of something else than
    // boards, is no instrument's: the sample is left without records and
    // says so (listsForeignBoards), so that its file is refused.
    void fromJson(const QJsonObject &json);
    // The same from the text of the object, from its first byte to its last,
    // when it is plain (PlainJsonCursor); false, with nothing changed, when
    // it is not or holds what fromJson would not read.
    bool readJsonText(const char *first, const char *last);
    // Whether fromJson was given a list of boards that no instrument holds.
    bool listsForeignBoards() const { return m_foreignBoards; }

    // The leaves of toJson() without the JSON: a day holds a sample a
    // second, each with every board's readings.
    void readLeaves(SampleLeaves &leaves) override;

public slots:
    // 0 taken, 1 a record of fewer than 37 fields (nothing changed). A board
    // group whose first field is empty ends the sample's boards.
    int parseRecord(QByteArray record) override;
    // {"date", "enviromentalFactorsList": [one object per board]}
    QJsonObject toJson() override;

private:
    // One block per sample: a list made each board's record a block of its
    // own, three for every second of a day's run.
    QVector<Kestrum4EnvironmentalFactors> m_records;
    bool m_foreignBoards = false;
};
