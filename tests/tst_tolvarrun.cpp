/*
 * Tests the run-level pump classes: run-list entries read by parseListEntry, single sample records
 * read by Tolvar4Log::parseRecord, and a run's JSON from toJson. runWith builds a TOLVAR 3 PLUS
 * run from sample lines through parseRecords and gives it a results object, so that toJson can
 * write flow and backpressure statistics. The statistics slots show that these are worked out from
 * the logs on each toJson call and never stored back into the results. runJson chains two runs
 * with append and checks the per-run fields of each.
 */
#include "DeviceDateTime.h"
#include "models/tolvar/Tolvar4Experiment.h"
#include "models/tolvar/Tolvar4Log.h"
#include "models/tolvar/Tolvar4Results.h"
#include "models/tolvar/TolvarExperiment.h"
#include "models/tolvar/TolvarLog.h"
#include "models/tolvar/TolvarResults.h"

#include <QJsonArray>
#include <QtTest>
#include <memory>

// Pump run-list entries, samples, and the run's JSON with its flow and
// backpressure statistics.
class TestTolvarRun : public QObject
{
    Q_OBJECT

private:
    // A run with one sample per (flow, backpressure in tenths of kPa) pair.
    static std::unique_ptr<TolvarExperiment>
    runWith(const QList<QPair<QByteArray, QByteArray>> &values)
    {
        auto run = std::make_unique<TolvarExperiment>();
        run->setDeviceName("TOLVAR 3 PLUS");
        // A run without results writes an empty results object, so statistics need one here.
        run->setResults(new TolvarResults);
        QList<QByteArray> records;
        int number = 0;
        // Only flow and backpressure vary between records, and each record gets its own number
        // from 1. Backpressure is in tenths, so "125" reads as 12.5.
        for (const auto &value : values)
            records.append("+VFRDXP: 3," + QByteArray::number(++number) +
                           ",0,\"24/05/17,08:00:00-12\"," + value.first + ",23.4," + value.second +
                           ",1.0,98,4.05,118\n");
        // A refused record list gives null, which callers check with QVERIFY. An empty list is
        // accepted and yields a run with no samples.
        if (run->parseRecords(records) != 0)
            return nullptr;
        return run;
    }

    static TolvarResults *results(Experiment *run)
    {
        // Returns null when the run's results is not a TolvarResults.
        return qobject_cast<TolvarResults *>(run->results());
    }

private slots:
    void listLine_data()
    {
        QTest::addColumn<bool>("tolvar4");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("status");
        // The date-time holds a comma, so this line has five raw fields.
        const QByteArray five = "1,3,120,\"24/05/17,08:30:00-12\"";
        // Six raw fields are the least TOLVAR 3 PLUS accepts. TOLVAR 4 needs seven, the seventh
        // being its status.
        QTest::newRow("5 fields") << false << five << -1 << 0;
        QTest::newRow("6 fields") << false << five + ",\"RUN 3\"" << 0 << 0;
        QTest::newRow("TOLVAR 4, 6 fields") << true << five + ",\"RUN 3\"" << -1 << 0;
        QTest::newRow("TOLVAR 4, 7 fields") << true << five + ",\"RUN 3\",2" << 0 << 2;
        // A status in letters reads as 0, and the line is still accepted.
        QTest::newRow("TOLVAR 4, status letters") << true << five + ",\"RUN 3\",x" << 0 << 0;
    }

    void listLine()
    {
        QFETCH(bool, tolvar4);
        QFETCH(QByteArray, line);
        QFETCH(int, result);
        QFETCH(int, status);
        std::unique_ptr<TolvarExperiment> run(tolvar4 ? new Tolvar4Experiment
                                                      : new TolvarExperiment);
        QCOMPARE(run->parseListEntry(line), result);
        // A refused line leaves index, size and name at their defaults.
        QCOMPARE(run->index(), result == 0 ? 3 : 0);
        QCOMPARE(run->size(), result == 0 ? 120 : 0);
        QCOMPARE(run->exp_Name(), result == 0 ? QString("RUN 3") : QString());
        QCOMPARE(run->status(), status);
    }

