/*
 * Tests the RUMO logger's run model: parsing a run-list entry and the multi-line "+VFRDXP" sample
 * replies, the JSON a run and its chain write, and the runs read back from an encoded ".rmx" file.
 * The helpers build date and value reply lines, and they wrap a JSON body in the file envelope
 * with the device name "RUMO". That envelope goes through RumoFile, and each run of the returned
 * chain is collected as JSON. Each *_data table feeds the slot of the same name through QFETCH, so
 * their column names and types must match.
 */
#include "DataFileEnvelope.h"
#include "DeviceDateTime.h"
#include "models/rumo/RumoExperiment.h"
#include "models/rumo/RumoFile.h"
#include "models/rumo/RumoLog.h"
#include "models/rumo/RumoResults.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>

// Runs and samples of the "RUMO" logger: the run-list line, the multi-line
// samples, the run's JSON and its ".rmx" reading.
class TestRumoRun : public QObject
{
    Q_OBJECT

private:
    // A date line's fourth field is the count of value lines that follow, so dateLine(2) announces
    // two values. Its third field is 0 here and 1 in valueLine, which is how the two kinds differ
    // in these tests.
    static QByteArray dateLine(int values, const QByteArray &time = "08:30:00-12")
    {
        return "+VFRDXP: 1,1,0," + QByteArray::number(values) + ",0,\"24/05/17," + time + "\"\n";
    }

    static QByteArray valueLine(const QByteArray &value)
    {
        // The value is the sixth field and is expected back verbatim, spaces and all, as the " 40
        // %" row shows.
        return "+VFRDXP: 1,1,1,2,1," + value + "\n";
    }

    static QList<QStringList> samples(const RumoExperiment &run)
    {
        QList<QStringList> values;
        // Every log of a RumoExperiment is read as a RumoLog here, and the list keeps the order of
        // run.logs().
        for (Log *log : run.logs())
            values.append(qobject_cast<RumoLog *>(log)->physicalQuantitiesList());
        return values;
    }

