/*
 * Checks the "KESTRUM 4" model classes against raw reply text: Kestrum4Experiment parses list
 * entries, Kestrum4Log parses records of up to four board groups, Kestrum4Results parses header
 * pages 1 to 4, and Kestrum4Config handles the interval and unit. Helpers build replies from fixed
 * fields, so each row changes only the part it tests. Leaves read straight from a log are compared
 * with the leaves of its JSON, and readJsonText is compared with Qt's own parse of the same text.
 * A seeded random round then feeds cut and scrambled replies to every parser and checks that the
 * board counts stay in range.
 */
#include "SampleLeaves.h"
#include "models/kestrum/Kestrum4Config.h"
#include "models/kestrum/Kestrum4Experiment.h"
#include "models/kestrum/Kestrum4Log.h"
#include "models/kestrum/Kestrum4Results.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

// Reading "KESTRUM 4" replies: list entries, records with a group per board,
// header pages 1 to 4, and their JSON.
class TestKestrum4Run : public QObject
{
    Q_OBJECT

private:
    // Wraps the fields as one "+VFXPHDR: " reply line ending in a newline, in the form the page
    // parsers read.
    static QByteArray page(const QByteArray &fields) { return "+VFXPHDR: " + fields + "\n"; }
    // The degree sign U+00B0 followed by the unit letter, in the form header.unity takes.
    static QString degrees(const char *unit) { return QChar(0x00B0) + QString::fromLatin1(unit); }

    static QByteArray group(const char *wet)
    {
        // Eight fields for one board: the given wet reading, then fixed values that records()
        // checks as dry temperature 30.4, WBGTo 27.9, air velocity 0.4, water level 1 and tilt
        // status 0.
        return QByteArray(wet) + ",30.4,33.0,27.2,27.9,0.4,1,0";
    }
    // Seven commas give eight empty fields, a board slot that holds nothing.
    static QByteArray emptyGroup() { return ",,,,,,,"; }

    // The columns `read` puts into SampleLeaves as texts, NaN included.
    template <typename Read>
    static QMap<QString, QStringList> leafColumns(Read read)
    {
        // The row is set to 2 before `read` runs, and each column's values(3) are then collected.
        SampleLeaves::Columns columns;
        SampleLeaves leaves(columns);
        leaves.setRow(2);
        read(leaves);
        QMap<QString, QStringList> texts;
        for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
            for (double value : column.value().values(3))
                texts[column.key()].append(QString::number(value, 'g', 17));
        }
        return texts;
    }

    // A record with the four board groups given.
    static QByteArray record(const QList<QByteArray> &groups)
    {
        // Four fixed leading fields, one of them a quoted date that holds a comma, followed by
        // exactly the groups passed in.
        QByteArray line = "+VFRDXP: 5,17,0,\"21/06/15,08:31:00-12\"";
        for (const QByteArray &g : groups)
            line += ',' + g;
        return line + '\n';
    }

