#pragma once

#include <QByteArray>
#include <QList>
#include <QVarLengthArray>
#include <QVector>

#include <optional>

// The fields of one line of an instrument's reply: the texts between its
// commas. A field that opens with a double quote is a quoted text, one field
// whatever it holds (commas, digits, "OK", any 8-bit character, quotes): it
// closes at its first quote that a comma or the line's end follows, and its
// opening and closing quotes are no part of it. A quote inside it stays in
// the text: an instrument sends its texts as they are, between two quotes,
// so `"Tubo 5" linha"` is the text `Tubo 5" linha`.
//
// Anything else is no line the instrument sent whole, and leaves the line
// unreadable: a quoted text that does not close (a line cut inside a text,
// bytes glued after its closing quote at the line's end), a quote in a field
// that does not open with one (bytes glued before an opening quote), and a
// quote that a comma precedes inside a quoted text. That one opens a field:
// the text ran on past a quote that should have closed it, as bytes glued
// after a closing quote make it run on to the next quoted field. So a text
// holding a quote next to a comma (`",` or `,"`) cannot be told from two
// fields, and does not read; the application writes none (Device::
// sentTextFault).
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
    // as the fields come out); none when the line is unreadable (above).
    static std::optional<Fields> read(const QByteArray &line, const QVector<int> &dateTimes = {},
                                      Quotes quotes = Quotes::Dropped);

    // Where a field of a line stands: its first byte and its size.
    struct Span
    {
        int at;
        int size;
    };
    // Room for the fields of the longest line a model sends without a
    // block of the heap.
    using Spans = QVarLengthArray<Span, 64>;
    // Where each field of `line` stands, as read() reads it, in `spans`;
    // false when the line is unreadable. For a reader that decodes each
    // field in place: the records, read by the tens of thousands.
    static bool spans(const QByteArray &line, const QVector<int> &dateTimes, Quotes quotes,
                      Spans &spans);

    // `line` of a reply without its line feeds and without the `prefix`
    // ("+VFXPHDR: ") it begins with.
    static QByteArray bare(QByteArray line, const QByteArray &prefix);

    // A reply's text that holds one value, quoted or not ("A" or A): the
    // value without its quotes, commas and all; none when it is not one
    // field, or unreadable as a line would be.
    static std::optional<QByteArray> value(const QByteArray &text);

    // Whether `text`, sent between two quotes, reads back as the same one
    // field: it holds no quote next to a comma.
    static bool readsBackWhole(const QByteArray &text);
};
