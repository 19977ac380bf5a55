/*
 * Tests Dravo2Results on its own, with no link or simulator. Hand-built reply texts go to
 * parseDosimeterConfig and to parseHeader1 through parseHeader7, and each test checks the return
 * value (0 accepted, -1 refused), the fields it sets and what toJson writes. The helpers page and
 * lines shape replies the way the download hands them over. Other tests cover the defaults of a
 * fresh object and the hearing protector data taken in by refreshGeneralData.
 */
#include "DeviceDateTime.h"
#include "models/dravo2/Dravo2Results.h"

#include <QJsonArray>
#include <QtTest>

// The header pages and the dosimeter configuration reply of a dosimeter run,
// as the download hands them over (prefix kept, the final OK trimmed to "\n").
class TestDravo2Results : public QObject
{
    Q_OBJECT

private:
    using Parser = int (Dravo2Results::*)(QByteArray);

    // One reply line: the "+VFXPHDR: " prefix, the fields, then "\n".
    static QByteArray page(const QByteArray &fields) { return "+VFXPHDR: " + fields + "\n"; }
    // Several lines as the download leaves them: "\n\r" between lines.
    static QByteArray lines(const QByteArray &prefix, const QList<QByteArray> &texts)
    {
        // For prefix P and texts {"a", "b"} this builds "Pa\n\rPb\n".
        QByteArray reply;
        for (int i = 0; i < texts.size(); ++i)
            reply += (i ? "\n\r" : "") + prefix + texts.at(i);
        return reply + "\n";
    }
    static QList<QByteArray> bandLines(int count, int announced)
    {
        QList<QByteArray> texts;
        for (int i = 0; i < count; ++i)
            texts.append("6,3," + QByteArray::number(announced) + "," + QByteArray::number(i) +
                         ",125.00,7" + QByteArray::number(i));
        return texts;
    }

private slots:
    void freshResultsWriteTheDefaults()
    {
        Dravo2Results results;
        const QJsonObject json = results.toJson();
        QCOMPARE(json.value("workingHours").toString(), QString("08:00"));
        QCOMPARE(json.value("labelDos1").toString(), QString("NHO-01"));
        QCOMPARE(json.value("labelDos2").toString(), QString("NR-15"));
        QCOMPARE(json.value("labelDosUSER").toString(), QString("USER"));
        QCOMPARE(json.value("dos1exchangeRate").toString(), QString("3"));
        QCOMPARE(json.value("dos2exchangeRate").toString(), QString("5"));
        QCOMPARE(json.value("dosUSERexchangeRate").toString(), QString("3"));
        // Each listed key must be present as an empty string, not left out.
        for (const char *key : {"doseDos1", "neDos2", "nenDosUSER", "dailyDoseDos1", "l10", "nPk",
                                "preCal", "posCalDate", "preCalDate", "label"})
            QVERIFY2(json.value(key).isString() && json.value(key).toString().isEmpty(), key);
        QCOMPARE(json.value("leqList").toArray().size(), 0);
        // The default of -1 is returned only when the key is missing or not a number, so 0 shows
        // vbatStart is written as the number 0.
        QCOMPARE(json.value("vbatStart").toInt(-1), 0);
        // A run without a duration has no duration text to show.
        QCOMPARE(json.value("durationStr").toString(), QString("---"));
    }

    void configurationLinesFillEachDosimeter()
    {
        Dravo2Results results;
        const QByteArray reply = lines("+VFDOSCFG: ", {"1,\"ISO\",82,87,4,\"Fast\",\"C\"",
                                                       "2,\"NR 15\",79,84,5,\"Impulse\",\"Z\"",
                                                       "3,\"MINE\",70,90,6,\"Slow\",\"A\""});
        QCOMPARE(results.parseDosimeterConfig(reply), 0);
        QCOMPARE(results.labelDos1(), QString("ISO"));
        QCOMPARE(results.dos1exchangeRate(), QString("4"));
        QCOMPARE(results.labelDos2(), QString("NR 15"));
        QCOMPARE(results.dos2actionLevel(), QString("79"));
        QCOMPARE(results.dos2criterionLevel(), QString("84"));
        QCOMPARE(results.dos2exchangeRate(), QString("5"));
        QCOMPARE(results.dos2timeWeighting(), QString("Impulse"));
        QCOMPARE(results.dos2freqWeighting(), QString("Z"));
        QCOMPARE(results.labelDosUSER(), QString("MINE"));
        QCOMPARE(results.criterionLevel(), QString("90"));
    }

