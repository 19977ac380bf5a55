// Preloaded into a program (LD_PRELOAD), shows it and the programs it starts
// a wall clock that steps an hour ahead every second from the program's first
// reading of it, as time synchronisation sets a clock that was off, or a
// virtual machine resumes; the other clocks, and the machine's own, are left
// alone. A test of what must not take the wall clock's readings for the time
// that passed runs it so.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

namespace {

constexpr time_t kStepSeconds = 3600;

using ClockGetTime = int (*)(clockid_t, timespec *);

ClockGetTime realClockGetTime()
{
    static const auto real = reinterpret_cast<ClockGetTime>(::dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

// The seconds the clock has been stepped by so far.
time_t steps()
{
    timespec now{};
    realClockGetTime()(CLOCK_MONOTONIC, &now);
    static const time_t first = now.tv_sec;
    return (now.tv_sec - first) * kStepSeconds;
}

bool isWallClock(clockid_t clock)
{
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec *time)
{
    const int result = realClockGetTime()(clock, time);
    if (result == 0 && isWallClock(clock))
        time->tv_sec += steps();
    return result;
}

extern "C" int gettimeofday(timeval *time, void *)
{
    timespec now{};
    const int result = clock_gettime(CLOCK_REALTIME, &now);
    if (time) {
        time->tv_sec = now.tv_sec;
        time->tv_usec = now.tv_nsec / 1000;
    }
    return result;
}

extern "C" time_t time(time_t *time)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (time)
        *time = now.tv_sec;
    return now.tv_sec;
}
