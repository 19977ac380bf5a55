#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The instruments exchange every date and time as one 20-character text:
// "yy/MM/dd,hh:mm:ss" in local wall-clock time, then the zone as a sign and a
// two-digit count of quarter hours ("-12" is UTC-3). The year is always 20yy.

// Reads a device date-time text. A text of only the 17 date-time characters
// reads as UTC. Any other text that is not written as one (see
// isDeviceDateTimeText: bytes glued after the zone, a zone of one digit or
// none after its sign), an unreadable date or a zone beyond +-14 h gives an
// invalid date-time.
QDateTime parseDeviceDateTime(const QString &text);

// Whether `text` is written as a device date-time: "yy/MM/dd,hh:mm:ss", two
// digits between each pair of separators, then a sign and two digits, or
// nothing, for the zone. What the digits say is not looked at:
// "21/13/01,00:00:00+00" is written as one, and reads as no date.
bool isDeviceDateTimeText(QStringView text);

// Whether the date field `date` and the time field `time` of a reply, a
// device date-time split at its comma, hold what an instrument writes there:
// a text written as a device date-time, or no date-time (either field
// empty, blanks or dashes). What a link garbled there (a byte glued to the
// zone or lost, digits turned into letters) holds neither, and its reply is
// no reply of the instrument's.
bool isReplyDateTime(QStringView date, QStringView time);

// The wall-clock date and time of a device date-time text, read straight
// from its fields (the zone is not looked at): what the instrument's own
// clock showed. False, with nothing written, when the text does not start
// with a valid "yy/MM/dd,hh:mm:ss". Quick enough for every sample of a run.
bool readDeviceWallClock(const QString &text, QDate *date, QTime *time);

// Writes a device date-time text from the date-time's own wall-clock fields and
// its UTC offset at that instant (truncated to quarter hours toward zero). An
// invalid date-time gives an empty text.
QString formatDeviceDateTime(const QDateTime &dateTime);

// The next date, counted from now, whose day of the month is `day`. A day of 0
// gives the last day of the current month; a day above 31 is treated as 31.
QDateTime nextMonthDay(int day);

// The same as nextMonthDay, counted from `from` instead of now.
QDateTime nextMonthDayFrom(const QDateTime &from, int day);
