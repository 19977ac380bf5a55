#include "DeviceDateTime.h"

#include <QCalendar>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Qt makes its calendars when one is first asked for, and threads that
// format their first date at the same moment can each be left with none: the
// date then reads as no text (a file opened and saved at once lost its first
// run's date). This one is made as the library loads, before any thread.
const QCalendar kGregorian;
const QString kPattern = QStringLiteral("yy/MM/dd,hh:mm:ss");
// "yy/MM/dd,hh:mm:ss", and the same with its zone ("-12").
const int kPatternLength = 17;
const int kZonedLength = 20;
const int kQuarterHour = 900;
// Zone offsets reach at most 14 hours either way.
const int kMaxQuarterHours = 56;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number of the two digits at `at`, or -1.
int twoDigits(QStringView text, int at)
{
    const QChar tens = text.at(at);
    const QChar ones = text.at(at + 1);
    if (!isDigit(tens) || !isDigit(ones))
        return -1;
    return (tens.unicode() - '0') * 10 + (ones.unicode() - '0');
}

// The year, month, day, hour, minute and second of the 17 characters that
// begin `text`; false, with nothing written, when they are not written as
// "yy/MM/dd,hh:mm:ss".
bool wallClockNumbers(QStringView text, int (&numbers)[6])
{
    if (text.size() < kPatternLength)
        return false;
    const char separators[] = "//,::";
    for (int i = 0; i < 5; ++i) {
        if (text.at(2 + 3 * i) != QLatin1Char(separators[i]))
            return false;
    }
    int read[6];
    for (int i = 0; i < 6; ++i) {
        read[i] = twoDigits(text, 3 * i);
        if (read[i] < 0)
            return false;
    }
    std::copy(std::begin(read), std::end(read), std::begin(numbers));
    return true;
}

// The zone of `text` in quarter hours: what follows its 17 date-time
// characters, a sign and two digits, or nothing (UTC). False when anything
// else follows them: the text is no device date-time.
bool zoneQuarters(QStringView text, int *quarters)
{
    if (text.size() == kPatternLength) {
        *quarters = 0;
        return true;
    }
    if (text.size() != kZonedLength)
        return false;
    const QChar sign = text.at(kPatternLength);
    const int count = twoDigits(text, kPatternLength + 1);
    if ((sign != QLatin1Char('+') && sign != QLatin1Char('-')) || count < 0)
        return false;
    *quarters = sign == QLatin1Char('-') ? -count : count;
    return true;
}

// Nothing, blanks or dashes: what an instrument sends for a date or a time
// it does not give.
bool isAbsent(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char(' '); });
}

} // namespace

QDateTime parseDeviceDateTime(const QString &text)
{
    // Files and downloads read one date-time per sample: it is read in place,
    // field by field.
    int quarters = 0;
    QDate date;
    QTime time;
    if (!zoneQuarters(text, &quarters) || std::abs(quarters) > kMaxQuarterHours ||
        !readDeviceWallClock(text, &date, &time))
        return QDateTime();
    // A fixed offset, not a QTimeZone: the instruments know no zone rules,
    // and building a zone per sample is slow.
    return QDateTime(date, time, Qt::OffsetFromUTC, quarters * kQuarterHour);
}

bool isDeviceDateTimeText(QStringView text)
{
    int numbers[6];
    int quarters = 0;
    return wallClockNumbers(text, numbers) && zoneQuarters(text, &quarters);
}

bool isReplyDateTime(QStringView date, QStringView time)
{
    if (isAbsent(date) || isAbsent(time))
        return true;
    // The date-time as the instrument wrote it, its comma between the two.
    QChar joined[kZonedLength];
    const int size = date.size() + 1 + time.size();
    if (size > kZonedLength)
        return false;
    std::copy(date.begin(), date.end(), joined);
    joined[date.size()] = QLatin1Char(',');
    std::copy(time.begin(), time.end(), joined + date.size() + 1);
    return isDeviceDateTimeText(QStringView(joined, size));
}

bool readDeviceWallClock(const QString &text, QDate *date, QTime *time)
{
    int numbers[6];
    if (!wallClockNumbers(text, numbers))
        return false;
    const QDate day(2000 + numbers[0], numbers[1], numbers[2]);
    const QTime clock(numbers[3], numbers[4], numbers[5]);
    if (!day.isValid() || !clock.isValid())
        return false;
    *date = day;
    *time = clock;
    return true;
}

QString formatDeviceDateTime(const QDateTime &dateTime)
{
    // No date is written as no text, not as a lone zone field.
    if (!dateTime.isValid())
        return QString();
    const int quarters = dateTime.offsetFromUtc() / kQuarterHour;
    return dateTime.toString(kPattern, kGregorian) +
           (quarters >= 0 ? QLatin1Char('+') : QLatin1Char('-')) +
           QStringLiteral("%1").arg(std::abs(quarters), 2, 10, QLatin1Char('0'));
}

QDateTime nextMonthDayFrom(const QDateTime &from, int day)
{
    day = qBound(0, day, 31);
    QDateTime d = from;
    if (d.date().day() > day)
        d = d.addMonths(1);
    while (d.date().daysInMonth() < day)
        d = d.addMonths(1);
    return d.addDays(day - d.date().day());
}

QDateTime nextMonthDay(int day)
{
    return nextMonthDayFrom(QDateTime::currentDateTime(), day);
}
