#pragma once

#include <QtGlobal>

class LinkTimer;

// The clock by which serial links time their waits for an instrument: the
// monotonic wall clock unless another one is installed. A process that plays
// the instrument itself (the tests) installs a clock that moves only while
// the line is quiet, so that a stall of the process can never pass for an
// instrument that fell silent.
class LinkClock
{
public:
    virtual ~LinkClock() = default;

    // The installed clock, or nullptr for the wall clock.
    static LinkClock *installed();
    // Installs `clock` (not owned) for every link timer started from now on;
    // nullptr goes back to the wall clock.
    static void install(LinkClock *clock);
    // Milliseconds on the clock in use, from an arbitrary start.
    static qint64 nowMs();
    // Only on the wall clock can a thread busy elsewhere make a wait look
    // longer than the time it listened.
    static bool measuresStalls() { return installed() == nullptr; }

protected:
    friend class LinkTimer;
    virtual qint64 elapsedMs() const = 0;
    // Makes `timer` fire at `dueMs`; a timer is due at most once at a time.
    virtual void schedule(LinkTimer *timer, qint64 dueMs) = 0;
    virtual void cancel(LinkTimer *timer) = 0;
};
