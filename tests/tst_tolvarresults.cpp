/*
 * Tests the pump's header-page parser. Each test builds a "+VFXPHDR:" line from one known-good
 * field list, changes one field or the field count, and checks the return code of parseHeader, the
 * getters and toJson. fields() and page() are stateless builders. Every slot parses into its own
 * fresh results object, so nothing carries over between rows. Rows marked tolvar4 use
 * Tolvar4Results, whose page holds one extra field, so count and index checks are made for both
 * models. The last two slots check toJson on objects that were never parsed.
 */
#include "DeviceDateTime.h"
#include "models/tolvar/Tolvar4Results.h"
#include "models/tolvar/TolvarResults.h"

#include <QJsonArray>
#include <QtTest>
#include <memory>

// Header page 1 of a pump run into its results, the run's duration and the
// results' JSON.
class TestTolvarResults : public QObject
{
    Q_OBJECT

private:
    // The fields of a "TOLVAR 3 PLUS" header page 1 (a "TOLVAR 4" adds its
    // status after the volume, field 11).
    static QStringList fields(bool tolvar4)
    {
        // Sixteen entries hold twenty comma-separated fields, because each of the four quoted
        // date-times contains a comma. Indexes used below refer to entries: 0 is the page number,
        // 2 the label, 3 the sampler type, 4 the sample time, 5 the set time, 7 the backpressure,
        // 8 the flow set-point, 11 the volume and 12 to 15 the date-times.
        QStringList fields{"1",
                           "7",
                           "\"AREA 2\"",
                           "\"CASSETTE\"",
                           "60",
                           "3661",
                           "300",
                           "12.5",
                           "2.00",
                           "2.01",
                           "1.98",
                           "120.5",
                           "\"24/05/17,08:00:00-12\"",
                           "\"24/05/17,16:05:00-12\"",
                           "\"24/05/17,07:50:00-12\"",
                           "\"24/05/17,16:15:00-12\""};
        // Inserting at 12 moves the date-times to entries 13 to 16, giving 21 comma-separated
        // fields.
        if (tolvar4)
            fields.insert(12, "3");
        return fields;
    }

    static QByteArray page(const QStringList &fields)
    {
        // join adds no quoting, so callers must quote texts themselves; the prefix and trailing
        // newline make the text look like a device line.
        return "+VFXPHDR: " + fields.join(',').toLatin1() + "\n";
    }

    static std::unique_ptr<TolvarResults> make(bool tolvar4)
    {
        // Both models are returned through the base pointer so one test body drives both; Tolvar4
        // getters need a qobject_cast back.
        return std::unique_ptr<TolvarResults>(tolvar4 ? new Tolvar4Results : new TolvarResults);
    }

private slots:
    void readsEveryField_data()
    {
        QTest::addColumn<bool>("tolvar4");
        QTest::newRow("TOLVAR 3 PLUS") << false;
        QTest::newRow("TOLVAR 4") << true;
    }