    // The runs that a ".rmx" file holding `body` opens into.
    static QList<QJsonObject> open(const QJsonValue &body, int *status)
    {
        // The same Info/Device/Body layout the application writes, with the body under test in
        // "Body".
        const QJsonObject root{{"Info", QJsonObject{{"Device", QJsonObject{{"name", "RUMO"}}}}},
                               {"Body", body}};
        RumoFile file(QStringLiteral("unused.rmx"));
        // parse returns the head of a chain, or null when no run is read, and the caller owns it;
        // hence the deleteChain below.
        Experiment *head = file.parse(DataFileEnvelope::encode(QJsonDocument(root)));
        *status = file.status();
        QList<QJsonObject> runs;
        // Walking next() from the head gives the runs in file order.
        for (Experiment *run = head; run; run = run->next())
            runs.append(run->toJson());
        if (head)
            head->deleteChain();
        return runs;
    }

private slots:
    void listEntries_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subType");
        // Fields are number, index 7, size 120, date, name, type and subtype; all seven give 0.
        QTest::newRow("gas sensor") << QByteArray("1,7,120,\"24/05/17,08:30:00-12\",\"CO ROOM\","
                                                  "\"GAS\",\"CO\"")
                                    << 0 << "CO ROOM"
                                    << "GAS"
                                    << "CO";
        // The single byte in the name is expected back as Ä, so the entry's text is read as
        // Latin-1; with no subtype field, subType comes back empty.
        QTest::newRow("no gas field")
            << QByteArray("1,7,120,\"24/05/17,08:30:00-12\",\"H\xc4LL\",\"AMB\"") << 0
            << QString::fromUtf8("HÄLL") << "AMB"
            << "";
        // Five fields are too few and give -1, while six, as in the row above, are enough.
        QTest::newRow("too few fields")
            << QByteArray("1,7,120,\"24/05/17,08:30:00-12\",\"HALL\"") << -1 << ""
            << ""
            << "";
    }

    void listEntries()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, result);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, subType);
        RumoExperiment run;
        QCOMPARE(run.parseListEntry(line), result);
        QCOMPARE(run.exp_Name(), name);
        QCOMPARE(run.type(), type);
        QCOMPARE(run.subType(), subType);
        // Index, size and date are set only on success; a failed entry leaves 0, 0 and an invalid
        // date.
        QCOMPARE(run.index(), result == 0 ? 7 : 0);
        QCOMPARE(run.size(), result == 0 ? 120 : 0);
        QCOMPARE(run.dateTime().isValid(), result == 0);
    }

    void multiLineSamples_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<QStringList>>("values");
        QTest::addColumn<int>("datedSamples");
        // Count 2 takes the next two value lines into one sample, then count 1 starts a second;
        // both samples are dated.
        QTest::newRow("two samples")
            << QList<QByteArray>{dateLine(2), valueLine("23.5"), valueLine(" 40 %"), dateLine(1),
                                 valueLine("23.6")}
            << 0 << QList<QStringList>{{"23.5", " 40 %"}, {"23.6"}} << 2;
        QTest::newRow("no value lines")
            << QList<QByteArray>{dateLine(0), dateLine(0)} << 0 << QList<QStringList>{{}, {}} << 2;
        // A count that is not a number still makes an empty, dated sample, and the next date line
        // starts the one after.
        QTest::newRow("count not a number")
            << QList<QByteArray>{"+VFRDXP: 1,1,0,x,0,\"24/05/17,08:30:00-12\"\n", dateLine(1),
                                 valueLine("1")}
            << 0 << QList<QStringList>{{}, {"1"}} << 2;
        QTest::newRow("no lines") << QList<QByteArray>{} << 0 << QList<QStringList>{} << 0;
        // A value line with no date line before it still forms a sample, but an undated one.
        QTest::newRow("value line as first line")
            << QList<QByteArray>{"+VFRDXP: 1,1,1,0,1,7\n"} << 0 << QList<QStringList>{{"7"}} << 0;
        // The test expects a single dated sample holding only "5"; the inner date line adds
        // neither a value nor a sample of its own.
        QTest::newRow("date line among the values")
            << QList<QByteArray>{dateLine(2), dateLine(0, "09:00:00-12"), valueLine("5")} << 0
            << QList<QStringList>{{"5"}} << 1;
        // A date without its time yields a sample whose registerDate is invalid.
        QTest::newRow("date without its time")
            << QList<QByteArray>{"+VFRDXP: 1,1,0,0,0,\"24/05/17\"\n"} << 0 << QList<QStringList>{{}}
            << 0;
        // Announcing 3 values with one line left fails with 1 and keeps only the finished first
        // sample.
        QTest::newRow("count past the lines")
            << QList<QByteArray>{dateLine(1), valueLine("1"), dateLine(3), valueLine("2")} << 1
            << QList<QStringList>{{"1"}} << 1;
        // A negative count fails just as an overrun does.
        QTest::newRow("negative count")
            << QList<QByteArray>{dateLine(1), valueLine("1"), dateLine(-1), valueLine("2")} << 1
            << QList<QStringList>{{"1"}} << 1;
        // A value line of four fields fails and leaves no sample at all, not even the one being
        // read.
        QTest::newRow("short value line") << QList<QByteArray>{dateLine(1), "+VFRDXP: 1,1,1,1\n"}
                                          << 1 << QList<QStringList>{} << 0;
    }

    void multiLineSamples()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(int, result);
        QFETCH(QList<QStringList>, values);
        QFETCH(int, datedSamples);
        RumoExperiment run;
        QCOMPARE(run.parseRecords(lines), result);
        QCOMPARE(samples(run), values);
        // Only logs with a valid registerDate count as dated.
        int dated = 0;
        for (const Log *log : run.logs())
            dated += log->registerDate().isValid() ? 1 : 0;
        QCOMPARE(dated, datedSamples);
    }

    void runJson()
    {
        RumoExperiment first;
        QVERIFY(first.parseListEntry("1,12,2,\"24/05/17,08:30:00-12\",\"HALL\",\"AMB\",\"\"") == 0);
        first.setDeviceName("RUMO");
        QCOMPARE(first.parseRecords({dateLine(1), valueLine("23.5")}), 0);
        first.setResults(new RumoResults);
        auto *second = new RumoExperiment;
        // eventIndex comes from the place in the chain: first writes 1, second writes 2.
        first.append(second);

        const QJsonObject json = first.toJson();
        // Index and size are written as strings, while eventIndex is written as a number.
        QCOMPARE(json.value("index"), QJsonValue("12"));
        QCOMPARE(json.value("size"), QJsonValue("2"));
        QCOMPARE(json.value("date").toString(), QString("24/05/17,08:30:00-12"));
        QCOMPARE(json.value("eventIndex"), QJsonValue(1));
        QCOMPARE(json.value("experimentType").toString(), QString("AMB"));
        QCOMPARE(json.value("logList").toArray().first().toObject(),
                 QJsonObject({{"date", "24/05/17,08:30:00-12"},
                              {"physicalQuantitiesList", QJsonArray{"23.5"}}}));
        QCOMPARE(second->toJson().value("eventIndex"), QJsonValue(2));
        // A run without results still writes the results object.
        QCOMPARE(second->toJson().value("results").toObject().value("sampleTime"), QJsonValue(0));
        // second is on the heap and first on the stack, so second is deleted here while first
        // still heads the chain.
        delete second;
    }

    void fileReadsEveryRunOfTheArray()
    {
        const QJsonObject run{
            {"deviceName", "RUMO"},
            {"index", "7"},
            {"size", 3},
            {"expName", "A"},
            {"experimentType", "GAS"},
            {"eventIndex", 9},
            {"logList", QJsonArray{QJsonObject{{"date", "24/05/17,08:30:00-12"},
                                               {"physicalQuantitiesList", QJsonArray{"1", 2}}}}}};
        QJsonObject other = run;
        // A numeric index is not read: this run comes back with "0".
        other.insert("index", 7);
        int status = -1;
        const QList<QJsonObject> runs = open(QJsonArray{run, other}, &status);
        QCOMPARE(status, 0);
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0).value("index"), QJsonValue("7"));
        QCOMPARE(runs.at(1).value("index"), QJsonValue("0"));
        // The size given in the file is not kept, so "0" comes back.
        QCOMPARE(runs.at(0).value("size"), QJsonValue("0"));
        // eventIndex follows the chain position, 2, not the 9 stored in the file.
        QCOMPARE(runs.at(1).value("eventIndex"), QJsonValue(2));
        QCOMPARE(runs.at(0).value("experimentType"), QJsonValue("GAS"));
        // The number 2 among the quantities is read as an empty text.
        QCOMPARE(runs.at(0).value("logList").toArray().first().toObject().value(
                     "physicalQuantitiesList"),
                 QJsonValue(QJsonArray{"1", ""}));
        // No "results" in the file: default results all the same.
        QCOMPARE(runs.at(0).value("results").toObject(), RumoResults().toJson());
    }

    void fileWithoutAnArrayHoldsNoRun()
    {
        int status = -1;
        QVERIFY(open(QJsonObject{{"index", "1"}}, &status).isEmpty());
        // A body that is an object is Malformed and yields no run.
        QCOMPARE(status, int(VfFile::Malformed));
        // An empty array is Malformed too, not merely a file of zero runs.
        QVERIFY(open(QJsonArray(), &status).isEmpty());
        QCOMPARE(status, int(VfFile::Malformed));
    }

    // A sample's values are plain texts, far lighter than objects: a file
    // the application saved of the longest runs (nine hours a second, five
    // quantities) is opened however many it holds, its estimate within ten
    // times its size.
    void chainOfLongestRunsIsWithinTheMemoryBound()
    {
        // Nine hours at one sample a second: 9 × 3600 = 32400.
        constexpr int kSamples = 32400;
        const QJsonArray values{"23.5", "1013", "45.2", "0.012", "---"};
        QJsonArray logList;
        for (int i = 0; i < kSamples; ++i)
            logList.append(QJsonObject{
                {"date",
                 QStringLiteral("24/05/17,%1-12").arg(QTime(0, 0).addSecs(i).toString("HH:mm:ss"))},
                {"physicalQuantitiesList", values}});
        const QJsonObject run{{"deviceName", "RUMO"}, {"index", "1"}, {"logList", logList}};
        // Four copies make the chain the bound must cover.
        const QJsonObject root{{"Info", QJsonObject{{"Device", QJsonObject{{"name", "RUMO"}}}}},
                               {"Body", QJsonArray{run, run, run, run}}};
        const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Compact);
        const qint64 fileBytes = DataFileEnvelope::encode(QJsonDocument(root)).size();
        const RumoFile file(QStringLiteral("unused.rmx"));
        // contentMemory gets the compact JSON, while the bound is set against the encoded file
        // size.
        const qint64 memory = file.contentMemory(json);
        QVERIFY2(memory < 10 * fileBytes,
                 qPrintable(
                     QString("%1 MB for a file of %2 MB").arg(memory >> 20).arg(fileBytes >> 20)));
    }

    void fileBelongsToTheModel()
    {
        RumoFile file(QStringLiteral("x.rmx"));
        // Among these names, only the exact "RUMO" gives false; a different case, a trailing space
        // or another model all give true.
        QVERIFY(!file.checkDeviceName("RUMO"));
        QVERIFY(file.checkDeviceName("rumo"));
        QVERIFY(file.checkDeviceName("RUMO "));
        QVERIFY(file.checkDeviceName("DRAVO 2"));
    }
};

// QTEST_MAIN runs every private slot in order, and the moc include is needed because Q_OBJECT sits
// in this .cpp.
QTEST_MAIN(TestRumoRun)
#include "tst_rumorun.moc"