    void record_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("result");
        QTest::addColumn<QJsonObject>("json");
        // Ten values, with the date-time counted as two raw fields, make eleven; twelve is the
        // least accepted.
        const QByteArray eleven = "3,1,0,\"24/05/17,08:00:00-12\",2.05,23.4,125,1.5,98,4.05";
        // BackPressure "125" is tenths, so 12.5; BattSoc, VBatt and Imot stay as text.
        const QJsonObject read{{"date", "24/05/17,08:00:00-12"},
                               {"Flow", 2.05},
                               {"Temperature", 23.4},
                               {"BackPressure", 12.5},
                               {"Volume", 1.5},
                               {"BattSoc", "98"},
                               {"VBatt", "4.05"},
                               {"Imot", "118"}};
        // The reply prefix is optional and a trailing newline is tolerated.
        QTest::newRow("12 fields") << "+VFRDXP: " + eleven + ",118\n" << 0 << read;
        // Fields after the twelfth are ignored.
        QTest::newRow("13 fields") << eleven + ",118,extra" << 0 << read;
        // An empty or "---" number becomes null, but "x" in the temperature becomes 0.0; empty
        // texts become "".
        QTest::newRow("empty and unreadable numbers")
            << QByteArray("3,1,0,\"24/05/17,08:00:00-12\",,x,---,,,,") << 0
            << QJsonObject{{"date", "24/05/17,08:00:00-12"},
                           {"Flow", QJsonValue()},
                           {"Temperature", 0.0},
                           {"BackPressure", QJsonValue()},
                           {"Volume", QJsonValue()},
                           {"BattSoc", ""},
                           {"VBatt", ""},
                           {"Imot", ""}};
        // A refused record returns 1, not the -1 of the header and list parsers, and leaves the
        // log as new: empty date and texts, null numbers.
        const QJsonObject untouched{{"date", ""},
                                    {"Flow", QJsonValue()},
                                    {"Temperature", QJsonValue()},
                                    {"BackPressure", QJsonValue()},
                                    {"Volume", QJsonValue()},
                                    {"BattSoc", ""},
                                    {"VBatt", ""},
                                    {"Imot", ""}};
        QTest::newRow("11 fields") << eleven << 1 << untouched;
        // The NUL ends the record, leaving too few fields.
        QTest::newRow("NUL cuts the record") << QByteArray("3,1,0,\"24/05/17,08:00:00-12\",2.05") +
                                                    '\0' + ",23.4,125,1.5,98,4.05,118"
                                             << 1 << untouched;
        QTest::newRow("empty") << QByteArray() << 1 << untouched;
    }

    void record()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, result);
        QFETCH(QJsonObject, json);
        Tolvar4Log log;
        QCOMPARE(log.parseRecord(record), result);
        QCOMPARE(log.toJson(), json);
    }

    void statistics_data()
    {
        QTest::addColumn<QList<QByteArray>>("flows");
        QTest::addColumn<QList<QByteArray>>("backpressures");
        QTest::addColumn<QJsonObject>("statistics");
        // Backpressures 12.5, 10 and 15 give a maximum of 15, a minimum of 10 and an average of
        // 12.5.
        QTest::newRow("three samples")
            << QList<QByteArray>{"1.0", "3.0", "2.0"} << QList<QByteArray>{"125", "100", "150"}
            << QJsonObject{{"flowMax", 3.0},          {"flowMin", 1.0},
                           {"flowAvg", 2.0},          {"backpressureMax", 15.0},
                           {"backpressureMin", 10.0}, {"backpressureAvg", 12.5}};
        // "20" tenths is 2.0.
        QTest::newRow("one sample")
            << QList<QByteArray>{"2.0"} << QList<QByteArray>{"20"}
            << QJsonObject{{"flowMax", 2.0},         {"flowMin", 2.0},
                           {"flowAvg", 2.0},         {"backpressureMax", 2.0},
                           {"backpressureMin", 2.0}, {"backpressureAvg", 2.0}};
        // A value the pump left empty counts neither as 0 nor as a sample.
        QTest::newRow("an empty flow")
            << QList<QByteArray>{"1.0", "", "2.0"} << QList<QByteArray>{"10", "20", ""}
            << QJsonObject{{"flowMax", 2.0},         {"flowMin", 1.0},
                           {"flowAvg", 1.5},         {"backpressureMax", 2.0},
                           {"backpressureMin", 1.0}, {"backpressureAvg", 1.5}};
        // With no samples every statistic is null rather than 0.
        QTest::newRow("no samples")
            << QList<QByteArray>{} << QList<QByteArray>{}
            << QJsonObject{{"flowMax", QJsonValue()},         {"flowMin", QJsonValue()},
                           {"flowAvg", QJsonValue()},         {"backpressureMax", QJsonValue()},
                           {"backpressureMin", QJsonValue()}, {"backpressureAvg", QJsonValue()}};
    }

    void statistics()
    {
        QFETCH(QList<QByteArray>, flows);
        QFETCH(QList<QByteArray>, backpressures);
        QFETCH(QJsonObject, statistics);
        QList<QPair<QByteArray, QByteArray>> values;
        for (int i = 0; i < flows.size(); ++i)
            values.append({flows.at(i), backpressures.at(i)});
        auto run = runWith(values);
        QVERIFY(run);
        const QJsonObject json = run->toJson();
        // Each record becomes one entry of logList.
        QCOMPARE(json.value("logList").toArray().size(), flows.size());
        const QJsonObject written = json.value("results").toObject();
        // Only the statistic keys are compared; other results fields are not checked.
        for (auto it = statistics.begin(); it != statistics.end(); ++it)
            QVERIFY2(written.value(it.key()) == it.value(), qPrintable(it.key()));
        // Writing the run changes nothing in it: a save on its own thread
        // only reads what the page reads meanwhile.
        QVERIFY(qIsNaN(results(run.get())->flowAvg()));
        QVERIFY(qIsNaN(results(run.get())->backpressureMax()));
    }

    void statisticsFollowTheSamples()
    {
        auto run = runWith({{"1.0", "10"}, {"3.0", "30"}});
        QVERIFY(run);
        QCOMPARE(run->toJson().value("results").toObject().value("flowMax"), QJsonValue(3.0));
        // A second call gives the same answer.
        QCOMPARE(run->toJson().value("results").toObject().value("flowMax"), QJsonValue(3.0));
        // Raises the first sample's flow from 1.0 to 5.0 after toJson has already run.
        qobject_cast<TolvarLog *>(run->logs().at(0))->setFlow(5.0);
        const QJsonObject results = run->toJson().value("results").toObject();
        // The maximum 5 and the average (5 + 3) / 2 = 4 show the statistics come from the current
        // samples, not from an earlier call.
        QCOMPARE(results.value("flowMax"), QJsonValue(5.0));
        QCOMPARE(results.value("flowAvg"), QJsonValue(4.0));
    }

    void runJson_data()
    {
        QTest::addColumn<bool>("tolvar4");
        QTest::newRow("TOLVAR 3 PLUS") << false;
        QTest::newRow("TOLVAR 4") << true;
    }

    void runJson()
    {
        QFETCH(bool, tolvar4);
        std::unique_ptr<TolvarExperiment> head(tolvar4 ? new Tolvar4Experiment
                                                       : new TolvarExperiment);
        head->setResults(tolvar4 ? new Tolvar4Results : new TolvarResults);
        // Both models get the seven-field line; the base model writes no expStatus from it.
        QCOMPARE(head->parseListEntry("1,3,120,\"24/05/17,08:30:00-12\",\"RUN 3\",2"), 0);
        head->setDeviceName(tolvar4 ? "TOLVAR 4" : "TOLVAR 3 PLUS");
        auto *second = new TolvarExperiment;
        // append links the second run after head, and eventIndex counts places along this chain
        // from 1.
        head->append(second);
        std::unique_ptr<TolvarExperiment> tail(second);

        const QJsonObject json = head->toJson();
        // size and index are written as strings although they are parsed as numbers.
        QCOMPARE(json.value("size"), QJsonValue("120"));
        QCOMPARE(json.value("index"), QJsonValue("3"));
        QCOMPARE(json.value("date"), QJsonValue("24/05/17,08:30:00-12"));
        QCOMPARE(json.value("expName"), QJsonValue("RUN 3"));
        QCOMPARE(json.value("deviceName").toString(), head->deviceName());
        QCOMPARE(json.value("eventIndex"), QJsonValue(1));
        // At run level the status is the number 2, while the results' expStatus is text.
        QCOMPARE(json.value("expStatus"),
                 tolvar4 ? QJsonValue(2) : QJsonValue(QJsonValue::Undefined));
        QCOMPARE(json.value("logList"), QJsonValue(QJsonArray()));
        QCOMPARE(json.value("results").toObject().contains("expStatus"), tolvar4);
        QCOMPARE(tail->toJson().value("eventIndex"), QJsonValue(2));
        // A run without results writes an empty results object.
        QCOMPARE(tail->toJson().value("results"), QJsonValue(QJsonObject()));
    }
};

QTEST_GUILESS_MAIN(TestTolvarRun)
#include "tst_tolvarrun.moc"
