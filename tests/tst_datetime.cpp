/*
 * Tests the conversion between QDateTime and the instrument's "yy/MM/dd,hh:mm:ss±zz" text, whose
 * zone is a signed count of quarter hours (-12 is UTC-3, +23 is UTC+5:45, +56 is UTC+14). It also
 * tests the reply-field check, the wall-clock reader, the next-month-day rule and
 * Results::durationToString. Data slots feed rows through QFETCH into one comparison slot each.
 * The executable also serves as its own helper process: when kFirstDatesVariable is set, main
 * formats on many threads instead of running the tests. firstDatesOnSeveralThreads starts 100 such
 * children, so that the very first formatting in a fresh process is exercised from many threads at
 * once.
 */
#include "DeviceDateTime.h"
#include "Results.h"

#include <QProcess>
#include <QTimeZone>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Set for a child of firstDatesOnSeveralThreads: the threads it formats with.
const char *const kFirstDatesVariable = "VALTRIX_FIRST_DATES_THREADS";

// Formats this process's first dates on `threads` threads at once: the
// number of texts that are not the date.
int formatFirstDatesAtOnce(int threads)
{
    // 08:00 at UTC-3 must come out as "21/10/29,08:00:00-12", because -3 h is -12 quarter hours.
    // The lambdas capture this by reference, which holds because every thread is joined before the
    // function returns.
    const QDateTime dateTime(QDate(2021, 10, 29), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
    // Each thread spins on go until all threads have been created, so that their first calls to
    // formatDeviceDateTime overlap as closely as the scheduler allows.
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> formatting;
    for (int i = 0; i < threads; ++i) {
        formatting.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            if (formatDeviceDateTime(dateTime) != QLatin1String("21/10/29,08:00:00-12"))
                ++wrong;
        });
    }
    // Set only after the loop, once every thread exists.
    go = true;
    for (std::thread &thread : formatting)
        thread.join();
    // This count becomes the child's exit code, and the parent test expects 0.
    return wrong;
}

} // namespace

