#pragma once

#include <QThreadPool>
#include <QTimer>

#include <atomic>

// Hands the memory that the process has freed back to the system. The C
// library's allocator keeps what is freed for later allocations, spread over
// the heaps of every thread that allocated it; after a long run is let go that
// is most of what the process holds, and a run opened next reuses only part
// of it, so that every opening would add to what the process keeps.
class FreedMemory
{
public:
    FreedMemory();
    // Waits for a release in progress.
    ~FreedMemory();

    // Makes each large buffer (a data file's text, a run's sample columns, a
    // chart's points) a mapping of its own, unmapped as soon as it is freed,
    // for the whole process. Otherwise the allocator, once such a buffer is
    // freed, serves the next ones of that size from its heaps, where they
    // leave holes that smaller blocks fill and pin.
    static void mapLargeBuffersApart();

    // Gives the free pages of every heap back once the caller's thread has
    // not asked again for a moment: letting go of a run comes in steps (the
    // runs, the file, the samples' reading, the pages' charts), and a release
    // takes tens of milliseconds after a long run. It runs on a thread of its
    // own, so that the caller's thread goes on.
    void release();

private:
    void releaseNow();

    QTimer m_quiet;
    QThreadPool m_thread;
    std::atomic<bool> m_asked{false};
};
