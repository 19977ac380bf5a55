/*
 * Unit tests for Schedule, a programmed measurement. Each private slot builds a fresh Schedule
 * either by parsing an instrument reply with parseScheduleReply or by loading form JSON through
 * fromJson, then checks the fields, derived times and JSON it gives back. The form helper builds
 * the JSON that the tests feed to fromJson. Each data-driven slot pairs a _data method that fills
 * named rows with a body that fetches each row, covering refused records, the maximum-duration
 * check and overlap with an existing schedule.
 */
#include "DeviceDateTime.h"
#include "Schedule.h"

#include <QJsonObject>
#include <QtTest>

namespace {

// Builds form JSON for a schedule labelled "Shift" on the given month day; the pause fields are
// added only when pause is non-empty, so the default call yields a schedule with no pause.
QJsonObject form(const QString &start, const QString &stop, int day = 12,
                 const QString &pause = QString(), const QString &resume = QString())
{
    QJsonObject json{
        {"monthDay", day}, {"label", "Shift"}, {"startTime", start}, {"stopTime", stop}};
    // The comma operator makes the three inserts one statement, so all of them run under this if
    // without braces.
    if (!pause.isEmpty())
        json.insert("pausable", true), json.insert("pauseTime", pause),
            json.insert("resumeTime", resume);
    return json;
}

} // namespace

// A programmed measurement: from the instrument's record and from the form's
// JSON, its duration and whether it meets another schedule.
class TestSchedule : public QObject
{
    Q_OBJECT

private slots:
    void fromInstrumentRecord()
    {
        Schedule schedule;
        // A reply has seven comma-separated fields: a leading 0, the index, the quoted label, then
        // the quoted start, pause, resume and stop stamps; a return of 0 means the reply was
        // accepted.
        QCOMPARE(schedule.parseScheduleReply(
                     "0,3,\"Shift A\",\"21/10/29,08:00:00-12\",\"21/10/29,12:00:00-12\","
                     "\"21/10/29,13:00:00-12\",\"21/10/29,17:00:00-12\"\n"),
                 0);
        QCOMPARE(schedule.index(), 3);
        QCOMPARE(schedule.label(), QString("Shift A"));
        QCOMPARE(schedule.monthDay(), 29);
        QVERIFY(schedule.pausable());
        QCOMPARE(schedule.startTime(), QString("08:00"));
        QCOMPARE(schedule.pauseTime(), QString("12:00"));
        QCOMPARE(schedule.resumeTime(), QString("13:00"));
        QCOMPARE(schedule.stopTime(), QString("17:00"));
        // Only the month day is taken from the stamp: the expected date is whatever
        // nextMonthDay(29) yields, not the stamp's own year and month.
        QCOMPARE(schedule.startDateTime().date(), nextMonthDay(29).date());
        // 08:00 to 17:00 is 9 hours; taking away the 12:00 to 13:00 pause leaves 8 * 3600 = 28800
        // measured seconds.
        QCOMPARE(schedule.measuredSeconds(), 8 * 3600);
    }

    void recordWithoutPauseAndLatin1Label()
    {
        Schedule schedule;
        // Empty fifth and sixth fields mean no pause, and the label's byte outside ASCII must come
        // back as the accented character compared below.
        QCOMPARE(schedule.parseScheduleReply("0,1,\"Tur\xe9, Nacht\",\"21/10/05,22:00:00+00\",,,"
                                             "\"21/10/06,06:00:00+00\""),
                 0);
        QCOMPARE(schedule.label(), QString::fromUtf8("Turé, Nacht"));
        QVERIFY(!schedule.pausable());
        QCOMPARE(schedule.pauseTime(), QString());
        QCOMPARE(schedule.resumeTime(), QString());
        // toJson writes "-" rather than an empty string for a missing pause or resume.
        QCOMPARE(schedule.toJson().value("pauseTime").toString(), QString("-"));
        QCOMPARE(schedule.toJson().value("resumeTime").toString(), QString("-"));
        // 22:00 to 06:00 crosses midnight.
        QCOMPARE(schedule.stopDateTime(), schedule.startDateTime().addSecs(8 * 3600));
    }

    // A label keeps a quote it holds: the instrument sends it as it is.
    void labelWithAQuote()
    {
        Schedule schedule;
        QCOMPARE(schedule.parseScheduleReply("0,2,\"Tubo 5\" linha\",\"21/10/28,08:00:00-12\",,,"
                                             "\"21/10/28,12:00:00-12\""),
                 0);
        // The quote inside the label, followed by a space, does not end the field.
        QCOMPARE(schedule.label(), QString("Tubo 5\" linha"));
        QCOMPARE(schedule.stopTime(), QString("12:00"));
    }