    // Each row puts a bad second line between two good ones: a dosimeter number outside 1-3, an
    // empty line, or a line one field short.
    void configurationRefusesUnknownAndShortLines_data()
    {
        QTest::addColumn<QByteArray>("secondLine");
        QTest::newRow("dosimeter 4") << QByteArray("4,\"X\",80,85,3,\"Slow\",\"A\"");
        QTest::newRow("empty line") << QByteArray("");
        QTest::newRow("six fields") << QByteArray("2,\"X\",80,85,3,\"Slow\"");
    }

    void configurationRefusesUnknownAndShortLines()
    {
        QFETCH(QByteArray, secondLine);
        Dravo2Results results;
        const QByteArray reply =
            lines("+VFDOSCFG: ", {"1,\"ISO\",82,87,4,\"Fast\",\"C\"", secondLine,
                                  "3,\"MINE\",70,90,6,\"Slow\",\"A\""});
        QCOMPARE(results.parseDosimeterConfig(reply), -1);
        // The line before stays read; the line after is never reached.
        QCOMPARE(results.labelDos1(), QString("ISO"));
        QCOMPARE(results.labelDos2(), QString("NR-15"));
        QCOMPARE(results.labelDosUSER(), QString("USER"));
    }

    // Page 1 needs nine fields and takes an optional tenth, the octave analysis. Quotes are
    // stripped, and the byte 0xE9 must come out as é, so the label is read as Latin-1.
    void pageOneSetsTheUserDosimeterAndOptionalOctave()
    {
        Dravo2Results results;
        QCOMPARE(results.parseHeader1(page("1,3,\"Caf\xe9 line\",\"60\",81,86,4,\"Fast\",\"C\"")),
                 0);
        QCOMPARE(results.label(), QString::fromUtf8("Café line"));
        QCOMPARE(results.sampleTime(), QString("60"));
        QCOMPARE(results.dosUSERactionLevel(), QString("81"));
        QCOMPARE(results.dosUSERcriterionLevel(), QString("86"));
        QCOMPARE(results.dosUSERexchangeRate(), QString("4"));
        QCOMPARE(results.dosUSERtimeWeighting(), QString("Fast"));
        QCOMPARE(results.dosUSERfreqWeighting(), QString("C"));
        // With no tenth field the octave analysis stays empty.
        QCOMPARE(results.octaveAnalysis(), QString());
        QCOMPARE(results.parseHeader1(page("1,3,\"L\",\"60\",81,86,4,\"Fast\",\"C\",\"1/1\"")), 0);
        QCOMPARE(results.octaveAnalysis(), QString("1/1"));
    }

    // Pages 2, 3 and 4 hold dose, TWA and Lavg for dosimeters 1, 2 and USER, with a label only on
    // pages 3 and 4. An empty level becomes "---", but an empty dose stays an empty string.
    void dosimeterPagesStoreDoseAndDashesForEmptyLevels()
    {
        Dravo2Results results;
        QCOMPARE(results.parseHeader2(page("2,3,45.1,,")), 0);
        QCOMPARE(results.doseDos1(), QString("45.1"));
        QCOMPARE(results.twaDos1(), QString("---"));
        QCOMPARE(results.lavgDos1(), QString("---"));
        // Page 2 carries no label, so the default remains.
        QCOMPARE(results.labelDos1(), QString("NHO-01"));
        QCOMPARE(results.parseHeader3(page("3,3,,81.2,82.3,\"NR 15\"")), 0);
        QCOMPARE(results.doseDos2(), QString());
        QCOMPARE(results.twaDos2(), QString("81.2"));
        QCOMPARE(results.labelDos2(), QString("NR 15"));
        QCOMPARE(results.parseHeader4(page("4,3,12.0,70.1,71.2,\"MINE\"")), 0);
        QCOMPARE(results.lavgDosUSER(), QString("71.2"));
        QCOMPARE(results.labelDosUSER(), QString("MINE"));
    }

    // Every single-line page checks its field count (and page number) before
    // it reads a field; a refused page changes nothing.
    void shortOrWrongPagesAreRefusedUntouched_data()
    {
        // Field counts in the row names split on every comma, including the one inside a quoted
        // date, so a date takes two fields and an empty date is written "\",\"".
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("page 1, 8 fields") << 1 << QByteArray("1,3,L,60,81,86,4,Fast");
        // "01" is refused though it means 1, so the page number must match as text.
        QTest::newRow("page 1, number 01") << 1 << QByteArray("01,3,L,60,81,86,4,Fast,C");
        QTest::newRow("page 2, 4 fields") << 2 << QByteArray("2,3,45.1,80.0");
        QTest::newRow("page 3, 7 fields") << 3 << QByteArray("3,3,45.1,80,81,\"X\",9");
        QTest::newRow("page 4, empty") << 4 << QByteArray("");
        QTest::newRow("page 5, 11 fields")
            << 5
            << QByteArray("5,3,86,80,71,4,600,\"24/05/17,08:30:00-12\",\"24/05/17,08:40:00-12\"");
        QTest::newRow("page 5, number 6")
            << 5
            << QByteArray("6,3,86,80,71,4,600,\"24/05/17,08:30:00-12\",\"24/05/17,08:40:00-12\",0");
        QTest::newRow("page 7, 7 fields")
            << 7 << QByteArray("7,3,94.0,93.9,\"24/05/17,08:00:00+00\",\"24/05/17\"");
        QTest::newRow("page 7, number 8") << 7 << QByteArray("8,3,94.0,93.9,\",\",\",\"");
    }

