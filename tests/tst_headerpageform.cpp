#include "HeaderPageForm.h"

#include <QtTest>

using F = HeaderPageForm;

Q_DECLARE_METATYPE(HeaderPageForm::Field)

namespace {

// A band page: a line per band announcing their count, lines of another
// form passed over.
HeaderPageForm bandPage()
{
    return HeaderPageForm(6, {F::Page, F::Text, F::Whole, F::Value, F::Value, F::Value})
        .listOfLines(2)
        .passingOverOtherLines();
}

// A page's text as the device hands it over: the lines after their prefix,
// separated by "\r\n", the last one ended by "\n".
QByteArray pageText(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n+VFXPHDR: " : "+VFXPHDR: ") + lines.at(i);
    return text + '\n';
}

} // namespace

// What a header page's field may hold, and how a page's lines read as the
// page or as no page of it.
class TestHeaderPageForm : public QObject
{
    Q_OBJECT

private slots:
    void fieldForms_data()
    {
        QTest::addColumn<HeaderPageForm::Field>("form");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("fits");
        const struct
        {
            F::Field form;
            const char *field;
            bool fits;
        } rows[] = {
            {F::Value, "85.2", true},
            {F::Value, "-3", true},
            {F::Value, ".5", true},
            {F::Value, "1e-3", true},
            {F::Value, " 94.0 ", true},
            {F::Value, "", true},
            {F::Value, "---", true},
            {F::Value, "OL", true},
            {F::Value, "if.c", false},
            {F::Value, "l2t5j", false},
            {F::Value, "1e", false},
            {F::Value, "8.5.2", false},
            {F::Value, ".", false},
            {F::Value, "inf", false},
            {F::Value, "0x10", false},
            {F::Whole, "12", true},
            {F::Whole, "", false},
            {F::Whole, "-1", false},
            {F::Whole, "1.5", false},
            {F::Date, "21/10/29", true},
            {F::Date, "", true},
            {F::Date, "cb/ba/cj", false},
            {F::Date, "21/10", false},
            {F::Time, "08:00:00-12", true},
            {F::Time, "14:20:02+00", true},
            {F::Time, "08:00", true},
            {F::Time, "", true},
            {F::Time, "ai:aa:aa-bc", false},
            {F::Time, "08:00:00*12", false},
            {F::Text, "anything, \x01", true},
        };
        for (const auto &row : rows)
            QTest::addRow("%d %s", int(row.form), row.field)
                << row.form << QByteArray(row.field) << row.fits;
        // The page's own number, exactly.
        QTest::newRow("page 6") << F::Page << QByteArray("6") << true;
        QTest::newRow("page 06") << F::Page << QByteArray("06") << false;
        QTest::newRow("page space 6") << F::Page << QByteArray(" 6") << false;
    }

    void fieldForms()
    {
        QFETCH(HeaderPageForm::Field, form);
        QFETCH(QByteArray, field);
        QFETCH(bool, fits);
        QCOMPARE(HeaderPageForm::fits(form, field, 6), fits);
    }

