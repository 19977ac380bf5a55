#include "Core.h"
#include "CoreRig.h"
#include "Experiment.h"
#include "Log.h"
#include "RecordTally.h"
#include "SimulatedInstrument.h"

#include <QtTest>

using Fault = SimulatedInstrument::Fault;

Q_DECLARE_METATYPE(Fault)

namespace {

// The faults of a block and what the download says of them (a run of ten
// records, one block).
struct BlockFault
{
    const char *name;
    Fault fault;
    const char *told;
    int samples;
};

const BlockFault kBlockFaults[] = {
    {"a record missing", Fault::DropRecord, "9 of 10 records arrived", 9},
    {"one record of ten", Fault::LoneRecord, "1 of 10 records arrived", 1},
    {"a record twice", Fault::RepeatRecord, "10 of 10 records arrived, 1 repeated", 11},
    {"two records swapped", Fault::SwapRecords, "10 of 10 records arrived, 1 out of order", 10},
    {"two records on one line", Fault::GlueRecords, "9 of 10 records arrived", 9},
};

// A sample of a time (none when `second` is negative) and a value.
class TimedSample : public Log
{
public:
    TimedSample(int second, const QString &value)
        : m_value(value)
    {
        if (second >= 0)
            setRegisterDate(QDateTime(QDate(2021, 10, 29), QTime(8, 0).addSecs(second),
                                      Qt::OffsetFromUTC, -3 * 3600));
    }
    QJsonObject toJson() override { return {{"value", m_value}}; }

private:
    QString m_value;
};

} // namespace

// Blocks of records that an instrument answers OK but faulty, over a
// pseudo-terminal, for every model: the download keeps what arrived, as it
// always did, and names the run that came back short, repeated or out of
// order, with how many of how many records, for its closing message and for
// the run's page.
class TestRecordBlocks : public QObject
{
    Q_OBJECT

private slots:
    void faultyBlockIsTold_data()
    {
        QTest::addColumn<QByteArray>("model");
        // The block that is faulty (none for an empty command).
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("result");
        for (const QString &model : CoreRig::models()) {
            const QByteArray product = model.toLatin1();
            QTest::addRow("%s, whole", product.constData())
                << product << QByteArray() << Fault::Error << QString() << 10 << 0;
            for (const BlockFault &row : kBlockFaults) {
                // A "RUMO" sample spans several lines: after two glued
                // together the lines cannot be read as samples, and the
                // run is refused (the download fails, and says so).
                const bool refused = product == "RUMO" && row.fault == Fault::GlueRecords;
                QTest::addRow("%s, %s", product.constData(), row.name)
                    << product << QByteArray("AT+VFRDXP=2,1,10") << row.fault
                    << QString(refused ? "" : row.told) << row.samples << (refused ? -1 : 0);
            }
        }
    }