    void shortOrWrongPagesAreRefusedUntouched()
    {
        QFETCH(int, pageNumber);
        QFETCH(QByteArray, reply);
        const QList<Parser> parsers{&Dravo2Results::parseHeader1, &Dravo2Results::parseHeader2,
                                    &Dravo2Results::parseHeader3, &Dravo2Results::parseHeader4,
                                    &Dravo2Results::parseHeader5, &Dravo2Results::parseHeader6,
                                    &Dravo2Results::parseHeader7};
        Dravo2Results results;
        const QJsonObject before = results.toJson();
        // The parser is called through the member pointer; comparing the whole JSON with its
        // earlier state proves nothing changed.
        QCOMPARE((results.*parsers.at(pageNumber - 1))(page(reply)), -1);
        QCOMPARE(results.toJson(), before);
    }

    // Page 5 holds the percentile levels, peak count, duration, start, stop and pause. An empty
    // L10 becomes "---", and a start written "\",\"" stays null.
    void pageFiveStoresTimesAndKeepsMissingOnes()
    {
        Dravo2Results results;
        QCOMPARE(
            results.parseHeader5(page("5,3,,80.4,71.3,4,3723,\",\",\"24/05/17,09:32:03-12\",600")),
            0);
        QCOMPARE(results.l10(), QString("---"));
        QCOMPARE(results.l50(), QString("80.4"));
        QCOMPARE(results.nPk(), QString("4"));
        QCOMPARE(results.duration(), QString("3723"));
        // 3723 s is 1 h, 2 min and 3 s (3600 + 120 + 3), shown as "01:02:03".
        QCOMPARE(results.durationStr(), QString("01:02:03"));
        QVERIFY(results.startTime().isNull());
        QCOMPARE(results.stopTime(), parseDeviceDateTime("24/05/17,09:32:03-12"));
        // The last field, 600 s, is shown as the pause "00:10:00".
        QCOMPARE(results.pauseTime(), QString("00:10:00"));
        const QJsonObject json = results.toJson();
        QCOMPARE(json.value("stopTime").toString(), QString("24/05/17,09:32:03-12"));
        QCOMPARE(json.value("duration").toString(), QString("3723"));
    }

