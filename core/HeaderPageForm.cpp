/*
 * Decides whether the text of one header page an instrument sent has the form expected of that
 * page, and how many lines it holds. A form is made from the kind of each field in turn, then
 * tuned by chained setters that return the form itself. lines() takes a page's text: it splits it
 * into lines, reads each into fields (InstrumentFields) and tests them. A page that is no list
 * must be one fitting line; a list goes through listLines(). The answer is the line count, or -1
 * when the text does not fit.
 */
#include "HeaderPageForm.h"

#include "DeviceDateTime.h"
#include "InstrumentFields.h"

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from `at` on: where they end (`at` when there is none).
int digitsEnd(const QByteArray &text, int at)
{
    while (at < text.size() && isDigit(text.at(at)))
        ++at;
    return at;
}

bool isWhole(const QByteArray &text)
{
    // Empty text is not whole, so a blank count must be allowed separately, as announcesNone does.
    return !text.isEmpty() && digitsEnd(text, 0) == text.size();
}

// Nothing, or only dashes: what an instrument sends for a value, a date or
// a time it did not give.
bool isAbsent(const QByteArray &text)
{
    // An empty text holds no character to refuse and so counts as absent.
    for (const char c : text) {
        if (c != '-')
            return false;
    }
    return true;
}

// A decimal number with "." as its point and an optional exponent: "85.2",
// "-3", ".5", "1e-3".
bool isDecimal(const QByteArray &text)
{
    int at = 0;
    if (at < text.size() && (text.at(at) == '+' || text.at(at) == '-'))
        ++at;
    const int integerEnd = digitsEnd(text, at);
    int digits = integerEnd - at;
    at = integerEnd;
    if (at < text.size() && text.at(at) == '.') {
        const int fractionEnd = digitsEnd(text, at + 1);
        digits += fractionEnd - at - 1;
        at = fractionEnd;
    }
    // Digits on either side of the point count together: "5." and ".5" pass, "." and "-" alone do
    // not.
    if (digits == 0)
        return false;
    // An exponent must bring its own digits: "1e-3" passes, "1e" and "1e+" fail.
    if (at < text.size() && (text.at(at) == 'e' || text.at(at) == 'E')) {
        ++at;
        if (at < text.size() && (text.at(at) == '+' || text.at(at) == '-'))
            ++at;
        const int exponentEnd = digitsEnd(text, at);
        if (exponentEnd == at)
            return false;
        at = exponentEnd;
    }
    // Anything left after the number refuses it, as in "85.2x".
    return at == text.size();
}

// Whole numbers separated by `separators` in turn, all of them or all but
// the optional last ones ("21/10/29", "08:00:00-12").
bool isNumberGroups(const QByteArray &text, const char *separators, int leastGroups)
{
    int at = digitsEnd(text, 0);
    if (at == 0)
        return false;
    int groups = 1;
    // The loop stops where the text does, so trailing groups may be missing down to leastGroups.
    // With "::+", "08:00:00-12" gives four groups and "08:00" two, and both pass; "08" alone is
    // one group and fails.
    for (const char *separator = separators; *separator && at < text.size(); ++separator) {
        // A zone's sign separates it from the seconds: either sign will do.
        const bool zone = *separator == '+';
        const char c = text.at(at);
        if (zone ? c != '+' && c != '-' : c != *separator)
            return false;
        const int end = digitsEnd(text, at + 1);
        if (end == at + 1)
            return false;
        at = end;
        ++groups;
    }
    // A text with more groups than separators stops before its end and fails here.
    return at == text.size() && groups >= leastGroups;
}

} // namespace

HeaderPageForm::HeaderPageForm(int page, QVector<Field> forms)
    : m_page(page)
    , m_forms(std::move(forms))
    , m_leastFields(m_forms.size())
{
    // Each Date directly followed by a Time is kept by the date's index, so the fields can be read
    // and checked as one date-time.
    for (int i = 0; i + 1 < m_forms.size(); ++i) {
        if (m_forms.at(i) == Date && m_forms.at(i + 1) == Time)
            m_dateTimes.append(i);
    }
}

HeaderPageForm &HeaderPageForm::leastFields(int count)
{
    m_leastFields = count;
    return *this;
}

HeaderPageForm &HeaderPageForm::mostFields(int count)
{
    m_mostFields = count;
    return *this;
}

HeaderPageForm &HeaderPageForm::listOfLines(int countField, int linesPerCount)
{
    m_list = true;
    m_countField = countField;
    m_linesPerCount = linesPerCount;
    return *this;
}

HeaderPageForm &HeaderPageForm::leastLines(int count)
{
    m_leastLines = count;
    return *this;
}

HeaderPageForm &HeaderPageForm::passingOverOtherLines()
{
    m_passesOverOtherLines = true;
    return *this;
}

HeaderPageForm &HeaderPageForm::prefix(const QByteArray &prefix)
{
    m_prefix = prefix;
    return *this;
}

HeaderPageForm &HeaderPageForm::lineCheck(LineCheck check)
{
    m_lineCheck = check;
    return *this;
}