    void refusedRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        // Each row must make parseScheduleReply return -1: a wrong field count, a leading field
        // other than 0, bad quoting, bytes outside the quotes, and stamps that are cut, empty or
        // out of range.
        QTest::newRow("six fields") << QByteArray("0,3,\"A\",\"21/10/29,08:00:00-12\",,");
        QTest::newRow("first field not 0")
            << QByteArray("1,3,\"A\",\"21/10/29,08:00:00-12\",,,\"21/10/29,09:00:00-12\"");
        QTest::newRow("a quote left open")
            << QByteArray("0,3,\"A,\"21/10/29,08:00:00-12\",,,\"21/10/29,09:00:00-12\"");
        QTest::newRow("cut inside the stop")
            << QByteArray("0,3,\"A\",\"21/10/29,08:00:00-12\",,,\"21/10/29,09:00");
        const QByteArray start = "\"21/10/28,08:00:00-12\"";
        const QByteArray stop = "\"21/10/28,12:00:00-12\"";
        QTest::newRow("a byte glued after the label") << "0,2,\"Shift A\"x," + start + ",,," + stop;
        QTest::newRow("a byte glued before the label")
            << "0,2,y\"Shift A\"," + start + ",,," + stop;
        QTest::newRow("a byte glued after the start") << "0,2,\"Shift A\"," + start + "7,,," + stop;
        QTest::newRow("the start cut to its date") << "0,2,\"Shift A\",\"21/10/28\",,," + stop;
        QTest::newRow("a start of no date") << "0,2,\"Shift A\",\",\",,," + stop;
        QTest::newRow("an empty stop") << "0,2,\"Shift A\"," + start + ",,,";
        QTest::newRow("a stop at hour 25")
            << "0,2,\"Shift A\"," + start + ",,,\"21/10/28,25:00:00-12\"";
        QTest::newRow("a pause that does not read")
            << "0,2,\"Shift A\"," + start + ",\"21/10/28,1x:00:00-12\",\"21/10/28,10:30:00-12\"," +
                   stop;
    }

    void refusedRecords()
    {
        QFETCH(QByteArray, record);
        Schedule schedule;
        QCOMPARE(schedule.parseScheduleReply(record), -1);
    }

    void fromFormJson()
    {
        Schedule schedule;
        schedule.fromJson(form("07:30", "16:00", 12, "12:00", "12:45"));
        QCOMPARE(schedule.monthDay(), 12);
        QCOMPARE(schedule.label(), QString("Shift"));
        QCOMPARE(schedule.startTime(), QString("07:30"));
        QCOMPARE(schedule.pauseTime(), QString("12:00"));
        QCOMPARE(schedule.resumeTime(), QString("12:45"));
        QCOMPARE(schedule.stopTime(), QString("16:00"));
        QCOMPARE(schedule.startDateTime().date(), nextMonthDay(12).date());
        const QJsonObject json = schedule.toJson();
        QCOMPARE(json.value("startTime").toString(), QString("07:30"));
        QCOMPARE(json.value("monthDay").toInt(), 12);
        // Although the form set pausable, toJson leaves that key out.
        QVERIFY(!json.contains("pausable"));

        Schedule empty;
        empty.fromJson(QJsonObject());
        // With no fields at all, the start time falls back to "00:00" and no pause is set.
        QCOMPARE(empty.startTime(), QString("00:00"));
        QVERIFY(!empty.pausable());
    }

    void duration_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<bool>("fits");
        // Against the 32400-second (9 hour) limit set in duration(), 08:00 to 17:00 is exactly
        // 32400 seconds and fits, while 17:01 gives 32460 and does not.
        QTest::newRow("exactly 9 hours") << form("08:00", "17:00") << true;
        QTest::newRow("9 hours 1 minute") << form("08:00", "17:01") << false;
        // A stop before the start wraps past midnight: 22:00 to 06:00 is 28800 seconds.
        QTest::newRow("overnight 8 hours") << form("22:00", "06:00") << true;
        // The pause is subtracted: 36000 minus 3600 is 32400 and fits, but 36000 minus 1800 leaves
        // 34200.
        QTest::newRow("10 hours with a 1-hour pause")
            << form("07:00", "17:00", 12, "12:00", "13:00") << true;
        QTest::newRow("10 hours with a 30-minute pause")
            << form("07:00", "17:00", 12, "12:00", "12:30") << false;
    }

    void duration()
    {
        QFETCH(QJsonObject, json);
        QFETCH(bool, fits);
        Schedule schedule;
        schedule.fromJson(json);
        schedule.setMaxDuration(32400);
        QCOMPARE(schedule.fitsMaxDuration(), fits);
    }

    void availability_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("free");
        // Every row is checked against an existing 08:00 to 12:00 schedule on the same day; a
        // shared endpoint counts as a clash, so a 12:00 start gives 0 while 12:01 gives 1.
        QTest::newRow("touches at 12:00") << "12:00"
                                          << "16:00" << 0;
        QTest::newRow("after it") << "12:01"
                                  << "16:00" << 1;
        QTest::newRow("inside it") << "09:00"
                                   << "10:00" << 0;
        QTest::newRow("around it") << "07:00"
                                   << "13:00" << 0;
        QTest::newRow("stops inside it") << "06:00"
                                         << "08:30" << 0;
        QTest::newRow("before it") << "05:00"
                                   << "07:59" << 1;
    }

    void availability()
    {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(int, free);
        Schedule existing;
        existing.fromJson(form("08:00", "12:00"));
        Schedule candidate;
        candidate.fromJson(form(start, stop));
        // isFree returns an int: 1 when the candidate clashes with none of the listed schedules,
        // and 0 when it clashes with one.
        QCOMPARE(candidate.isFree({&existing}), free);
        // With an empty list, the candidate is free.
        QCOMPARE(candidate.isFree({}), 1);
    }
};

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
