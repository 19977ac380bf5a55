/*
 * Checks the two sound level meter result types against device-style header pages. Most cases are
 * QTest data tables whose rows give the page text and the expected return: 0 for accepted and -1
 * for refused. The helpers build those pages: each line gets the "+VFXPHDR: " prefix, a
 * single-line page ends in a newline, and a multi-line page ends each line in a carriage return
 * before its final newline. The band, round-trip and config checks drive both models through the
 * SoundLevelResults base with parsePage(n, text), so one page must behave alike for either. Row
 * names count comma-separated pieces, so a quoted date with its inner comma counts as two.
 */
#include "DeviceDateTime.h"
#include "models/bemari/BemariConfig.h"
#include "models/bemari/BemariPlusConfig.h"
#include "models/bemari/BemariPlusResults.h"
#include "models/bemari/BemariResults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>

namespace {

// One page line as the device link hands it to a parser.
QByteArray line(const QByteArray &fields)
{
    return "+VFXPHDR: " + fields;
}

QByteArray page(const QByteArray &fields)
{
    // A single-line page is one prefixed line closed by a newline, without the carriage return
    // that lines() adds.
    return line(fields) + "\n";
}

// Lines of a multi-line page, each ended by the instrument's carriage return.
QByteArray lines(const QList<QByteArray> &texts)
{
    QByteArray text;
    for (const QByteArray &t : texts)
        text += line(t) + '\r';
    // For {"a", "b"} the result is "+VFXPHDR: a\r+VFXPHDR: b\r\n".
    return text + '\n';
}

// Builds `sent` page-3 band lines that each announce `announced` bands, as pieces page, 1, count,
// band index, quoted frequency and a fixed 60.0 level. The frequency doubles from 31.5, so band 0
// reads "31.50", band 1 "63.00" and band 2 "126.00".
QByteArray bandLines(int announced, int sent)
{
    QList<QByteArray> texts;
    for (int i = 0; i < sent; ++i)
        texts.append("3,1," + QByteArray::number(announced) + "," + QByteArray::number(i) + ",\"" +
                     QByteArray::number(std::ldexp(31.5, i), 'f', 2) + "\",60.0");
    return lines(texts);
}

// The identity page has 13 pieces: the quoted start and end dates each split in two, and the 3725
// in the ninth piece is what identityPage expects as the pause "01:02:05" (3725 s = 1 h 2 min 5
// s).
const QByteArray kPage1 = "1,4,\"DOCK\",3600,\"24/05/13,08:15:00+00\",\"24/05/13,09:15:00+00\","
                          "3725,1,\"Fast\",\"A\",\"1/1\"";

// A "BEMARI+" weighting line; `levels` holds Leq to the S maximum.
QByteArray weightingLine(const QByteArray &first, const QList<QByteArray> &levels)
{
    // After `first` come 1, the weighting letter, 0 and 0, then Leq, exposure and peak, then three
    // min/max pairs. Each pair is followed by the quoted time of its maximum (08:16, 08:17,
    // 08:18). The keys read later show that the pairs run I, F, S: LZIMaxDateTime gives 08:16 and
    // LASMaxDateTime gives 08:18.
    return first + ",1,Z,0,0," + levels.at(0) + ',' + levels.at(1) + ',' + levels.at(2) + ',' +
           levels.at(3) + ',' + levels.at(4) + ",\"24/05/13,08:16:00+00\"," + levels.at(5) + ',' +
           levels.at(6) + ",\"24/05/13,08:17:00+00\"," + levels.at(7) + ',' + levels.at(8) +
           ",\"24/05/13,08:18:00+00\"";
}

// The nine texts are in levelTexts order, so a parsed weighting compares equal to this list
// unchanged.
const QList<QByteArray> kLevels{"80.1", "112.0", "123.5", "52.1", "99.8",
                                "55.3", "97.2",  "57.0",  "95.4"};

// Flattens one weighting as eq, exposure and peak, then the min and max of each time weighting, in
// the same order the page carries them.
QStringList levelTexts(const FreqWeightedOutputLevels *w)
{
    QStringList texts{w->eq(), w->exposure(), w->peak()};
    for (const LevelTimeWeightedOutput *t : w->levels())
        texts << t->min() << t->max();
    return texts;
}

} // namespace