private slots:
    void listEntryCarriesTheRunName()
    {
        Kestrum4Experiment entry;
        // The second field is the index, the third the size and the fifth the run name.
        QCOMPARE(entry.parseListEntry("1,12,340,\"21/06/15,08:30:00-12\",\"Foundry line 2\""), 0);
        QCOMPARE(entry.index(), 12);
        QCOMPARE(entry.size(), 340);
        QCOMPARE(entry.exp_Name(), QString("Foundry line 2"));
        // An entry with no name field is refused with -1.
        QCOMPARE(Kestrum4Experiment().parseListEntry("1,12,340,\"21/06/15,08:30:00-12\""), -1);

        Kestrum4Experiment run;
        // The copied header alone makes up the run's JSON; results must be set before toJson is
        // called.
        run.copyHeader(&entry);
        run.setResults(new Kestrum4Results);
        const QJsonObject json = run.toJson();
        QCOMPARE(json.value("expName"), QJsonValue("Foundry line 2"));
        // Index and size come out as JSON texts, while eventIndex, taken from the first field,
        // stays a number.
        QCOMPARE(json.value("index"), QJsonValue("12"));
        QCOMPARE(json.value("size"), QJsonValue("340"));
        QCOMPARE(json.value("eventIndex"), QJsonValue(1));
    }

    void records_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("result");
        // Lists the wet reading of each board that parseRecord keeps, in board order.
        QTest::addColumn<QStringList>("wet"); // the first reading of each board record
        QTest::newRow("main unit only")
            << record({group("25.1"), emptyGroup(), emptyGroup(), emptyGroup()}) << 0
            << QStringList{"25.1"};
        QTest::newRow("three expansion boards")
            << record({group("25.1"), group("24.0"), group("23.0"), group("22.0")}) << 0
            << QStringList{"25.1", "24.0", "23.0", "22.0"};
        // An empty group ends the boards, whatever follows it.
        QTest::newRow("field 13 empty")
            << record({group("25.1"), emptyGroup(), group("23.0"), group("22.0")}) << 0
            << QStringList{"25.1"};
        // "---" is kept as a text; a group whose first reading is empty ends the boards, although
        // its other fields are filled.
        QTest::newRow("reading not measured")
            << record({group("---"), group(""), emptyGroup(), emptyGroup()}) << 0
            << QStringList{"---"};
        QTest::newRow("36 fields")
            << record({group("25.1"), emptyGroup(), emptyGroup(), ",,,,,,"}) << 1 << QStringList();
    }

    void records()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, result);
        QFETCH(QStringList, wet);
        Kestrum4Log log;
        QCOMPARE(log.parseRecord(line), result);
        QStringList read;
        for (const Kestrum4EnvironmentalFactors &board : log.enviromentalFactorsList())
            read.append(board.wetTemperature());
        QCOMPARE(read, wet);
        // Values are only checked on records that were read.
        if (result != 0)
            return;
        const QJsonObject first =
            log.toJson().value("enviromentalFactorsList").toArray().at(0).toObject();
        // Only the first board is checked; every group carries the same fixed values after its wet
        // reading.
        QCOMPARE(first.value("dryTemperature"), QJsonValue("30.4"));
        QCOMPARE(first.value("WBGTo"), QJsonValue("27.9"));
        QCOMPARE(first.value("airVelocity"), QJsonValue("0.4"));
        QCOMPARE(first.value("waterLevel"), QJsonValue(1));
        QCOMPARE(first.value("tiltStatus"), QJsonValue(0));
    }

    // A sample's numbers for the charts are read without its JSON: they
    // must be the very leaves of its JSON, "---" and a file's extra boards
    // included.
    void samplesReadAsTheirJson()
    {
        // Three logs parsed from records, one read from file-style JSON and one given boards
        // directly, so the leaves are compared for every way a sample can be filled.
        std::vector<std::unique_ptr<Kestrum4Log>> logs;
        for (const QByteArray &line :
             {record({group("25.1"), emptyGroup(), emptyGroup(), emptyGroup()}),
              record({group("25.1"), group("24.0"), group("23.0"), group("22.0")}),
              record({group("---"), group(""), emptyGroup(), emptyGroup()})}) {
            logs.push_back(std::make_unique<Kestrum4Log>());
            QCOMPARE(logs.back()->parseRecord(line), 0);
        }
        // A sample as a file may hold it: fields missing, and no date.
        QJsonArray boards;
        // One board per slot, each with its wet text, a "---" dry reading and its slot number as
        // water level, and every other field missing.
        for (int board = 0; board < Kestrum4Log::MaxBoards; ++board)
            boards.append(QJsonObject{{"wetTemperature", QString::number(20 + board)},
                                      {"dryTemperature", "---"},
                                      {"waterLevel", board}});
        logs.push_back(std::make_unique<Kestrum4Log>());
        logs.back()->fromJson(QJsonObject{{"enviromentalFactorsList", boards}});
        // More boards than the instrument has, as a caller may set them.
        QVector<Kestrum4EnvironmentalFactors> moreBoards;
        // MaxBoards + 2 boards, reusing the JSON boards in turn through board % MaxBoards.
        for (int board = 0; board < Kestrum4Log::MaxBoards + 2; ++board)
            moreBoards.append(Kestrum4EnvironmentalFactors::fromJson(
                boards.at(board % Kestrum4Log::MaxBoards).toObject()));
        logs.push_back(std::make_unique<Kestrum4Log>());
        logs.back()->setEnviromentalFactorsList(moreBoards);

        for (const auto &log : logs) {
            const auto direct =
                leafColumns([&log](SampleLeaves &leaves) { log->readLeaves(leaves); });
            QCOMPARE(direct, leafColumns([&log](SampleLeaves &leaves) {
                         // The same sample's leaves built from its JSON; the two column maps must
                         // match exactly.
                         leaves.addJson(QString(), log->toJson());
                     }));
            // Leaf names are dotted JSON paths, and board 0's WBGTi is there even when the source
            // had no WBGTi field.
            QVERIFY(direct.contains("enviromentalFactorsList.0.WBGTi"));
        }
    }

    // A sample of a data file read straight from its text is the sample
    // fromJson reads from Qt's value of the same text; any text of another
    // form is left to Qt, and leaves the sample as it was.
    void samplesReadFromPlainText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("plain");
        // Groups "25.1", "---" and "" give two boards, so the written text holds both a measured
        // reading and "---".
        Kestrum4Log written;
        written.parseRecord(record({group("25.1"), group("---"), group(""), emptyGroup()}));
        const QJsonDocument asWritten(written.toJson());
        QTest::newRow("as this system writes it")
            << asWritten.toJson(QJsonDocument::Indented) << true;
        QTest::newRow("compact") << asWritten.toJson(QJsonDocument::Compact) << true;
        // Keys out of order, a negative tilt and an empty reading, with every other key missing.
        const QByteArray board = R"({"tiltStatus": -3, "wetTemperature": "20.5", "WBGTi": ""})";
        const auto sample = [&board](const QByteArray &member) {
            return R"({"enviromentalFactorsList": [)" + board + "]," + member + "}";
        };
        QTest::newRow("keys in any order, some missing")
            << sample(R"( "date" : "21/06/15,08:31:00-12" )") << true;
        QTest::newRow("no date, no board")
            << QByteArray(R"( {"enviromentalFactorsList":[]} )") << true;
        QTest::newRow("empty") << QByteArray("{}") << true;
        // Four boards are read directly; five, in the rows below, are left to Qt.
        QTest::newRow("as many boards as the instrument has")
            << QByteArray(R"({"enviromentalFactorsList": [{}, {}, {}, {}]})") << true;
        QTest::newRow("white space of every kind")
            << QByteArray("\t{\r\n\"date\" :\n\"x\" }\n") << true;
        // Left to Qt: what Qt reads otherwise, or refuses.
        const QList<QPair<const char *, QByteArray>> others{
            {"an escape", sample(R"("date": "21\/06\/15,08:31:00-12")")},
            {"not ASCII", sample("\"date\": \"21/06/15 \xc2\xb0\"")},
            {"a tab inside a text", sample("\"date\": \"21/06/15\t08:31\"")},
            {"a key twice", sample(R"("date": "a", "date": "b")")},
            {"a board's key twice",
             R"({"enviromentalFactorsList": [{"WBGTi": "1", "WBGTi": "2"}]})"},
            {"a key not read", sample(R"("extra": 1)")},
            {"a number for a text", R"({"enviromentalFactorsList": [{"WBGTi": 25.1}]})"},
            {"a text for a number", R"({"enviromentalFactorsList": [{"waterLevel": "1"}]})"},
            {"a fraction", R"({"enviromentalFactorsList": [{"waterLevel": 1.0}]})"},
            {"an exponent", R"({"enviromentalFactorsList": [{"waterLevel": 1e2}]})"},
            {"ten digits", R"({"enviromentalFactorsList": [{"waterLevel": 1234567890}]})"},
            {"a leading zero", R"({"enviromentalFactorsList": [{"waterLevel": 01}]})"},
            {"null", R"({"enviromentalFactorsList": [{"waterLevel": null}]})"},
            {"a board not an object", R"({"enviromentalFactorsList": [1]})"},
            {"more boards than the instrument has",
             R"({"enviromentalFactorsList": [{}, {}, {}, {}, {}]})"},
            {"boards not an array", R"({"enviromentalFactorsList": {}})"},
            {"a date not a text", R"({"date": 5})"},
            {"a trailing comma", R"({"date": "x",})"},
            {"no comma", R"({"date": "x" "enviromentalFactorsList": []})"},
            {"text after the object", R"({"date": "x"} x)"},
            {"unterminated", R"({"date": "x")"},
            {"an array", "[]"},
        };
        for (const auto &other : others)
            QTest::newRow(other.first) << other.second << false;
    }

    void samplesReadFromPlainText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, plain);
        Kestrum4Log direct;
        // The log starts from a parsed record, so a refused text can be seen to change nothing.
        direct.parseRecord(record({group("19.0"), emptyGroup(), emptyGroup(), emptyGroup()}));
        const QJsonObject before = direct.toJson();
        QCOMPARE(direct.readJsonText(text.constData(), text.constData() + text.size() - 1), plain);
        if (!plain) {
            // A refused text leaves the sample exactly as it was before the call.
            QCOMPARE(direct.toJson(), before);
            return;
        }
        QJsonParseError error;
        // An accepted text must also parse in Qt without error, and fromJson of Qt's object must
        // give the same date and the same JSON.
        const QJsonDocument qt = QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        Kestrum4Log fromQt;
        fromQt.fromJson(qt.object());
        QCOMPARE(direct.registerDate(), fromQt.registerDate());
        QCOMPARE(direct.toJson(), fromQt.toJson());
    }

    void pageOne()
    {
        Kestrum4Results results;
        // After the page number and two fixed fields, the fields are the run length in seconds,
        // start, stop, pause in seconds, sample time and unit letter.
        QCOMPARE(results.parseHeaderPage1(page("1,7,0,3725,\"21/06/15,08:30:00-12\","
                                               "\"21/06/15,09:34:10-12\",125,60,C")),
                 0);
        const KestrumRunHeader &header = results.header();
        // 3725 seconds is 1 hour, 2 minutes and 5 seconds.
        QCOMPARE(header.duration, QString("01:02:05"));
        // The pause of 125 seconds is 2 minutes and 5 seconds.
        QCOMPARE(header.pauseTime, QString("00:02:05"));
        QCOMPARE(header.sampleTime, 60);
        QCOMPARE(header.unity, degrees("C"));
        // A date ending in "-12" is read with a -03:00 offset.
        QCOMPARE(header.startTime.toString(Qt::ISODate), QString("2021-06-15T08:30:00-03:00"));
        QCOMPARE(header.stopTime.toString(Qt::ISODate), QString("2021-06-15T09:34:10-03:00"));
        // Without the unit field the page is refused with -1.
        QCOMPARE(results.parseHeaderPage1(page("1,7,0,3725,\"21/06/15,08:30:00-12\","
                                               "\"21/06/15,09:34:10-12\",125,60")),
                 -1);
        // A reply numbered as page 2 is refused by the page 1 parser.
        QCOMPARE(results.parseHeaderPage1(page("2,7,0,3725,\"21/06/15,08:30:00-12\","
                                               "\"21/06/15,09:34:10-12\",125,60,C")),
                 -1);
        // Refused pages leave the header read earlier as it was.
        QCOMPARE(results.header().duration, QString("01:02:05"));
    }

    void boardPages_data()
    {
        QTest::addColumn<QByteArray>("page2");
        QTest::addColumn<QByteArray>("page3");
        QTest::addColumn<QByteArray>("page4");
        // Expansions is the count kept, serials the boards kept with their serial, and means and
        // extremes the lengths of wbgtList and maxMinTemperatures.
        QTest::addColumn<int>("expansions");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<int>("means");
        QTest::addColumn<int>("extremes");
        QTest::newRow("main unit only") << QByteArray("2,7,0") << QByteArray("3,7,27.1,28.2,,,,,,")
                                        << QByteArray("4,7,20,18,30,25,40,35" + QByteArray(18, ','))
                                        << 0 << QStringList() << 1 << 1;
        // A board needs a serial, a certification and a quoted date on page 2; page 4 carries only
        // the main unit's six extremes, so extremes stays 1.
        QTest::newRow("one expansion board")
            << QByteArray("2,7,1,EXP0001,\"CERT 7\",\"21/05/01,10:00:00+00\"")
            << QByteArray("3,7,27.1,28.2,26.0,27.0,,,,") << QByteArray("4,7,20,18,30,25,40,35") << 1
            << QStringList{"EXP0001"} << 2 << 1;
        // A count of 1000 is kept as 3, although no board fields follow it.
        QTest::newRow("1000 boards announced in three fields")
            << QByteArray("2,7,1000") << QByteArray("3,7,27.1,28.2")
            << QByteArray("4,7,20,18,30,25,40,35") << 3 << QStringList() << 1 << 1;
        // The second board lacks its date, so only the first serial is kept; the board's
        // incomplete pair and extremes are dropped, leaving only the main unit's values.
        QTest::newRow("two boards announced, one and a half sent")
            << QByteArray("2,7,2,EXP0001,\"CERT 7\",\"21/05/01,10:00:00+00\",EXP0002,\"C\"")
            << QByteArray("3,7,27.1,28.2,26.0") << QByteArray("4,7,20,18,30,25,40,35,1,2,3") << 2
            << QStringList{"EXP0001"} << 1 << 1;
        // A negative count gives 0 boards, and an empty first value drops even the main unit's
        // mean and extremes.
        QTest::newRow("negative count")
            << QByteArray("2,7,-4,EXP0001,C,21/05/01,10:00:00+00")
            << QByteArray("3,7,,28.2,26.0,27.0")
            << QByteArray("4,7,,18,30,25,40,35,20,18,30,25,40,35") << 0 << QStringList() << 0 << 0;
        // An empty group right after the main unit ends the values, so the boards after it are not
        // read.
        QTest::newRow("empty group between boards")
            << QByteArray("2,7,3") << QByteArray("3,7,27.1,28.2,,,26.0,27.0,25.0,26.0")
            << QByteArray("4,7,20,18,30,25,40,35,,,,,,,21,18,30,25,40,35") << 3 << QStringList()
            << 1 << 1;
    }

    void boardPages()
    {
        QFETCH(QByteArray, page2);
        QFETCH(QByteArray, page3);
        QFETCH(QByteArray, page4);
        QFETCH(int, expansions);
        QFETCH(QStringList, serials);
        QFETCH(int, means);
        QFETCH(int, extremes);
        Kestrum4Results results;
        QCOMPARE(results.parseHeaderPage2(page(page2)), 0);
        QCOMPARE(results.parseHeaderPage3(page(page3)), 0);
        QCOMPARE(results.parseHeaderPage4(page(page4)), 0);
        QCOMPARE(results.numberOfExpansions(), expansions);
        // boardCount counts the main unit as well: 1 + expansions.
        QCOMPARE(results.boardCount(), 1 + expansions);
        QStringList read;
        for (const Kestrum4ExpansionBoard &board : results.expansionBoardList())
            read.append(board.SN());
        QCOMPARE(read, serials);
        QCOMPARE(results.wbgtList().size(), means);
        QCOMPARE(results.maxMinTemperatures().size(), extremes);
        const QJsonObject json = results.toJson();
        QCOMPARE(json.value("numberOfExpansions"), QJsonValue(expansions));
        // The JSON board list holds only the boards that have a serial, while numberOfExpansions
        // keeps the count.
        QCOMPARE(json.value("expansionBoardList").toArray().size(), serials.size());
    }

    void boardValuesByHand()
    {
        Kestrum4Results results;
        QCOMPARE(
            results.parseHeaderPage2(page("2,7,1,EXP0001,\"CERT 7\",\"21/05/01,10:00:00+00\"")), 0);
        // The board's WBGTi is "---" while its WBGTo is 27.0.
        QCOMPARE(results.parseHeaderPage3(page("3,7,27.15,28.2,---,27.0,,,,")), 0);
        // Only two of the board's six extremes follow, so only the main unit's extremes are
        // checked.
        QCOMPARE(results.parseHeaderPage4(page("4,7,20,18,30,25,40,35,35.25,---")), 0);
        const Kestrum4MaxMinTemperatures main = results.maxMinTemperatures().at(0);
        QCOMPARE(main.wetTMax(), 20.0);
        QCOMPARE(main.wetTMin(), 18.0);
        QCOMPARE(main.dryTMax(), 30.0);
        QCOMPARE(main.dryTMin(), 25.0);
        QCOMPARE(main.globeTMax(), 40.0);
        QCOMPARE(main.globeTMin(), 35.0);
        QCOMPARE(results.wbgtList().at(0).WBGTiMed(), 27.15);
        // A "---" reading is stored as NaN and written as JSON null.
        QVERIFY(std::isnan(results.wbgtList().at(1).WBGTiMed()));

        const QJsonObject json = results.toJson();
        QCOMPARE(json.value("wbgtList").toArray().at(1).toObject(),
                 (QJsonObject{{"WBGTiMed", QJsonValue::Null}, {"WBGToMed", 27.0}}));
        QCOMPARE(json.value("expansionBoardList").toArray().at(0).toObject(),
                 (QJsonObject{{"SN", "EXP0001"},
                              {"calibration", QJsonObject{{"date", "21/05/01,10:00:00+00"},
                                                          {"certification", "CERT 7"}}}}));
        Kestrum4Results reread;
        reread.fromJson(json);
        // Reading its own JSON back gives identical JSON, null mean included.
        QCOMPARE(reread.toJson(), json);
    }

    void configurationIsTheKestrum2One()
    {
        Kestrum4Config config;
        QCOMPARE(config.toJson(),
                 (QJsonObject{{"productName", "KESTRUM 4"}, {"unity", ""}, {"sampleTime", ""}}));
        const QList<QPair<QByteArray, QString>> replies{
            {"5", "00:05"}, {"90", "01:30"}, {"6000", "100:00"}};
        for (const auto &reply : replies) {
            config.setSampleTimeFromReply(reply.first);
            QCOMPARE(config.sampleTime(), reply.second);
        }
        QCOMPARE(config.fromJson(R"({"unity":"°F","sampleTime":"02:00"})"), 0);
        QCOMPARE(config.unitLetter(), QString("F"));
        // "02:00" gives 2 * 60 = 120 seconds, and "°F" gives the letter F.
        QCOMPARE(config.intervalSeconds(), 120);
    }

    // Replies cut, padded and scrambled at random must never be read past
    // their end (the sanitizer build checks every access).
    void hostileReplies()
    {
        // One seed per header page and a record's tail, each long enough to fill every board slot.
        const QList<QByteArray> seeds{
            "2,7,3,EXP0001,\"CERT 7\",\"21/05/01,10:00:00+00\",EXP0002,C,21/05/01,10:00:00+00",
            "3,7,27.1,28.2,26.0,27.0,25.0,26.0,24.0,25.0",
            "4,7,20,18,30,25,40,35,21,18,30,25,40,35,22,18,30,25,40,35,23,18,30,25,40,35",
            "1,7,0,3725,\"21/06/15,08:30:00-12\",\"21/06/15,09:34:10-12\",125,60,C",
            record({group("25.1"), group("24.0"), group("23.0"), group("22.0")}).mid(10)};
        // The fixed seed makes every run of the test feed the same 4000 texts.
        QRandomGenerator random(20210615);
        for (int round = 0; round < 4000; ++round) {
            QByteArray text = seeds.at(round % seeds.size());
            // A cut from 0 up to the whole text, so empty and complete texts both occur.
            const int cut = random.bounded(text.size() + 1);
            text = text.left(cut);
            for (int edits = random.bounded(4); edits > 0 && !text.isEmpty(); --edits) {
                const int at = random.bounded(text.size());
                // Comma is listed twice so that it is picked twice as often; NUL, quote, minus,
                // digit, newline and space cover the other separators and values.
                const char pick[] = {',', ',', '\0', '"', '-', '9', '\n', ' '};
                text[at] = pick[random.bounded(int(sizeof pick))];
            }
            Kestrum4Results results;
            // Every text goes to all four page parsers whatever its page number; results are
            // ignored, and only the bounds below must hold.
            results.parseHeaderPage1(page(text));
            results.parseHeaderPage2(page(text));
            results.parseHeaderPage3(page(text));
            results.parseHeaderPage4(page(text));
            // However malformed the input, there are 1 to 4 boards, at most 3 in the expansion
            // list and at most 4 means, extremes and record groups.
            QVERIFY(results.boardCount() >= 1 && results.boardCount() <= 4);
            QVERIFY(results.expansionBoardList().size() <= 3);
            QVERIFY(results.wbgtList().size() <= 4 && results.maxMinTemperatures().size() <= 4);
            Kestrum4Log log;
            log.parseRecord("+VFRDXP: " + text);
            QVERIFY(log.enviromentalFactorsList().size() <= 4);
            // toJson runs on every parsed state so that writing out partial values is checked as
            // well.
            results.toJson();
            log.toJson();
        }
    }
};

QTEST_MAIN(TestKestrum4Run)
#include "tst_kestrum4run.moc"