    void readsEveryField()
    {
        QFETCH(bool, tolvar4);
        auto results = make(tolvar4);
        QCOMPARE(results->parseHeader(page(fields(tolvar4))), 0);
        QCOMPARE(results->label(), QString("AREA 2"));
        QCOMPARE(results->samplerTypeLabel(), QString("CASSETTE"));
        QCOMPARE(results->sampleTime(), QString("60"));
        // 3661 s is 1 h + 1 min + 1 s.
        QCOMPARE(results->timeSet(), QString("01:01:01"));
        QCOMPARE(results->pause(), QString("300"));
        // Unlike sample records, the header's backpressure is not scaled: "12.5" reads as 12.5.
        QCOMPARE(results->backpressure(), 12.5);
        QCOMPARE(results->flowSet(), 2.0);
        // The check flows stay text, keeping "2.01" as written, while flowSet's "2.00" becomes the
        // number 2.
        QCOMPARE(results->flowPreCheck(), QString("2.01"));
        QCOMPARE(results->flowPosCheck(), QString("1.98"));
        QCOMPARE(results->flowVolume(), 120.5);
        QCOMPARE(results->startTime(), parseDeviceDateTime("24/05/17,08:00:00-12"));
        QCOMPARE(results->stopTime(), parseDeviceDateTime("24/05/17,16:05:00-12"));
        QCOMPARE(results->preCheckTime(), parseDeviceDateTime("24/05/17,07:50:00-12"));
        QCOMPARE(results->posCheckTime(), parseDeviceDateTime("24/05/17,16:15:00-12"));
        // Stop 16:05 minus start 08:00 is 8 h 5 min = 29100 s, plus the sample time of 60 gives
        // 29160. The 300 in the expression is those 5 minutes, not the pause field.
        QCOMPARE(results->duration(), QString::number(60 + 8 * 3600 + 300));
        QCOMPARE(results->pauseStr(), QString("00:05:00"));
        const QJsonObject json = results->toJson();
        // JSON keeps the device's own date-time text rather than reformatting it.
        QCOMPARE(json.value("startTime").toString(), QString("24/05/17,08:00:00-12"));
        QCOMPARE(json.value("pause").toString(), QString("300"));
        // 29160 s formatted as hours, minutes and seconds.
        QCOMPARE(json.value("durationStr").toString(), QString("08:06:00"));
        if (tolvar4) {
            QCOMPARE(qobject_cast<Tolvar4Results *>(results.get())->expStatus(), QString("3"));
            QCOMPARE(json.value("expStatus"), QJsonValue("3"));
        } else {
            // For the base model the key is absent, not written empty.
            QVERIFY(!json.contains("expStatus"));
        }
    }

    void refusedPageChangesNothing_data()
    {
        QTest::addColumn<bool>("tolvar4");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("pageNumber");
        QTest::addColumn<int>("result");
        // Only one field short is refused. The counts are raw comma fields, with each date-time
        // counted twice.
        QTest::newRow("19 fields") << false << 19 << "1" << -1;
        QTest::newRow("20 fields") << false << 20 << "1" << 0;
        QTest::newRow("TOLVAR 4, 20 fields") << true << 20 << "1" << -1;
        QTest::newRow("TOLVAR 4, 21 fields") << true << 21 << "1" << 0;
        // The page number must be exactly "1": a leading zero, a leading blank or another page
        // number is refused.
        QTest::newRow("page 01") << false << 20 << "01" << -1;
        QTest::newRow("page blank 1") << false << 20 << " 1" << -1;
        QTest::newRow("page 8") << true << 21 << "8" << -1;
        // With count 0 the list is empty, so the page-number write is skipped and the line is just
        // the prefix and the newline.
        QTest::newRow("empty page") << false << 0 << "" << -1;
    }

    void refusedPageChangesNothing()
    {
        QFETCH(bool, tolvar4);
        QFETCH(int, count);
        QFETCH(QString, pageNumber);
        QFETCH(int, result);
        // Split into single fields, then cut to `count`.
        QStringList all = fields(tolvar4).join(',').split(',');
        // Cutting to 19 leaves the last date-time as an unclosed quote; mid returns fewer items
        // when the count exceeds the list.
        all = all.mid(0, count);
        if (!all.isEmpty())
            all[0] = pageNumber;
        auto results = make(tolvar4);
        QCOMPARE(results->parseHeader(page(all)), result);
        // A refused page leaves the label empty and the start time invalid, while an accepted one
        // fills both.
        QCOMPARE(results->label().isEmpty(), result != 0);
        QCOMPARE(results->startTime().isValid(), result == 0);
    }