// The sound level meters' results: the header page parsers, the duration
// text, the results JSON and the configuration record.
class TestBemariResults : public QObject
{
    Q_OBJECT

private slots:
    void identityPage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<bool>("startValid");
        QTest::newRow("complete") << page(kPage1) << 0 << "DOCK"
                                  << "01:02:05" << true;
        // Twelve pieces, one short of the identity page, so the page is refused and label, pause
        // and start stay empty.
        QTest::newRow("12 fields") << page("1,4,\"DOCK\",3600,,,,,,1,Fast,A") << -1 << ""
                                   << "" << false;
        // Thirteen pieces, but the leading 2 marks another page, so the page is refused.
        QTest::newRow("another page") << page("2,4,\"DOCK\",3600,,,,,,1,Fast,A,1/1") << -1 << ""
                                      << "" << false;
        // An unquoted label is still read. With the pause piece empty and the start date's first
        // half empty, the page is accepted with no pause text and an invalid start.
        QTest::newRow("no pause, no start date")
            << page("1,4,DOCK,3600,,08:15:00+00,,,,1,Fast,A,1/1") << 0 << "DOCK"
            << "" << false;
    }

    void identityPage()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        QFETCH(QString, label);
        QFETCH(QString, pause);
        QFETCH(bool, startValid);
        BemariResults r;
        // The getters are compared even on refusal, so a refused page must leave label and pause
        // empty.
        QCOMPARE(r.parseHeaderPage1(text), result);
        QCOMPARE(r.label(), label);
        QCOMPARE(r.pauseTime(), pause);
        QCOMPARE(r.startTime().isValid(), startValid);
        // Weighting and octave arrive quoted in kPage1 yet must read as Fast and 1/1.
        if (startValid) {
            QCOMPARE(r.startTime(), parseDeviceDateTime("24/05/13,08:15:00+00"));
            QCOMPARE(r.timeWeighting(), QString("Fast"));
            QCOMPARE(r.octaveAnalysis(), QString("1/1"));
        }
    }

    void durationText_data()
    {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59") << "59"
                            << "00:00:59";
        QTest::newRow("3725") << "3725"
                              << "01:02:05";
        // An empty duration formats as zero time rather than as empty text.
        QTest::newRow("empty") << ""
                               << "00:00:00";
        // Hours are not wrapped: 360000 s is 100 h and prints with three digits.
        QTest::newRow("100 hours") << "360000"
                                   << "100:00:00";
    }

    void durationText()
    {
        QFETCH(QString, seconds);
        QFETCH(QString, text);
        BemariResults r;
        r.setDuration(seconds);
        QCOMPARE(r.durationStr(), text);
        QCOMPARE(r.toJson().value("durationStr").toString(), text);
    }

    void levelPage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("levels"); // lEq, lFMax, SEL, lPeak
        // The pieces are page 2, 4, lEq, two levels no getter here checks, lFMax, the two-piece
        // time of the maximum, SEL and peak.
        QTest::newRow("ten fields")
            << page("2,4,78.3,96.1,55.2,94.7,\"24/05/13,08:16:00+00\",110.2,121.4") << 0
            << QStringList{"78.3", "94.7", "110.2", "121.4"};
        QTest::newRow("ten fields, field 8 empty")
            << page("2,4,78.3,96.1,55.2,94.7,\"24/05/13,08:16:00+00\",,121.4") << 0
            << QStringList{"78.3", "94.7", "---", "121.4"};
        // Without the SEL and peak pieces, both read "---", the text for a missing level.
        QTest::newRow("eight fields") << page("2,4,78.3,96.1,55.2,94.7,\"24/05/13,08:16:00+00\"")
                                      << 0 << QStringList{"78.3", "94.7", "---", "---"};
        // Nine pieces give SEL but no peak, and SEL still reads "---", so the pair is taken only
        // when both pieces are there.
        QTest::newRow("nine fields")
            << page("2,4,78.3,96.1,55.2,94.7,\"24/05/13,08:16:00+00\",110.2") << 0
            << QStringList{"78.3", "94.7", "---", "---"};
        // The date piece lacks its time, so the page is refused after lEq and lFMax were stored.
        // SEL and peak stay empty, not "---".
        QTest::newRow("no time of the maximum")
            << page("2,4,78.3,96.1,55.2,94.7,\"24/05/13,\",110.2,121.4") << -1
            << QStringList{"78.3", "94.7", "", ""};
        // Seven pieces are too few to read anything, so every level stays empty.
        QTest::newRow("seven fields")
            << page("2,4,78.3,96.1,55.2,94.7,\"24/05/13\"") << -1 << QStringList{"", "", "", ""};
    }

    void levelPage()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        QFETCH(QStringList, levels);
        BemariResults r;
        QCOMPARE(r.parseHeaderPage2(text), result);
        QCOMPARE((QStringList{r.lEq(), r.lFMax(), r.sel(), r.lPeak()}), levels);
        // lMaxDateTime is valid exactly when the page was accepted.
        QCOMPARE(r.lMaxDateTime().isValid(), result == 0);
    }

    void bandPage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("bands");
        QTest::newRow("ten of ten") << bandLines(10, 10) << 0 << 10;
        // With nine of ten announced lines the page is refused, but the nine bands read stay in
        // leqList.
        QTest::newRow("nine of ten") << bandLines(10, 9) << -1 << 9;
        // An analysis gives a band at each one-third-octave position of the
        // weighting tables at most; the lines past one more are not read.
        QTest::newRow("as many as the weighting tables hold") << bandLines(36, 36) << 0 << 36;
        QTest::newRow("one more") << bandLines(37, 37) << -1 << 37;
        QTest::newRow("a thousand") << bandLines(1000, 1000) << -1 << 37;
        // An empty announced count with no band lines is accepted as a run without bands.
        QTest::newRow("short first line, none announced") << page("3,1,,0") << 0 << 0;
        // A page holding only the prefix and newline is likewise accepted with no bands.
        QTest::newRow("no line at all") << page("") << 0 << 0;
        // Lines of which not one can be read: no run without bands, but an
        // unreadable page.
        QTest::newRow("short lines announcing ten")
            << lines({"3,1,10,0,31.50", "3,1,10,1"}) << -1 << 0;
        QTest::newRow("lines that are no band lines")
            << lines({"\x1f\x7f+garbled", "x,y,z,1,2,3"}) << -1 << 0;
        // The second line starts with 4, so reading stops there. One band is kept, and the page is
        // refused since two were announced.
        QTest::newRow("bands end at another page's line")
            << lines({"3,1,2,0,31.50,60.0", "4,1,2,1,63.00,60.0"}) << -1 << 1;
    }

    void bandPage()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        QFETCH(int, bands);
        // The same text goes through parsePage(3, …) for both models, so band parsing must agree
        // between them.
        for (bool plus : {false, true}) {
            std::unique_ptr<SoundLevelResults> r;
            if (plus)
                r.reset(new BemariPlusResults);
            else
                r.reset(new BemariResults);
            QCOMPARE(r->parsePage(3, text), result);
            QCOMPARE(r->leqList().size(), bands);
        }
        // Band texts keep their double quotes.
        BemariResults r;
        // Unlike Fast and 1/1 on the identity page, the frequency text is not unquoted.
        r.parseHeaderPage3(bandLines(1, 1));
        QCOMPARE(r.leqList().at(0)->frequency(), QString("\"31.50\""));
    }

    void checkAndStatisticsPages()
    {
        BemariResults r;
        // Both check levels are empty and each date is a bare quoted comma. The page is accepted,
        // the levels read "---", and the dates reach the JSON as empty strings.
        QCOMPARE(r.parseHeaderPage4(page("4,1,,,\",\",\",\"")), 0);
        QCOMPARE(r.preChk(), QString("---"));
        QCOMPARE(r.posChk(), QString("---"));
        QJsonObject json = r.toJson();
        QCOMPARE(json.value("preChkDate").toString(), QString(""));
        QCOMPARE(json.value("posChkDate").toString(), QString(""));
        // A full page sets the post-check date from its two-piece quoted text.
        QCOMPARE(r.parseHeaderPage4(
                     page("4,1,94.0,93.9,\"24/05/13,08:10:00+00\",\"24/05/13,09:20:00+00\"")),
                 0);
        QCOMPARE(r.posChkDate(), parseDeviceDateTime("24/05/13,09:20:00+00"));
        // Six pieces, one date short, and the page is refused.
        QCOMPARE(r.parseHeaderPage4(page("4,1,94.0,93.9,\",\"")), -1);

        // Seven pieces with L50 empty are accepted, and the empty statistic reads "---". Six
        // pieces are refused below.
        QCOMPARE(r.parseHeaderPage5(page("5,1,88.1,85.4,,63.2,60.7")), 0);
        QCOMPARE((QStringList{r.l05(), r.l10(), r.l50(), r.l90(), r.l95()}),
                 (QStringList{"88.1", "85.4", "---", "63.2", "60.7"}));
        QCOMPARE(r.parseHeaderPage5(page("5,1,88.1,85.4,,63.2")), -1);
    }

    void plusIdentityPage_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("overloaded");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sampleTime");
        QTest::newRow("13 fields") << QByteArray() << false << "AUTO"
                                   << "1";
        QTest::newRow("14 fields") << QByteArray(",0") << false << "AUTO"
                                   << "1";
        QTest::newRow("15 fields, overloaded") << QByteArray(",0,1") << true << "AUTO"
                                               << "1";
        // The overload flag must read exactly 1, so "01" leaves it false.
        QTest::newRow("flag 01") << QByteArray(",0,01,AUTO") << false << "AUTO"
                                 << "1";
        // Quotes around the mode are stripped. Only upper-case MANUAL blanks the sample time to
        // "---"; lower-case manual is kept as typed, and the sample time stays "1".
        QTest::newRow("manual") << QByteArray(",0,0,\"MANUAL\"") << false << "MANUAL"
                                << "---";
        QTest::newRow("manual in lower case") << QByteArray(",0,,manual") << false << "manual"
                                              << "1";
    }

    void plusIdentityPage()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, overloaded);
        QFETCH(QString, mode);
        QFETCH(QString, sampleTime);
        BemariPlusResults r;
        // The mode is AUTO before any page is read.
        QCOMPARE(r.mode(), QString("AUTO"));
        QCOMPARE(r.parsePage1(page(kPage1 + tail)), 0);
        QCOMPARE(r.overloaded(), overloaded);
        QCOMPARE(r.mode(), mode);
        QCOMPARE(r.sampleTime(), sampleTime);
    }

    void plusWeightingPage()
    {
        BemariPlusResults r;
        // Page 1 is read first because its overload flag decides how page 2's levels are read. The
        // trailing 0,0 leaves the flag clear.
        QCOMPARE(r.parsePage1(page(kPage1 + ",0,0")), 0);
        // Field 0 is not tested; empty fields are stored as they came.
        QList<QByteArray> withEmpty = kLevels;
        withEmpty[1] = "";
        // Lines are taken by position as Z, C and A, whatever their weighting piece says. The
        // second line's emptied exposure therefore shows up as LCE "".
        QCOMPARE(r.parsePage2(lines({weightingLine("2", kLevels), weightingLine("7", withEmpty),
                                     weightingLine("2", kLevels)})),
                 0);
        QCOMPARE(r.freqWeightedLevels().size(), 3);
        QCOMPARE(levelTexts(r.freqWeightedLevels().at(0)),
                 (QStringList{"80.1", "112.0", "123.5", "52.1", "99.8", "55.3", "97.2", "57.0",
                              "95.4"}));
        QCOMPARE(r.weightedText("LCE"), QString(""));
        // This comes from the third line's second maximum time, 08:17.
        QCOMPARE(r.weightedText("LAFMaxDateTime"), QString("24/05/13,08:17:00+00"));

        // A short page is refused and the levels held stay.
        QCOMPARE(r.parsePage2(lines({weightingLine("2", kLevels), weightingLine("2", kLevels)})),
                 -1);
        QList<QByteArray> shortLine = kLevels;
        QByteArray cut = weightingLine("2", shortLine);
        // Chops from the last comma to the end, dropping the S-maximum time so the middle line is
        // one piece short.
        cut.chop(cut.size() - cut.lastIndexOf(','));
        QCOMPARE(
            r.parsePage2(lines({weightingLine("2", kLevels), cut, weightingLine("2", kLevels)})),
            -1);
        // Both refused pages left the first page's values in place: LZEq is still 80.1 and LCE is
        // still empty.
        QCOMPARE(r.weightedText("LZEq"), QString("80.1"));
        QCOMPARE(r.weightedText("LCE"), QString(""));
    }

    void overloadedRunReadsOL()
    {
        BemariPlusResults r;
        // With overload flag 1 and mode AUTO, every level read afterwards becomes OL.
        QCOMPARE(r.parsePage1(page(kPage1 + ",0,1,AUTO")), 0);
        QCOMPARE(r.parsePage2(lines({weightingLine("2", kLevels), weightingLine("2", kLevels),
                                     weightingLine("2", kLevels)})),
                 0);
        for (const FreqWeightedOutputLevels *w : r.freqWeightedLevels())
            QCOMPARE(levelTexts(w), QVector<QString>(9, "OL").toList());
        // The times of the maxima are kept.
        QCOMPARE(r.weightedText("LZIMaxDateTime"), QString("24/05/13,08:16:00+00"));
        QCOMPARE(r.weightedText("LASMaxDateTime"), QString("24/05/13,08:18:00+00"));
        // The statistics page also reads OL for all five values, including the empty L10 piece.
        QCOMPARE(r.parsePage5(page("5,1,88.1,,76.9,63.2,60.7")), 0);
        QCOMPARE((QStringList{r.l05(), r.l10(), r.l50(), r.l90(), r.l95()}),
                 QVector<QString>(5, "OL").toList());
    }

    void plusJsonHoldsTheWeightedKeys()
    {
        BemariPlusResults r;
        // Before page 2 the 36 keys are there, empty.
        QJsonObject json = r.toJson();
        QStringList keys;
        for (const QString &key : json.keys()) {
            // Filtering by the LZ, LC and LA prefixes must catch only the weighted keys, so no
            // other JSON key may start with them.
            if (key.startsWith("LZ") || key.startsWith("LC") || key.startsWith("LA"))
                keys.append(key);
        }
        QCOMPARE(keys.size(), 36);
        keys.sort();
        QStringList expected = BemariPlusResults::weightedKeys();
        expected.sort();
        QCOMPARE(keys, expected);
        for (const QString &key : qAsConst(keys))
            QCOMPARE(json.value(key).toString(), QString(""));
        QCOMPARE(json.value("mode").toString(), QString("AUTO"));
        // The overall levels are not sent by this model.
        QCOMPARE(json.value("lEq").toString(), QString(""));
        QCOMPARE(json.value("SEL").toString(), QString(""));
        QCOMPARE(json.value("lMaxDateTime").toString(), QString(""));

        r.parsePage2(lines({weightingLine("2", kLevels), weightingLine("2", kLevels),
                            weightingLine("2", kLevels)}));
        json = r.toJson();
        // LApeak comes from the third line's peak, and LCSMax from the S maximum in its last pair.
        QCOMPARE(json.value("LApeak").toString(), QString("123.5"));
        QCOMPARE(json.value("LCSMax").toString(), QString("95.4"));
    }

    void resultsJsonRoundTrip()
    {
        for (bool plus : {false, true}) {
            std::unique_ptr<SoundLevelResults> r(
                plus ? static_cast<SoundLevelResults *>(new BemariPlusResults) : new BemariResults);
            // The plus model reads three extra pieces, ending in an unquoted MANUAL mode; the base
            // model takes kPage1 as it is.
            QCOMPARE(r->parsePage(1, page(kPage1 + (plus ? ",0,0,MANUAL" : ""))), 0);
            if (plus)
                QCOMPARE(
                    r->parsePage(2, lines({weightingLine("2", kLevels), weightingLine("2", kLevels),
                                           weightingLine("2", kLevels)})),
                    0);
            else
                QCOMPARE(r->parsePage(2, page("2,4,78.3,96.1,55.2,94.7,\"24/05/13,08:16:00+00\","
                                              ",121.4")),
                         0);
            QCOMPARE(r->parsePage(3, bandLines(3, 3)), 0);
            // The post-check level is empty and its date a bare comma. The JSON must hold
            // posChkDate as "", and fromJson must turn that back into an invalid date.
            QCOMPARE(r->parsePage(4, page("4,1,94.0,,\"24/05/13,08:10:00+00\",\",\"")), 0);
            QCOMPARE(r->parsePage(5, page("5,1,88.1,85.4,,63.2,60.7")), 0);
            const QJsonObject json = r->toJson();
            QCOMPARE(json.value("leqList").toArray().size(), 3);
            QCOMPARE(json.value("posChkDate").toString(), QString(""));

            std::unique_ptr<SoundLevelResults> read(
                plus ? static_cast<SoundLevelResults *>(new BemariPlusResults) : new BemariResults);
            read->fromJson(json);
            // A second object filled by fromJson must write identical JSON, so every key toJson
            // emits must also be read back.
            QCOMPARE(read->toJson(), json);
            QVERIFY(!read->posChkDate().isValid());
        }
    }

    void configurationRecord()
    {
        // A new BEMARI+ configuration serializes to its product name and three empty settings, and
        // to nothing more.
        const QJsonObject fresh{{"productName", "BEMARI+"},
                                {"timeWeighting", ""},
                                {"frequencyWeighting", ""},
                                {"octaveAnalysis", ""}};
        BemariPlusConfig plus;
        QCOMPARE(plus.toJson(), fresh);

        BemariConfig config;
        const QString chosen = R"({"productName": "BEMARI+", "timeWeighting": "Impulse",
                                   "frequencyWeighting": "Z", "octaveAnalysis": "1/3"})";
        // Another model's name is not read.
        QCOMPARE(config.fromJson(chosen), 0);
        // BemariConfig writes its own product name, whatever the JSON held.
        QCOMPARE(config.toJson().value("productName").toString(), QString("BEMARI"));
        BemariConfig copy;
        // The written JSON, turned into text and read back, gives an equal record.
        QCOMPARE(copy.fromJson(QString::fromUtf8(QJsonDocument(config.toJson()).toJson())), 0);
        QCOMPARE(copy.toJson(), config.toJson());

        // What is refused changes nothing.
        for (const QString &refused :
             {QString("not JSON"), QString("[]"), QString(R"({"octaveAnalysis": "1/3"})"),
              QString(R"({"timeWeighting": 1, "frequencyWeighting": "Z",
                          "octaveAnalysis": "1/3"})")}) {
            // Each of these returns -1 and keeps timeWeighting as Impulse: text that is not JSON,
            // an array, an object missing two keys, and a number where a string is needed.
            QCOMPARE(config.fromJson(refused), -1);
            QCOMPARE(config.timeWeighting(), QString("Impulse"));
        }
    }
};

QTEST_MAIN(TestBemariResults)
#include "tst_bemariresults.moc"
