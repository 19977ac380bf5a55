#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

#include <optional>

// The fields of one line of an instrument's reply: the texts between its
// commas. A text in double quotes is part of one field whatever it holds
// (commas, digits, "OK", any 8-bit character), and its quotes are no part of
// it: every quote opens or closes a quoted text, and a comma between the two
// separates nothing. A quote that opens and does not close in its line (a line
// cut inside a text) leaves the line unreadable, for it cannot say where the
// text ended.
//
// The instruments send a date-time as one quoted text that holds a comma
// ("yy/MM/dd,hh:mm:ss" and its zone, or "," for none), which the layouts of
// their replies count as two fields, the date and the time. A reader is told
// the fields where a date-time stands, and there, and only there, the quoted
// text is split at its first comma: anywhere else a text that reads like a
// date-time stays one field.
//
// Every header page, the run list, the certificates and the schedules are read
// by it, each reply's form and its parser alike, so that they cannot count a
// line's fields differently.
class InstrumentFields
{
public:
    using Fields = QList<QByteArray>;

    enum class Quotes
    {
        Dropped,
        // Kept in the field's text, as the band pages keep them; they still
        // decide where a field ends.
        Kept,
    };

    // The fields of `line` (without its line ends), a date-time at each field
    // of `dateTimes` (the field of its date, its time the next one, counted
    // as the fields come out); none when a quote is left open.
    static std::optional<Fields> read(const QByteArray &line, const QVector<int> &dateTimes = {},
                                      Quotes quotes = Quotes::Dropped);

    // `line` of a reply without its line feeds and without the `prefix`
    // ("+VFXPHDR: ") it begins with.
    static QByteArray bare(QByteArray line, const QByteArray &prefix);

    // A reply's text that holds one value, quoted or not ("A" or A): the
    // value without its quotes, commas and all; none when a quote is left
    // open.
    static std::optional<QByteArray> value(const QByteArray &text);
};
