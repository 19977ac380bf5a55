#include "HoursMinutes.h"

namespace {

// The number of the two ASCII digits at `at`, or -1.
int twoDigits(const QString &text, int at)
{
    const ushort tens = text.at(at).unicode();
    const ushort ones = text.at(at + 1).unicode();
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return -1;
    return (tens - '0') * 10 + (ones - '0');
}

} // namespace

int hoursMinutesToSeconds(const QString &text)
{
    // Read by hand: a pattern matched for every run of a chain of hundreds
    // of thousands (three times a run when its exposure times are given)
    // held the window for seconds.
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return -1;
    const int hours = twoDigits(text, 0);
    const int minutes = twoDigits(text, 3);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return -1;
    return hours * 3600 + minutes * 60;
}