    void fieldValues_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // Field indexes here are into the sixteen-entry list, where a quoted date-time is one
        // entry.
        QTest::newRow("set time 3661") << 5 << "3661"
                                       << "timeSet" << QJsonValue("01:01:01");
        QTest::newRow("set time 0") << 5 << "0"
                                    << "timeSet" << QJsonValue("00:00:00");
        QTest::newRow("set time empty") << 5 << ""
                                        << "timeSet" << QJsonValue("00:00:00");
        QTest::newRow("set time letters") << 5 << "abc"
                                          << "timeSet" << QJsonValue("00:00:00");
        // 360000 s is 100 h; hours do not wrap into days.
        QTest::newRow("set time 100 h") << 5 << "360000"
                                        << "timeSet" << QJsonValue("100:00:00");
        QTest::newRow("backpressure 12.5") << 7 << "12.5"
                                           << "backpressure" << QJsonValue(12.5);
        // Letters in the backpressure read as 0, yet an empty set-point or a "---" volume is
        // written as null.
        QTest::newRow("backpressure letters") << 7 << "ab"
                                              << "backpressure" << QJsonValue(0.0);
        QTest::newRow("flow set-point left empty") << 8 << ""
                                                   << "flowSet" << QJsonValue();
        QTest::newRow("volume ---") << 11 << "---"
                                    << "flowVolume" << QJsonValue();
        // The outer quotes are stripped, and é survives because toLatin1 can hold it.
        QTest::newRow("quoted label") << 2 << "\"Café\""
                                      << "label" << QJsonValue("Café");
        // Being text, the value keeps its trailing zero.
        QTest::newRow("pre-check kept as text") << 9 << "1.50"
                                                << "flowPreCheck" << QJsonValue("1.50");
        // A date-time without its date writes an empty startTime.
        QTest::newRow("no start date") << 12 << "\",08:00:00-12\""
                                       << "startTime" << QJsonValue("");
    }

    void fieldValues()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QStringList all = fields(false);
        all[field] = text;
        TolvarResults results;
        QCOMPARE(results.parseHeader(page(all)), 0);
        // QJsonValue() is Null, while value() of a missing key is Undefined. Null rows therefore
        // demand that the key is present and null.
        QCOMPARE(results.toJson().value(key), value.isUndefined() ? QJsonValue() : value);
    }

    // A comma inside a quoted text is the text's; a text cut inside its
    // quotes leaves the page unreadable.
    void commaInsideQuotesStays()
    {
        QStringList all = fields(false);
        // Holding a comma makes the label two raw fields.
        all[2] = "\"A,B\"";
        TolvarResults results;
        QCOMPARE(results.parseHeader(page(all)), 0);
        QCOMPARE(results.label(), QString("A,B"));
        // The next field still reads correctly, so the inner comma shifted nothing.
        QCOMPARE(results.samplerTypeLabel(), QString("CASSETTE"));
        // The line cut in its last date-time: fields enough, but unreadable.
        all.last() = "\"24/05/17,16:15";
        TolvarResults cut;
        QCOMPARE(cut.parseHeader(page(all)), -1);
        // Nothing from the readable front of the line is kept.
        QVERIFY(cut.label().isEmpty());
    }

    void duration_data()
    {
        QTest::addColumn<QString>("sampleTime");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("durationStr");
        // 3600 s between start and stop, plus 100, gives 3700 s, shown as 01:01:40.
        QTest::newRow("one hour") << "100"
                                  << "24/05/17,10:00:00+00"
                                  << "24/05/17,11:00:00+00"
                                  << "3700"
                                  << "01:01:40";
        // "," is a date-time with neither date nor time; without both ends the duration is the
        // sample time alone.
        QTest::newRow("no start or stop") << "100"
                                          << ","
                                          << ","
                                          << "100"
                                          << "00:01:40";
        QTest::newRow("no stop") << "100"
                                 << "24/05/17,10:00:00+00"
                                 << ","
                                 << "100"
                                 << "00:01:40";
        QTest::newRow("no start") << "100"
                                  << ","
                                  << "24/05/17,11:00:00+00"
                                  << "100"
                                  << "00:01:40";
        // Month 13 cannot be read, so the stop counts as missing.
        QTest::newRow("unreadable stop") << "100"
                                         << "24/05/17,10:00:00+00"
                                         << "24/13/45,11:00:00+00"
                                         << "100"
                                         << "00:01:40";
        // Zones are applied, not ignored: with the zone in quarter hours, -12 puts 10:00 at 13:00
        // UTC, one hour before the stop.
        QTest::newRow("zones differ") << "0"
                                      << "24/05/17,10:00:00-12"
                                      << "24/05/17,14:00:00+00"
                                      << "3600"
                                      << "01:00:00";
        // A negative span gives 0 overall, so even the sample time of 100 is dropped.
        QTest::newRow("stop before start") << "100"
                                           << "24/05/17,11:00:00+00"
                                           << "24/05/17,10:00:00+00"
                                           << "0"
                                           << "00:00:00";
        // An unreadable sample time counts as 0.
        QTest::newRow("sample time letters") << "x"
                                             << "24/05/17,10:00:00+00"
                                             << "24/05/17,11:00:00+00"
                                             << "3600"
                                             << "01:00:00";
        // Four days and four hours make 100 h, shown without wrapping.
        QTest::newRow("100 hours") << "0"
                                   << "24/05/17,00:00:00+00"
                                   << "24/05/21,04:00:00+00"
                                   << "360000"
                                   << "100:00:00";
    }

    void duration()
    {
        QFETCH(QString, sampleTime);
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, duration);
        QFETCH(QString, durationStr);
        QStringList all = fields(false);
        all[4] = sampleTime;
        // Start and stop go into entries 12 and 13, quoted as the device sends them.
        all[12] = '"' + start + '"';
        all[13] = '"' + stop + '"';
        TolvarResults results;
        QCOMPARE(results.parseHeader(page(all)), 0);
        QCOMPARE(results.duration(), duration);
        QCOMPARE(results.durationStr(), durationStr);
        QCOMPARE(results.toJson().value("durationStr").toString(), durationStr);
    }

    // None of these results was ever parsed.
    void freshResultsWriteNullNumbers()
    {
        Tolvar4Results results;
        const QJsonObject json = results.toJson();
        // Unset numbers are written as null rather than 0, unlike the battery and coulomb counters
        // checked below.
        for (const char *key : {"backpressure", "flowSet", "flowVolume", "flowMax", "flowMin",
                                "flowAvg", "backpressureMax", "backpressureMin", "backpressureAvg"})
            QVERIFY2(json.value(key).isNull(), key);
        for (const char *key :
             {"label", "sampleTime", "samplerTypeLabel", "timeSet", "flowPreCheck", "flowPosCheck",
              "duration", "pause", "expStatus", "startTime", "stopTime", "preCheckTime",
              "posCheckTime", "stopReason"})
            QCOMPARE(json.value(key), QJsonValue(""));
        // With nothing parsed the duration formats as a zero clock.
        QCOMPARE(json.value("durationStr"), QJsonValue("00:00:00"));
        QCOMPARE(json.value("leqList"), QJsonValue(QJsonArray()));
        for (const char *key :
             {"vbatStart", "vbatStop", "coulombCounterStart", "coulombCounterStop"})
            QCOMPARE(json.value(key), QJsonValue(0));
    }

    void infiniteNumbersWriteNull()
    {
        TolvarResults results;
        // Infinities are written as null, while the finite average is kept.
        results.setFlowMax(qInf());
        results.setFlowMin(-qInf());
        results.setFlowAvg(2.5);
        const QJsonObject json = results.toJson();
        QVERIFY(json.value("flowMax").isNull());
        QVERIFY(json.value("flowMin").isNull());
        QCOMPARE(json.value("flowAvg"), QJsonValue(2.5));
    }
};

QTEST_GUILESS_MAIN(TestTolvarResults)
#include "tst_tolvarresults.moc"
