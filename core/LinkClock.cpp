/*
 * Keeps the installed clock in one process-wide pointer and answers nowMs from it, or from a
 * monotonic timer started on first use.
 */
#include "LinkClock.h"

#include <QElapsedTimer>

namespace {

LinkClock *g_installed = nullptr;

qint64 wallClockMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

LinkClock *LinkClock::installed()
{
    return g_installed;
}

void LinkClock::install(LinkClock *clock)
{
    g_installed = clock;
}

qint64 LinkClock::nowMs()
{
    return g_installed ? g_installed->elapsedMs() : wallClockMs();
}
