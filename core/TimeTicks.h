#pragma once

#include <QVector>
#include <QtGlobal>

// Round times for the ticks of a time axis, the screen's and the reports'
// alike: steps of whole seconds, minutes, hours or days, counted on the wall
// clock (seconds since the epoch of the same wall-clock time), so that an
// hour tick falls on the hour and a day tick at midnight.
namespace TimeTicks {

// The shortest round step, in seconds, that takes the span from `begin` to
// `end` (wall-clock seconds, `begin` before `end`) in at most
// `mostIntervals` steps. The steps are counted from `begin` itself or, with
// `fromWholeStep`, from `begin` rounded down to a whole step (an axis that
// starts on a round time). Beyond the listed steps (a clock reset can make a
// run span years) whole days, as many as keep the count small.
qint64 step(qint64 begin, qint64 end, int mostIntervals, bool fromWholeStep);

// The shortest round step of at least `seconds`.
qint64 stepOfAtLeast(qint64 seconds);

// `seconds` rounded down to a whole `step` (`step` > 0).
qint64 wholeStepAtOrBefore(qint64 seconds, qint64 step);

// The whole steps of `step` (> 0) from `first` to `last` (milliseconds on
// the wall clock), in order.
QVector<qint64> wholeStepsWithin(qint64 first, qint64 last, qint64 step);

} // namespace TimeTicks
