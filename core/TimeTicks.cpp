#include "TimeTicks.h"

namespace {

constexpr qint64 kDay = 86400;
constexpr qint64 kSteps[] = {1,   2,    5,    10,   15,    30,    60,    120,   300,   600,
                             900, 1800, 3600, 7200, 10800, 14400, 21600, 43200, 86400, 172800};

} // namespace

namespace TimeTicks {

qint64 wholeStepAtOrBefore(qint64 seconds, qint64 step)
{
    return seconds - ((seconds % step) + step) % step;
}

qint64 step(qint64 begin, qint64 end, int mostIntervals, bool fromWholeStep)
{
    const auto intervalsOf = [&](qint64 candidate) {
        const qint64 start = fromWholeStep ? wholeStepAtOrBefore(begin, candidate) : begin;
        return (end - start + candidate - 1) / candidate;
    };
    for (qint64 candidate : kSteps) {
        if (intervalsOf(candidate) <= mostIntervals)
            return candidate;
    }
    // Whole days: rounded down to one, the span can take an interval more
    // than alone, and a step as long as twice the span takes two at most.
    const qint64 span = end - begin;
    qint64 days = qMax<qint64>(1, span / qMax(1, mostIntervals) / kDay);
    while (intervalsOf(days * kDay) > mostIntervals && days * kDay < 2 * (span + kDay))
        ++days;
    return days * kDay;
}

qint64 stepOfAtLeast(qint64 seconds)
{
    // The span from 0 to `seconds` in one step.
    return step(0, seconds, 1, false);
}

QVector<qint64> wholeStepsWithin(qint64 first, qint64 last, qint64 step)
{
    QVector<qint64> steps;
    const qint64 stepMs = step * 1000;
    qint64 at = wholeStepAtOrBefore(first, stepMs);
    if (at < first)
        at += stepMs;
    for (; at <= last; at += stepMs)
        steps.append(at);
    return steps;
}

} // namespace TimeTicks