    void faultyBlockIsTold()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, block);
        QFETCH(Fault, fault);
        QFETCH(QString, told);
        QFETCH(int, samples);
        QFETCH(int, result);
        // Runs of 20 and 10 records; the second one's block is faulty.
        CoreRig rig(model, 20);
        QVERIFY2(rig.isReady(), rig.failure());
        QVERIFY(rig.core().runShortfall().isEmpty());
        if (!block.isEmpty())
            rig.instrument().scriptFault(block, fault);
        QSignalSpy shortfalls(&rig.core(), &Core::downloadShortfall);
        QSignalSpy shown(&rig.core(), &Core::experimentUpdated);
        QCOMPARE(rig.core().createExperiment("[0, 1]"), result);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(rig.core().runShortfall(), QString());
        if (result != 0) {
            QCOMPARE(shortfalls.count(), 0);
            QVERIFY(!rig.core().currentExperiment()->next());
            return;
        }
        rig.core().nextExp();
        QCOMPARE(rig.core().currentExperiment()->logs().size(), samples);
        QCOMPARE(rig.core().runShortfall(), told);
        if (told.isEmpty()) {
            QCOMPARE(shortfalls.count(), 0);
            return;
        }
        QCOMPARE(shortfalls.count(), 1);
        // The second run, by its place in the run list, for the page to
        // name it as its list does.
        QCOMPARE(shortfalls.first().at(0).toString(), QString());
        const QVariantList runs = shortfalls.first().at(1).toList();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().toMap(), (QVariantMap{{"entry", 1}, {"faults", told}}));
    }

    // Faults of two blocks of one run, each of a kind, are told together
    // as they are: a repeat hides no lost record, glued records are one
    // lost, a late one is no lost one.
    void faultMixesAreToldAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<Fault>("first");
        QTest::addColumn<Fault>("second");
        QTest::addColumn<QString>("told");
        struct Mix
        {
            const char *name;
            Fault first;
            Fault second;
            const char *told;
        };
        const Mix mixes[] = {
            {"lost and repeated", Fault::DropRecord, Fault::RepeatRecord,
             "19 of 20 records arrived, 1 repeated"},
            {"lost and late", Fault::DropRecord, Fault::SwapRecords,
             "19 of 20 records arrived, 1 out of order"},
            {"repeated and late", Fault::RepeatRecord, Fault::SwapRecords,
             "20 of 20 records arrived, 1 repeated, 1 out of order"},
            {"glued and repeated", Fault::GlueRecords, Fault::RepeatRecord,
             "19 of 20 records arrived, 1 repeated"},
            {"alone and lost", Fault::LoneRecord, Fault::DropRecord, "10 of 20 records arrived"},
        };
        for (const QString &model : CoreRig::models()) {
            const QByteArray product = model.toLatin1();
            for (const Mix &mix : mixes) {
                // Glued "RUMO" samples are refused (faultyBlockIsTold).
                if (product == "RUMO" && mix.first == Fault::GlueRecords)
                    continue;
                QTest::addRow("%s, %s", product.constData(), mix.name)
                    << product << mix.first << mix.second << QString(mix.told);
            }
        }
    }

    void faultMixesAreToldAsTheyAre()
    {
        QFETCH(QByteArray, model);
        QFETCH(Fault, first);
        QFETCH(Fault, second);
        QFETCH(QString, told);
        CoreRig rig(model, 20);
        QVERIFY2(rig.isReady(), rig.failure());
        rig.instrument().scriptFault("AT+VFRDXP=1,1,10", first);
        rig.instrument().scriptFault("AT+VFRDXP=1,11,20", second);
        QSignalSpy shortfalls(&rig.core(), &Core::downloadShortfall);
        QCOMPARE(rig.core().createExperiment("[0]"), 0);
        QCOMPARE(rig.core().runShortfall(), told);
        QCOMPARE(shortfalls.count(), 1);
        QCOMPARE(shortfalls.first().at(1).toList(),
                 (QVariantList{QVariantMap{{"entry", 0}, {"faults", told}}}));
    }

    // Samples are compared by their times: one that comes again the same is
    // repeated, one of an earlier time than another before it is out of
    // order, wherever it comes; samples of one second that differ, and
    // samples without a time, are neither. A repeat is no record that
    // arrived.
    void tallyComparesSamplesByTime_data()
    {
        QTest::addColumn<QStringList>("samples");
        QTest::addColumn<int>("repeated");
        QTest::addColumn<int>("outOfOrder");
        QTest::addColumn<QString>("text");
        QTest::newRow("in order") << QStringList{"0 a", "1 b", "2 c"} << 0 << 0 << QString();
        QTest::newRow("one second, two samples") << QStringList{"0 a", "1 b", "1 c", "2 d"} << 0
                                                 << 0 << "4 records arrived for the 3 asked for";
        QTest::newRow("no time") << QStringList{"0 a", "-1 b", "1 c"} << 0 << 0 << QString();
        QTest::newRow("a block twice") << QStringList{"0 a", "1 b", "0 a", "1 b"} << 2 << 0
                                       << "2 of 3 records arrived, 2 repeated";
        QTest::newRow("one lost, one repeated")
            << QStringList{"0 a", "2 c", "2 c"} << 1 << 0 << "2 of 3 records arrived, 1 repeated";
        QTest::newRow("an early one late") << QStringList{"0 a", "2 c", "1 b"} << 0 << 1
                                           << "3 of 3 records arrived, 1 out of order";
        QTest::newRow("the same time, another value") << QStringList{"0 a", "1 b", "0 x"} << 0 << 1
                                                      << "3 of 3 records arrived, 1 out of order";
    }

    void tallyComparesSamplesByTime()
    {
        QFETCH(QStringList, samples);
        QFETCH(int, repeated);
        QFETCH(int, outOfOrder);
        QFETCH(QString, text);
        Experiment run;
        run.setSize(3);
        QList<Log *> logs;
        for (const QString &sample : samples)
            logs.append(new TimedSample(sample.section(' ', 0, 0).toInt(), sample.section(' ', 1)));
        run.setLogs(logs);
        const RecordTally tally = RecordTally::of(run);
        QCOMPARE(tally.asked, 3);
        QCOMPARE(tally.arrived, samples.size() - repeated);
        QCOMPARE(tally.repeated, repeated);
        QCOMPARE(tally.outOfOrder, outOfOrder);
        QCOMPARE(tally.text(), text);
    }
};

QTEST_GUILESS_MAIN(TestRecordBlocks)
#include "tst_recordblocks.moc"
