/*
 * Feeds InstrumentFields::read reply lines together with the places of fields that hold a
 * date-time. It then checks the fields that come back, or that none come back for a line that must
 * be refused. Further slots try the mode that keeps quotes on fields, value for a lone field,
 * readsBackWhole on texts sent between quotes, and bare, which strips a line's prefix.
 */
#include "InstrumentFields.h"

#include <QtTest>

using Fields = InstrumentFields::Fields;

// How a line of an instrument's reply reads as fields: a quoted text is one
// field whatever it holds, quotes too, a date-time is split where one stands,
// and a line whose quote is left open, or with bytes glued to a quoted text,
// is unreadable.
class TestInstrumentFields : public QObject
{
    Q_OBJECT

private slots:
    void lineFields_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVector<int>>("dateTimes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<Fields>("fields");
        QTest::newRow("plain") << QByteArray("8,1,,410") << QVector<int>{} << true
                               << Fields{"8", "1", "", "410"};
        QTest::newRow("commas inside quotes")
            << QByteArray("\"Linha 3, norte\",\",\",\",a,,b,\",\"\"") << QVector<int>{} << true
            << Fields{"Linha 3, norte", ",", ",a,,b,", ""};
        // The inner quote is followed by a blank, not a comma or the line's end, so it stays in
        // the text.
        QTest::newRow("a quote inside a text")
            << QByteArray("\"Tubo 5\" linha\",x") << QVector<int>{} << true
            << Fields{"Tubo 5\" linha", "x"};
        QTest::newRow("quotes first and last in texts")
            << QByteArray("\"\"5\",\"\"\",\"5\"\"") << QVector<int>{} << true
            << Fields{"\"5", "\"", "5\""};
        // The quote after a is followed by b, so the text runs on past both commas to the quote
        // that stands before the next comma.
        QTest::newRow("a quote then commas inside a text")
            << QByteArray("\"a\"b,c,\",\"d\"") << QVector<int>{} << true << Fields{"a\"b,c,", "d"};
        QTest::newRow("a byte glued after a text, a text after it")
            << QByteArray("8,\"Turno A\"x,\"B\"") << QVector<int>{} << false << Fields{};
        QTest::newRow("a byte glued after a text, a comma's text after it")
            << QByteArray("8,\"Turno A\"x,\",\",5") << QVector<int>{} << false << Fields{};
        QTest::newRow("a comma then a quote inside a text")
            << QByteArray("8,\"A,\"B\",5") << QVector<int>{} << false << Fields{};
        QTest::newRow("a byte glued after a text")
            << QByteArray("8,\"Turno A\"x,5") << QVector<int>{} << false << Fields{};
        QTest::newRow("a byte glued after the last text")
            << QByteArray("8,\"Turno A\"x") << QVector<int>{} << false << Fields{};
        QTest::newRow("a byte glued before a text")
            << QByteArray("8,y\"Turno A\",5") << QVector<int>{} << false << Fields{};
        QTest::newRow("a blank before a text")
            << QByteArray("8, \"Turno A\"") << QVector<int>{} << false << Fields{};
        QTest::newRow("a quote in an unquoted field")
            << QByteArray("8,5\",6") << QVector<int>{} << false << Fields{};
        QTest::newRow("a quote followed by a comma inside a text")
            << QByteArray("8,\"A\",B\"") << QVector<int>{} << false << Fields{};
        QTest::newRow("a byte glued after a date-time")
            << QByteArray("1,\"24/05/13,08:15:00+00\"7,5") << QVector<int>{1} << false << Fields{};
        // Bytes above 127 come through unchanged, and the quoted OK and 0311 stay as they are,
        // leading zero and all.
        QTest::newRow("8-bit bytes, \"OK\" and digits")
            << QByteArray("\"\xc1rea \xba\",\"OK\",\"0311\"") << QVector<int>{} << true
            << Fields{"\xc1rea \xba", "OK", "0311"};
        // Place 1 holds the quoted date-time, so its comma splits it into date and time, while the
        // quoted A,B, which comes out at place 3, stays whole.
        QTest::newRow("a date-time where one stands")
            << QByteArray("1,\"24/05/13,08:15:00+00\",\"A,B\"") << QVector<int>{1} << true
            << Fields{"1", "24/05/13", "08:15:00+00", "A,B"};
        // With places {0, 2}, the date-time at place 0 splits into places 0 and 1. The quoted
        // comma is then place 2 and splits into two empty fields, and x lands at place 4.
        QTest::newRow("places counted as the fields come out")
            << QByteArray("\"24/05/13,08:15:00+00\",\",\",x") << QVector<int>{0, 2} << true
            << Fields{"24/05/13", "08:15:00+00", "", "", "x"};
        // The date-time sits at place 0 but only place 1 is named, so it stays one field with its
        // comma.
        QTest::newRow("a date-time's text elsewhere")
            << QByteArray("\"24/05/13,08:15:00+00\",x") << QVector<int>{1} << true
            << Fields{"24/05/13,08:15:00+00", "x"};
        QTest::newRow("a date and a time unquoted")
            << QByteArray("C,24/05/13,08:15:00+00") << QVector<int>{1} << true
            << Fields{"C", "24/05/13", "08:15:00+00"};
        QTest::newRow("cut inside a text")
            << QByteArray("8,1,\"Linha 3") << QVector<int>{} << false << Fields{};
        QTest::newRow("cut inside a date-time")
            << QByteArray("1,\"24/05/13,08:1") << QVector<int>{1} << false << Fields{};
        QTest::newRow("a quote alone") << QByteArray("\"") << QVector<int>{} << false << Fields{};
    }

