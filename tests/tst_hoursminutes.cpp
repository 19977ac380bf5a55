/*
 * Checks that hoursMinutesToSeconds turns an exact "hh:mm" text, hours 00 to 23 and minutes 00 to
 * 59, into seconds, and gives -1 for any other text.
 */
#include "HoursMinutes.h"

#include <QtTest>

// The "hh:mm" texts of exposure times and working hours.
class TestHoursMinutes : public QObject
{
    Q_OBJECT

private slots:
    void toSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::newRow("08:00") << "08:00" << 28800;
        // Hours and minutes are each weighed in seconds: 1 × 3600 + 30 × 60 = 5400.
        QTest::newRow("01:30") << "01:30" << 5400;
        QTest::newRow("00:00") << "00:00" << 0;
        QTest::newRow("23:59") << "23:59" << 86340;
        // Hours stop at 23, so "24:00" is refused rather than read as 86400.
        QTest::newRow("24:00") << "24:00" << -1;
        QTest::newRow("25:00") << "25:00" << -1;
        QTest::newRow("one hour digit") << "8:00" << -1;
        QTest::newRow("60 minutes") << "01:60" << -1;
        QTest::newRow("no colon") << "0800" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("trailing part") << "01:30:00" << -1;
        QTest::newRow("line end") << "01:30\n" << -1;
        QTest::newRow("letters") << "ab:cd" << -1;
        QTest::newRow("other digits") << QString::fromUtf8("\u0660\u0661:\u0663\u0660") << -1;
        QTest::newRow("a sign") << "+1:30" << -1;
        // Five digits and a colon still fail, because the colon must follow exactly two digits.
        QTest::newRow("colon moved") << "013:0" << -1;
    }

    void toSeconds()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(hoursMinutesToSeconds(text), seconds);
    }
};

QTEST_GUILESS_MAIN(TestHoursMinutes)
#include "tst_hoursminutes.moc"