bool HeaderPageForm::fits(Field form, const QByteArray &field, int page)
{
    const QByteArray text = field.trimmed();
    switch (form) {
    case Page:
        // Exactly the number: " 1" or "01" is another page's text.
        return field == QByteArray::number(page);
    case Text:
        return true;
    case Value:
        return isAbsent(text) || text == "OL" || isDecimal(text);
    case Whole:
        return isWhole(text);
    case Date:
        return isAbsent(text) || isNumberGroups(text, "//", 3);
    case Time:
        return isAbsent(text) || isNumberGroups(text, "::+", 2);
    }
    return false;
}

bool HeaderPageForm::bandsExpected(const QString &octaveAnalysis)
{
    return octaveAnalysis == QLatin1String("1/1") || octaveAnalysis == QLatin1String("1/3");
}

HeaderPageForm::Field HeaderPageForm::formOf(int field) const
{
    // Fields past the forms given are free text.
    return field < m_forms.size() ? m_forms.at(field) : Text;
}

bool HeaderPageForm::fieldsFit(const Fields &fields) const
{
    // A most of 0 or less sets no upper bound; the least defaults to the number of forms.
    if (fields.size() < m_leastFields || (m_mostFields > 0 && fields.size() > m_mostFields))
        return false;
    for (int i = 0; i < fields.size() && i < m_forms.size(); ++i) {
        if (!fits(m_forms.at(i), fields.at(i), m_page))
            return false;
    }
    // A date and a time that each look like one may still be no date-time
    // the instrument wrote: a byte glued to its zone, or lost.
    for (const int date : m_dateTimes) {
        if (date + 1 < fields.size() && !isReplyDateTime(QString::fromLatin1(fields.at(date)),
                                                         QString::fromLatin1(fields.at(date + 1))))
            return false;
    }
    // The form's own check, when given, has the last word.
    return !m_lineCheck || m_lineCheck(fields);
}

bool HeaderPageForm::announcesNone(const Fields &fields) const
{
    // Only a line that stops right at the count field can announce none; an empty count or one
    // such as "000" says zero.
    if (m_countField < 0 || fields.size() != m_countField + 1)
        return false;
    for (int i = 0; i < m_countField; ++i) {
        if (!fits(formOf(i), fields.at(i), m_page))
            return false;
    }
    const QByteArray count = fields.at(m_countField).trimmed();
    return count.isEmpty() || (isWhole(count) && count.toLongLong() == 0);
}

bool HeaderPageForm::isOwnLine(const Fields &fields) const
{
    return fields.size() >= m_leastFields && fits(formOf(0), fields.first(), m_page);
}

int HeaderPageForm::listLines(QList<Fields> lines) const
{
    // A single line announcing none means an empty list, which only a form that needs no lines
    // accepts.
    if (lines.size() == 1 && announcesNone(lines.first()))
        return m_leastLines == 0 ? 0 : -1;
    if (m_passesOverOtherLines) {
        const int all = lines.size();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [this](const Fields &line) { return !isOwnLine(line); }),
                    lines.end());
        // Lines, but not one of the page's: no page that lists nothing.
        if (all > 0 && lines.isEmpty())
            return -1;
    }
    if (lines.size() < m_leastLines)
        return -1;
    qint64 announced = -1;
    for (const Fields &line : lines) {
        if (!fieldsFit(line))
            return -1;
        if (m_countField < 0)
            continue;
        if (line.size() <= m_countField)
            return -1;
        const QByteArray count = line.at(m_countField).trimmed();
        // Every line announces the same count, a whole number.
        bool ok = isWhole(count) && count.size() <= 9;
        // At most nine digits, so the count converts and its product with the lines per count
        // stays in range.
        const qint64 value = ok ? count.toLongLong(&ok) : -1;
        if (!ok || (announced >= 0 && value != announced))
            return -1;
        announced = value;
    }
    // A count of 3 with 2 lines per count needs exactly 6 lines; an empty list skips this test.
    if (m_countField >= 0 && !lines.isEmpty() && announced * m_linesPerCount != lines.size())
        return -1;
    return lines.size();
}

std::optional<HeaderPageForm::Fields> HeaderPageForm::fieldsOf(const QByteArray &line) const
{
    return InstrumentFields::read(InstrumentFields::bare(line, m_prefix), m_dateTimes);
}

int HeaderPageForm::lines(const QByteArray &text) const
{
    QList<Fields> lines;
    // Lines are split at carriage returns only; a line feed stays inside its piece.
    const QList<QByteArray> pieces = text.split('\r');
    for (const QByteArray &piece : pieces) {
        // A line of its prefix alone carries nothing.
        if (InstrumentFields::bare(piece, m_prefix).trimmed().isEmpty())
            continue;
        const std::optional<Fields> fields = fieldsOf(piece);
        // One line that cannot be read into fields refuses the whole page.
        if (!fields)
            return -1;
        lines.append(*fields);
    }
    if (m_list)
        return listLines(lines);
    // A page that is no list must be exactly one line that fits.
    return lines.size() == 1 && fieldsFit(lines.first()) ? 1 : -1;
}