    void lineFields()
    {
        QFETCH(QByteArray, line);
        QFETCH(QVector<int>, dateTimes);
        QFETCH(bool, readable);
        QFETCH(Fields, fields);
        // The quotes argument is left out, so fields come back without their quotes, unlike in
        // quotesKept.
        const std::optional<Fields> read = InstrumentFields::read(line, dateTimes);
        QCOMPARE(read.has_value(), readable);
        // An unreadable line has no fields to compare, so the expected Fields of those rows is
        // never looked at.
        if (readable)
            QCOMPARE(*read, fields);
    }

    // Band texts keep their quotes, which still decide where a field ends.
    void quotesKept()
    {
        // The comma between the quotes still does not split 31,5, and each quoted field keeps both
        // of its quotes.
        QCOMPARE(InstrumentFields::read("7,\"31,5\",\"80\"", {}, InstrumentFields::Quotes::Kept),
                 std::optional<Fields>(Fields{"7", "\"31,5\"", "\"80\""}));
        QVERIFY(!InstrumentFields::read("7,\"31", {}, InstrumentFields::Quotes::Kept));
        // The middle quote is followed by 1, not a comma, so the field runs on to the final quote.
        QCOMPARE(InstrumentFields::read("7,\"3\"1\"", {}, InstrumentFields::Quotes::Kept),
                 std::optional<Fields>(Fields{"7", "\"3\"1\""}));
        QVERIFY(!InstrumentFields::read("7,\"31\"x", {}, InstrumentFields::Quotes::Kept));
    }

    void oneValue()
    {
        // value reads the whole text as one field: the quotes come off and a comma inside them
        // stays.
        QCOMPARE(InstrumentFields::value("\"A, B\""), std::optional<QByteArray>("A, B"));
        QCOMPARE(InstrumentFields::value("1/3"), std::optional<QByteArray>("1/3"));
        QVERIFY(!InstrumentFields::value("\"Fast"));
        QCOMPARE(InstrumentFields::value("\"5\" linha\""), std::optional<QByteArray>("5\" linha"));
        QVERIFY(!InstrumentFields::value("\"Fast\"x"));
        QVERIFY(!InstrumentFields::value("y\"Fast\""));
        QVERIFY(!InstrumentFields::value("\"A\",\"B\""));
    }

    // What the application sends between two quotes reads back as it was
    // unless a quote of it stands next to a comma.
    void readsBackWhole()
    {
        for (const QByteArray &text :
             {QByteArray("Tubo 5\" linha"), QByteArray("\"5"), QByteArray("5\""), QByteArray("\""),
              QByteArray("a\"b,c,"), QByteArray(",A, B,"), QByteArray(","), QByteArray()}) {
            QVERIFY2(InstrumentFields::readsBackWhole(text), text.constData());
            // Each text is read back both as a line of its own and as the second field before
            // another text; startsWith('1') picks which place to take.
            for (const QByteArray &line : {'"' + text + '"', "1,\"" + text + "\",\"x\""})
                QCOMPARE(InstrumentFields::read(line)->at(line.startsWith('1') ? 1 : 0), text);
        }
        for (const QByteArray &text :
             {QByteArray("A\",B"), QByteArray("A\","), QByteArray("A,\"B"), QByteArray(",\"")}) {
            QVERIFY2(!InstrumentFields::readsBackWhole(text), text.constData());
            // These texts either make the line unreadable or come back changed at place 1, and
            // either counts as not reading back.
            QVERIFY(!InstrumentFields::read("1,\"" + text + "\",\"x\"") ||
                    InstrumentFields::read("1,\"" + text + "\",\"x\"")->value(1) != text);
        }
    }

    // A line's prefix goes where it begins the line, and its line feeds.
    void bareLine()
    {
        // Only the prefix at the start goes, along with the line feeds at both ends; the same
        // bytes inside the quoted text stay.
        QCOMPARE(InstrumentFields::bare("\n+VFXPHDR: 8,\"+VFXPHDR: \"\n", "+VFXPHDR: "),
                 QByteArray("8,\"+VFXPHDR: \""));
    }
};

QTEST_APPLESS_MAIN(TestInstrumentFields)
#include "tst_instrumentfields.moc"