    // Each row gives the band lines received, the count they announce, whether a short line is
    // inserted, and the expected result.
    void pageSixChecksTheAnnouncedBandCount_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("announced");
        QTest::addColumn<bool>("cutLine");
        QTest::addColumn<int>("result");
        QTest::newRow("11 of 11") << 11 << 11 << false << 0;
        // One band fewer than announced is refused, yet the bands that arrived are still stored.
        QTest::newRow("10 of 11") << 10 << 11 << false << -1;
        // A line that is no band line is skipped.
        QTest::newRow("11 of 11 and a short line") << 11 << 11 << true << 0;
        // An analysis gives a band at each one-third-octave position of the
        // weighting tables at most.
        QTest::newRow("36 of 36") << 36 << 36 << false << 0;
        // 37 bands exceed the limit and are refused even when all 37 are announced.
        QTest::newRow("37 of 37") << 37 << 37 << false << -1;
    }

    void pageSixChecksTheAnnouncedBandCount()
    {
        QFETCH(int, received);
        QFETCH(int, announced);
        QFETCH(bool, cutLine);
        QFETCH(int, result);
        Dravo2Results results;
        QList<QByteArray> texts = bandLines(received, announced);
        if (cutLine)
            texts.insert(1, "6,3,11"); // never read past its end
        QCOMPARE(results.parseHeader6(lines("+VFXPHDR: ", texts)), result);
        // On success and on refusal alike, every band line received is kept and numFreq holds the
        // announced count.
        QCOMPARE(results.leqList().size(), received);
        QCOMPARE(results.numFreq(), QString::number(announced));
        const QJsonArray bands = results.toJson().value("leqList").toArray();
        QCOMPARE(bands.at(0).toObject().value("freqIdx").toString(), QString("0"));
        // The last band must be the last line sent (received 11 gives "710"), so a short line
        // inserted at position 1 neither takes a slot nor moves the bands.
        QCOMPARE(bands.last().toObject().value("leq").toString(),
                 "7" + QString::number(received - 1));
        // A second page replaces the bands of the first.
        QCOMPARE(results.parseHeader6(lines("+VFXPHDR: ", bandLines(2, 2))), 0);
        // Two bands replace the eleven or more read before.
        QCOMPARE(results.leqList().size(), 2);
    }

    // A page without bands is empty when it says so; a page of lines of
    // which not one is a band line is unreadable.
    void pageSixWithoutBands_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        // No reply, an empty line, and a line announcing 0 bands all read as an empty page with
        // result 0.
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("an empty line") << page("") << 0;
        QTest::newRow("no band announced") << page("6,3,0") << 0;
        // Both lines are too short to be bands, so nothing announced can be read.
        QTest::newRow("short lines announcing eleven")
            << lines("+VFXPHDR: ", {"6,3,11,0,31.50", "6,3,11"}) << -1;
        // Lines that belong to page 7 are not band lines, even when their fields would fit.
        QTest::newRow("lines of another page")
            << lines("+VFXPHDR: ", {"7,3,11,0,31.50,70.1", "7,3,11,1,63.00,71.0"}) << -1;
        QTest::newRow("garbled") << page("\x57+\x1f\x02garbled,\x7f") << -1;
    }

    void pageSixWithoutBands()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        Dravo2Results results;
        QCOMPARE(results.parseHeader6(reply), result);
        QCOMPARE(results.leqList().size(), 0);
    }

    // Page 7 holds the calibration levels before and after the run and their dates. An empty level
    // after the run becomes "---", and an empty date stays null and is written as "".
    void pageSevenWithoutCheckAfterTheRun()
    {
        Dravo2Results results;
        QCOMPARE(results.parseHeader7(page("7,3,94.0,,\"24/05/17,08:00:00+00\",\",\"")), 0);
        QCOMPARE(results.preCal(), QString("94.0"));
        QCOMPARE(results.posCal(), QString("---"));
        QCOMPARE(results.preCalDate(), parseDeviceDateTime("24/05/17,08:00:00+00"));
        QVERIFY(results.posCalDate().isNull());
        const QJsonObject json = results.toJson();
        QCOMPARE(json.value("posCal").toString(), QString("---"));
        QCOMPARE(json.value("posCalDate").toString(), QString());
        QCOMPARE(json.value("preCalDate").toString(), QString("24/05/17,08:00:00+00"));
    }

    // refreshGeneralData returns the number of keys it was given (10, then 2, then 3). Band keys
    // map to octave positions from 125 Hz: 125 to 0, 1000 to 3, 4000 to 5 and 8000 to 6.
    void hearingProtectorUpdateReplacesTheEarlierOne()
    {
        Dravo2Results results;
        QJsonObject full{{"datatype", "hearingprotect"},
                         {"hearProtectMfc", "ACME"},
                         {"hearProtectModel", "M1"},
                         {"stdNumber", 2},
                         {"NPS", 91.5},
                         {"NPSp", 70.25},
                         {"nps125", 80.5},
                         {"npsp8000", 60.0},
                         {"att1000", 22.0},
                         {"desv4000", 3.5}};
        QCOMPARE(results.refreshGeneralData(full), full.size());
        QCOMPARE(results.hearProtectMfc(), QString("ACME"));
        QCOMPARE(results.stdNumber(), 2);
        QCOMPARE(results.NPSp(), 70.25);
        QCOMPARE(results.nps()[0], 80.5);
        QCOMPARE(results.npsp()[6], 60.0);
        QCOMPARE(results.att()[3], 22.0);
        QCOMPARE(results.desv()[5], 3.5);

        const QJsonObject other{{"datatype", "updateAvORArep"}, {"hearProtectMfc", "X"}};
        // Another datatype leaves the protector unchanged.
        QCOMPARE(results.refreshGeneralData(other), 2);
        QCOMPARE(results.hearProtectMfc(), QString("ACME"));

        const QJsonObject texts{{"datatype", "hearingprotect"},
                                {"hearProtectModel", "M2"},
                                {"stdApplied", "ISO 4869-1"}};
        // A second protector update clears every value it does not give: manufacturer empty,
        // numbers 0.
        QCOMPARE(results.refreshGeneralData(texts), 3);
        QCOMPARE(results.hearProtectModel(), QString("M2"));
        QCOMPARE(results.stdApplied(), QString("ISO 4869-1"));
        QCOMPARE(results.hearProtectMfc(), QString());
        QCOMPARE(results.stdNumber(), 0);
        QCOMPARE(results.NPS(), 0.0);
        QCOMPARE(results.nps()[0], 0.0);
        QCOMPARE(results.att()[3], 0.0);
        // The protector is kept for the report only.
        QVERIFY(!results.toJson().contains("hearProtectModel"));
    }
};

QTEST_MAIN(TestDravo2Results)
#include "tst_dravo2results.moc"