// Instrument date-time, duration and month-day texts.
class TestDateTime : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Built in UTC only to carry the date and time fields that the rows reuse.
        const QDateTime wallClock(QDate(2021, 10, 29), QTime(14, 20, 2), Qt::UTC);
        // Keeps the wall-clock fields and attaches the offset, so each row expects the text's own
        // digits at its own zone rather than one instant converted. "UTC-3" therefore means
        // 14:20:02 at -10800 s.
        auto at = [](const QDateTime &wall, int offset) {
            return QDateTime(wall.date(), wall.time(), QTimeZone(offset));
        };
        QTest::newRow("UTC") << "21/10/29,14:20:02+00" << at(wallClock, 0);
        QTest::newRow("UTC-3") << "21/10/29,14:20:02-12" << at(wallClock, -3 * 3600);
        // 5 h 45 min is 345 min, which is 23 quarter hours, hence "+23".
        QTest::newRow("UTC+5:45") << "21/10/29,14:20:02+23" << at(wallClock, 5 * 3600 + 45 * 60);
        QTest::newRow("2099 at UTC+1")
            << "99/12/31,23:59:59+04"
            << at(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC), 3600);
        // A text without a zone is read at offset 0.
        QTest::newRow("no zone reads as UTC") << "21/10/29,14:20:02" << at(wallClock, 0);
        // +56 quarter hours is exactly 14 h, the largest zone accepted. The +57 and -60 rows below
        // are past it and give no date.
        QTest::newRow("largest zone") << "21/10/29,14:20:02+56" << at(wallClock, 14 * 3600);
        QTest::newRow("29 February 2000")
            << "00/02/29,12:00:00+00"
            << at(QDateTime(QDate(2000, 2, 29), QTime(12, 0), Qt::UTC), 0);
        // 2001 is not a leap year, so 29 February invalidates the whole text. Rows with a null
        // QDateTime only check that parsing fails.
        QTest::newRow("no 29 February in 2001") << "01/02/29,12:00:00+00" << QDateTime();
        QTest::newRow("bad month") << "21/13/01,00:00:00+00" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        // What versions before no date was written as no text saved for one.
        QTest::newRow("a lone zone") << "-12" << QDateTime();
        QTest::newRow("zone beyond +14 h") << "21/10/29,14:20:02+57" << QDateTime();
        QTest::newRow("zone beyond -14 h") << "21/10/29,14:20:02-60" << QDateTime();
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime parsed = parseDeviceDateTime(text);
        // Validity is compared first, so a failed parse of a good text and a successful parse of a
        // bad one both stop here.
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (!expected.isValid())
            return;
        // Date, time and offset are compared separately because QDateTime's == compares instants.
        // That would accept a wrong wall clock paired with a compensating offset.
        QCOMPARE(parsed.date(), expected.date());
        QCOMPARE(parsed.time(), expected.time());
        QCOMPARE(parsed.offsetFromUtc(), expected.offsetFromUtc());
    }

    // Texts not written as a device date-time, as a link garbles one inside
    // its quotes: none reads, whatever its digits say.
    void garbled_data()
    {
        // Each row differs from a well-formed text by one byte, a missing or extra part, or a
        // wider or narrower field. The format must therefore match exactly from first byte to
        // last, with two digits in every numeric place.
        QTest::addColumn<QString>("text");
        QTest::newRow("a byte after the zone") << "21/10/29,14:20:02-12x";
        QTest::newRow("a digit after the zone") << "21/10/29,14:20:02-127";
        QTest::newRow("a blank after the zone") << "21/10/29,14:20:02-12 ";
        QTest::newRow("a byte where the zone begins") << "21/10/29,14:20:02x";
        QTest::newRow("a byte before the zone") << "21/10/29,14:20:02x-12";
        QTest::newRow("a sign without its zone") << "21/10/29,14:20:02-";
        QTest::newRow("a zone of one digit") << "21/10/29,14:20:02-1";
        QTest::newRow("a zone of letters") << "21/10/29,14:20:02+ab";
        QTest::newRow("a zone without its sign") << "21/10/29,14:20:02 12";
        QTest::newRow("a zone's digit a letter") << "21/10/29,14:20:02+1O";
        QTest::newRow("an hour with a sign") << "21/10/29,+4:20:02-12";
        QTest::newRow("a month of one digit") << "21/1/29,14:20:02-12";
        QTest::newRow("a blank before it") << " 21/10/29,14:20:02-12";
        QTest::newRow("a blank for its comma") << "21/10/29 14:20:02-12";
        QTest::newRow("its seconds cut") << "21/10/29,14:20-12";
        QTest::newRow("its date alone") << "21/10/29";
        QTest::newRow("the date and a comma") << "21/10/29,";
        QTest::newRow("a comma alone") << ",";
        QTest::newRow("a 4-digit year") << "2021/10/29,14:20:02-12";
    }

    void garbled()
    {
        QFETCH(QString, text);
        // The check and the parser must agree: neither may accept any of these rows.
        QVERIFY(!isDeviceDateTimeText(text));
        QVERIFY(!parseDeviceDateTime(text).isValid());
    }

    // A reply's date field and time field, its quoted date-time split at
    // its first comma: a date-time the instrument wrote, a date-time it did
    // not give, or what the link garbled.
    void replyDateTime_data()
    {
        // The expectation is whether the instrument could have sent the pair, not whether it holds
        // a date. An impossible month, a zone past 14 h, dashes, blanks, empty fields or a date
        // without a time all count as instrument text. A shape the format never takes does not.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("instruments");
        QTest::newRow("a date-time") << "21/10/29,14:20:02-12" << true;
        QTest::newRow("without its zone") << "21/10/29,14:20:02" << true;
        QTest::newRow("no date, as none is") << "21/13/01,00:00:00+00" << true;
        QTest::newRow("a zone beyond 14 h, as none is") << "21/10/29,14:20:02+57" << true;
        QTest::newRow("none") << "," << true;
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("dashes") << "---,---" << true;
        QTest::newRow("blanks") << " ,  " << true;
        QTest::newRow("a date, no time") << "21/10/29," << true;
        QTest::newRow("a byte after the zone") << "21/10/29,14:20:02-12x" << false;
        QTest::newRow("a zone of one digit") << "21/10/29,14:20:02-1" << false;
        QTest::newRow("its digits letters") << "cb/ba/ci,be:ca:ac-bc" << false;
        QTest::newRow("a byte lost") << "21/10/29,14:2:02-12" << false;
        QTest::newRow("a byte before the date") << "y21/10/29,14:20:02-12" << false;
        // Only the first comma splits the fields, so the time field here is "14:20:02-12,5".
        QTest::newRow("a comma and more after it") << "21/10/29,14:20:02-12,5" << false;
    }

    void replyDateTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, instruments);
        // Without a comma the whole text is the date field and the time field is empty, as in the
        // "nothing" row.
        const int comma = text.indexOf(QLatin1Char(','));
        const QString date = comma < 0 ? text : text.left(comma);
        const QString time = comma < 0 ? QString() : text.mid(comma + 1);
        QCOMPARE(isReplyDateTime(date, time), instruments);
    }

    // The wall clock read straight from the fields, whatever the zone says
    // and whatever the computer's zone is.
    void wallClock_data()
    {
        // On success the date and time come from the fields alone: the "+56" row still reads
        // 23:59:59, not a time moved to another zone. Impossible days and hours, letters, other
        // formats and cut texts are all refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("UTC-3") << "21/06/15,08:31:00-12" << QDate(2021, 6, 15) << QTime(8, 31);
        QTest::newRow("UTC+14") << "21/06/15,23:59:59+56" << QDate(2021, 6, 15)
                                << QTime(23, 59, 59);
        QTest::newRow("no zone") << "21/06/15,00:00:00" << QDate(2021, 6, 15) << QTime(0, 0);
        QTest::newRow("29 February 2000")
            << "00/02/29,12:00:00+00" << QDate(2000, 2, 29) << QTime(12, 0);
        QTest::newRow("30 February") << "21/02/30,12:00:00+00" << QDate() << QTime();
        QTest::newRow("hour 24") << "21/06/15,24:00:00+00" << QDate() << QTime();
        QTest::newRow("letters") << "21/O6/15,08:31:00+00" << QDate() << QTime();
        QTest::newRow("ISO text") << "2021-06-15T08:31:00" << QDate() << QTime();
        QTest::newRow("cut short") << "21/06/15,08:31" << QDate() << QTime();
        QTest::newRow("empty") << "---" << QDate() << QTime();
    }

    void wallClock()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        // Sentinel values: a failed read must leave both outputs untouched, and the comparisons
        // below check that they still hold 1999-01-01 and 01:02:03.
        QDate readDate(1999, 1, 1);
        QTime readTime(1, 2, 3);
        QCOMPARE(readDeviceWallClock(text, &readDate, &readTime), date.isValid());
        QCOMPARE(readDate, date.isValid() ? date : QDate(1999, 1, 1));
        QCOMPARE(readTime, date.isValid() ? time : QTime(1, 2, 3));
    }

    void formatAndReadBack_data()
    {
        // Offsets are written as a sign and two digits of quarter hours: -45 min gives "-03", 5:30
        // gives 22 and -12 h gives 48 with a minus sign.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UTC-0:45") << -45 * 60 << "21/10/29,14:20:02-03";
        QTest::newRow("UTC-3") << -3 * 3600 << "21/10/29,14:20:02-12";
        QTest::newRow("UTC") << 0 << "21/10/29,14:20:02+00";
        QTest::newRow("UTC+5:30") << 5 * 3600 + 30 * 60 << "21/10/29,14:20:02+22";
        QTest::newRow("UTC+14") << 14 * 3600 << "21/10/29,14:20:02+56";
        QTest::newRow("UTC-12") << -12 * 3600 << "21/10/29,14:20:02-48";
    }

    void formatAndReadBack()
    {
        QFETCH(int, offset);
        QFETCH(QString, expected);
        const QDateTime dateTime(QDate(2021, 10, 29), QTime(14, 20, 2), QTimeZone(offset));
        QCOMPARE(formatDeviceDateTime(dateTime), expected);
        // Reading the text back must restore the same fields and offset, so format and parse use
        // the same quarter-hour scale.
        const QDateTime back = parseDeviceDateTime(expected);
        QCOMPARE(back.date(), dateTime.date());
        QCOMPARE(back.time(), dateTime.time());
        QCOMPARE(back.offsetFromUtc(), offset);
    }

    // An invalid date-time formats to no text rather than to a partial one.
    void formatInvalidIsEmpty() { QCOMPARE(formatDeviceDateTime(QDateTime()), QString()); }

    // The first dates a process formats may be formatted on several threads
    // at once (a file's samples read for the pages while the file is saved):
    // each is the date, never an empty text. Each child process starts with
    // no date formatted yet.
    void firstDatesOnSeveralThreads()
    {
        // Each child is this same executable with kFirstDatesVariable set to 32. Its main
        // therefore runs formatFirstDatesAtOnce on 32 threads instead of the tests, and its exit
        // code is the number of wrong texts. A hundred fresh processes give the simultaneous first
        // formatting a hundred fresh starts.
        for (int process = 0; process < 100; ++process) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kFirstDatesVariable, "32");
            child.setProcessEnvironment(environment);
            // Forwarded channels let a child's output reach this test's log.
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), QStringList());
            // -1 waits with no timeout. A crashed child shows up as a non-normal exit status.
            QVERIFY(child.waitForFinished(-1));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        }
    }

    void nextMonthDay_data()
    {
        // The result is the next date on or after today whose day of month is `day`, skipping
        // months too short for it. From 31 January, day 30 skips February and gives 30 March. Day
        // 0 means the current month's last day, and a day over 31 acts as 31, so 40 from 15 June
        // gives 31 July.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("5 on 31 January") << QDate(2021, 1, 31) << 5 << QDate(2021, 2, 5);
        QTest::newRow("30 on 31 January") << QDate(2021, 1, 31) << 30 << QDate(2021, 3, 30);
        QTest::newRow("today") << QDate(2021, 6, 15) << 15 << QDate(2021, 6, 15);
        QTest::newRow("31 in a 30-day month") << QDate(2021, 4, 10) << 31 << QDate(2021, 5, 31);
        QTest::newRow("29 in February, leap year") << QDate(2024, 2, 3) << 29 << QDate(2024, 2, 29);
        QTest::newRow("0 is the month's last day") << QDate(2021, 6, 15) << 0 << QDate(2021, 6, 30);
        QTest::newRow("over 31 ends") << QDate(2021, 6, 15) << 40 << QDate(2021, 7, 31);
    }

    void nextMonthDay()
    {
        QFETCH(QDate, today);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        // The time of day, 9:30, must survive onto the result.
        const QDateTime now(today, QTime(9, 30));
        const QDateTime next = nextMonthDayFrom(now, day);
        QCOMPARE(next.date(), expected);
        QCOMPARE(next.time(), QTime(9, 30));
    }

    void durationToString_data()
    {
        // Seconds given as text become hh:mm:ss, with hours not wrapped at 24. For example, 3725 s
        // is 1 h 2 min 5 s, "01:02:05", and 90000 s gives "25:00:00". Text that is not a number
        // gives zeros.
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3725") << "3725"
                              << "01:02:05";
        QTest::newRow("zero") << "0"
                              << "00:00:00";
        QTest::newRow("not a number") << "---"
                                      << "00:00:00";
        QTest::newRow("100 hours") << "360000"
                                   << "100:00:00";
        QTest::newRow("25 hours") << "90000"
                                  << "25:00:00";
    }

    void durationToString()
    {
        QFETCH(QString, seconds);
        QFETCH(QString, expected);
        QCOMPARE(Results::durationToString(seconds), expected);
    }
};

int main(int argc, char **argv)
{
    // Checked before any QApplication exists, so a child never builds one or runs the tests. A
    // value that is not a number reads as 0 threads, so the child returns 0.
    if (qEnvironmentVariableIsSet(kFirstDatesVariable))
        return formatFirstDatesAtOnce(qEnvironmentVariableIntValue(kFirstDatesVariable));
    QApplication application(argc, argv);
    TestDateTime test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_datetime.moc"
