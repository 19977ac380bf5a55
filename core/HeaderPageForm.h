#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <optional>

// What the reply to one page of a run's header holds, line by line: the
// page's number where its lines carry one, how many fields a line has and
// what each field may hold. A reply that the instrument ends with OK but that
// does not read as the page asked for (the reply of another page, a stale
// one, its digits garbled, junk before the OK, a line cut short) is no page:
// the header reader takes it as a link fault, never as a run without the
// page's values.
//
// Each model describes its pages with these forms beside its parsers; the
// parsers read what a form let through. A form reads a line's fields as
// InstrumentFields does, a date-time wherever a Date is followed by a Time,
// and such a pair holds a date-time written as the instrument writes one, or
// none (isReplyDateTime).
class HeaderPageForm
{
public:
    // What one field may hold.
    enum Field : char
    {
        Page,  // the page's own number, exactly
        Text,  // anything: a label, a code, a field nothing reads
        Value, // a decimal number, or what an instrument puts in a number's
               // place: nothing or dashes (a value it did not give), "OL"
               // (an overloaded reading)
        Whole, // a whole number: a count, an axis, a dosimeter
        Date,  // "yy/MM/dd", or nothing (a time the instrument did not give)
        Time,  // "hh:mm:ss" with its zone, or nothing
    };
    using Fields = QList<QByteArray>;
    // A check of a line's fields together, beyond the form of each (groups
    // that a count announces, a value whose form depends on another field).
    using LineCheck = bool (*)(const Fields &fields);

    // A page of one line whose fields hold `forms`, from field 0 on; fields
    // past the forms are text. Every field a form names must be there unless
    // `leastFields` says fewer.
    HeaderPageForm(int page, QVector<Field> forms);

    // Fewest and most fields a line may have.
    HeaderPageForm &leastFields(int count);
    HeaderPageForm &mostFields(int count);
    // A page of a line per entry, of which a run may have none. Field
    // `countField` of every line (when there is one) announces the number of
    // entries, the same on every line, and the page holds `linesPerCount`
    // lines for each. A page of no entries holds no line, or one that
    // announces none (its count empty or 0) and nothing after the count.
    HeaderPageForm &listOfLines(int countField = -1, int linesPerCount = 1);
    // Fewest lines the page holds.
    HeaderPageForm &leastLines(int count);
    // A list page whose lines of another form (another page's number, too
    // few fields) are passed over, as its parser passes over them: the page
    // is read by the lines of its own, of which there must be one where any
    // line is there, and which the count announced must cover.
    HeaderPageForm &passingOverOtherLines();
    // The prefix of the page's lines ("+VFXPHDR: " by default).
    HeaderPageForm &prefix(const QByteArray &prefix);
    HeaderPageForm &lineCheck(LineCheck check);

    int page() const { return m_page; }
    const QByteArray &linePrefix() const { return m_prefix; }

    // The lines of `text`, the page as Device::readInformationPage gives it
    // (every line after its prefix, the lines separated by "\r\n"), or -1
    // when it does not read as this page. A line whose quote is left open
    // reads as no line of any page.
    int lines(const QByteArray &text) const;
    // The fields of one line of the page (its prefix and line feeds
    // included or not), as the form reads them; none when a quote is left
    // open.
    std::optional<Fields> fieldsOf(const QByteArray &line) const;
    bool reads(const QByteArray &text) const { return lines(text) >= 0; }

    // Whether `field` holds what `form` says (a `Page` field, the number
    // `page`).
    static bool fits(Field form, const QByteArray &field, int page = 0);
    // Whether a run of `octaveAnalysis` holds bands: octaves ("1/1") or
    // thirds ("1/3"). A band page of such a run that lists none is no page
    // of it.
    static bool bandsExpected(const QString &octaveAnalysis);

private:
    Field formOf(int field) const;
    bool fieldsFit(const Fields &fields) const;
    // A lone line of a list page that says it lists nothing.
    bool announcesNone(const Fields &fields) const;
    // Whether a line of a list page is one of the page's own: its number,
    // and fields enough.
    bool isOwnLine(const Fields &fields) const;
    int listLines(QList<Fields> lines) const;

    int m_page;
    QVector<Field> m_forms;
    // The fields where a date-time's date stands.
    QVector<int> m_dateTimes;
    int m_leastFields;
    int m_mostFields = 0;
    bool m_list = false;
    int m_countField = -1;
    int m_linesPerCount = 1;
    int m_leastLines = 0;
    bool m_passesOverOtherLines = false;
    QByteArray m_prefix = "+VFXPHDR: ";
    LineCheck m_lineCheck = nullptr;
};