    void pageLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("two bands") << pageText({"6,1,2,0,31.50,80.1", "6,1,2,1,63.00,79.4"}) << 2;
        QTest::newRow("a band short of its count") << pageText({"6,1,2,0,31.50,80.1"}) << -1;
        QTest::newRow("counts that differ")
            << pageText({"6,1,2,0,31.50,80.1", "6,1,3,1,63.00,79.4"}) << -1;
        QTest::newRow("a band's level garbled")
            << pageText({"6,1,2,0,31.50,80.1", "6,1,2,1,63.00,hj.e"}) << -1;
        QTest::newRow("a short line passed over") << pageText({"6,1,1,0,31.50,80.1", "6,1"}) << 1;
        QTest::newRow("another page's line passed over")
            << pageText({"7,1,94.0,93.9,,,,", "6,1,1,0,31.50,80.1"}) << 1;
        QTest::newRow("another page's lines alone") << pageText({"7,1,94.0,93.9,,,,"}) << -1;
        QTest::newRow("a line cut inside its first band") << pageText({"6,1,9,0"}) << -1;
        QTest::newRow("no line") << QByteArray() << 0;
        QTest::newRow("a line of its prefix alone") << QByteArray("+VFXPHDR: \n") << 0;
        QTest::newRow("a line announcing none") << pageText({"6,1,0"}) << 0;
        QTest::newRow("a line announcing none, garbled") << pageText({"6,1,a"}) << -1;
        QTest::newRow("junk") << QByteArray("\r\n+VF\x02\xfe#garbled\x7f") << -1;
    }

    void pageLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, lines);
        QCOMPARE(bandPage().lines(text), lines);
    }

    // A page of one line reads as one line of its own, of as many fields as
    // it may have.
    void singleLinePage()
    {
        const HeaderPageForm form =
            HeaderPageForm(2, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Text})
                .leastFields(5)
                .mostFields(6);
        QCOMPARE(form.lines(pageText({"2,1,62.50,82.96,82.96,\"NHO-01\""})), 1);
        QCOMPARE(form.lines(pageText({"2,1,62.50,82.96,82.96"})), 1);
        QCOMPARE(form.lines(pageText({"3,1,40.00,78.41,79.10,\"NR-15\""})), -1);
        QCOMPARE(form.lines(pageText({"2,1,62.50,82.96"})), -1);
        QCOMPARE(form.lines(pageText({"2,1,62.50,82.96,82.96,\"NHO-01\",7"})), -1);
        QCOMPARE(form.lines(pageText({"2,1,62.50,82.96,82.96", "2,1,62.50,82.96,82.96"})), -1);
        QCOMPARE(form.lines(QByteArray()), -1);
    }

    // A list without a page number in its lines, of lines as many as a page
    // holds at least, checked whole.
    void listWithoutPageNumber()
    {
        const HeaderPageForm form = HeaderPageForm(0, {F::Whole, F::Text, F::Value})
                                        .prefix("+CFG: ")
                                        .listOfLines()
                                        .leastLines(2);
        QCOMPARE(form.lines("+CFG: 1,\"A\",80\r\n+CFG: 2,\"B\",85\n"), 2);
        QCOMPARE(form.lines("+CFG: 1,\"A\",80\n"), -1);
        QCOMPARE(form.lines("+CFG: 1,\"A\",80\r\n+VFXPHDR: 2,1,85\n"), -1);
    }

    // A quoted text is one field of a line, whatever it holds; a date-time
    // is split into its date and time where the form has a date and a time,
    // and nowhere else; a line cut inside a quoted text is no line of the
    // page, though it holds fields enough.
    void quotedTexts_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<QByteArray>>("fields");
        const QByteArray start = "\"24/05/13,08:15:00+00\"";
        const auto line = [](const QByteArray &label, const QByteArray &dateTime,
                             const QByteArray &last) {
            return "5,1," + label + ',' + dateTime + ",80.1," + last;
        };
        QTest::newRow("commas in texts")
            << line("\"Linha 3, norte\"", start, "\",a,,b,\"")
            << QList<QByteArray>{"5",           "1",    "Linha 3, norte", "24/05/13",
                                 "08:15:00+00", "80.1", ",a,,b,"};
        QTest::newRow("a date-time's text at a label's place")
            << line(start, start, "\"OK\"")
            << QList<QByteArray>{"5",    "1", "24/05/13,08:15:00+00", "24/05/13", "08:15:00+00",
                                 "80.1", "OK"};
        QTest::newRow("a comma alone, and no date-time")
            << line("\",\"", "\",\"", "0311")
            << QList<QByteArray>{"5", "1", ",", "", "", "80.1", "0311"};
        QTest::newRow("cut inside the label") << QByteArray("5,1,\"Linha 3") << QList<QByteArray>{};
        QTest::newRow("cut inside the last text")
            << line("\"Linha 3, norte\"", start, "\"a,b") << QList<QByteArray>{};
        QTest::newRow("a value holding a comma")
            << QByteArray("5,1,\"L\"," + start + ",\"80,1\",x") << QList<QByteArray>{};
        QTest::newRow("a date-time of two commas")
            << line("\"L\"", "\"24/05/13,08:15:00+00,9\"", "x") << QList<QByteArray>{};
        // A date and a time of the fields' forms that make no date-time as
        // an instrument writes one: garbled inside the quotes.
        QTest::newRow("a digit after the zone")
            << line("\"L\"", "\"24/05/13,08:15:00+007\"", "x") << QList<QByteArray>{};
        QTest::newRow("a zone of one digit")
            << line("\"L\"", "\"24/05/13,08:15:00+0\"", "x") << QList<QByteArray>{};
        QTest::newRow("an hour of one digit")
            << line("\"L\"", "\"24/05/13,8:15:00+00\"", "x") << QList<QByteArray>{};
        QTest::newRow("no seconds")
            << line("\"L\"", "\"24/05/13,08:15\"", "x") << QList<QByteArray>{};
        QTest::newRow("no zone") << line("\"L\"", "\"24/05/13,08:15:00\"", "x")
                                 << QList<QByteArray>{"5",        "1",    "L", "24/05/13",
                                                      "08:15:00", "80.1", "x"};
        QTest::newRow("dashes for the time")
            << line("\"L\"", "\"24/05/13,---\"", "x")
            << QList<QByteArray>{"5", "1", "L", "24/05/13", "---", "80.1", "x"};
    }

    void quotedTexts()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<QByteArray>, fields);
        const HeaderPageForm form(5,
                                  {F::Page, F::Text, F::Text, F::Date, F::Time, F::Value, F::Text});
        const QByteArray text = pageText({line});
        QCOMPARE(form.lines(text), fields.isEmpty() ? -1 : 1);
        if (!fields.isEmpty())
            QCOMPARE(form.fieldsOf(text).value_or(QList<QByteArray>()), fields);
    }

    void bandsExpected()
    {
        QVERIFY(HeaderPageForm::bandsExpected("1/1"));
        QVERIFY(HeaderPageForm::bandsExpected("1/3"));
        QVERIFY(!HeaderPageForm::bandsExpected(""));
        QVERIFY(!HeaderPageForm::bandsExpected("OFF"));
    }
};

QTEST_APPLESS_MAIN(TestHeaderPageForm)
#include "tst_headerpageform.moc"
