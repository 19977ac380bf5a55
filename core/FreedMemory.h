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

    // Keeps buffers of up to tens of megabytes in the heaps instead, for the
    // whole process, until mapLargeBuffersApart is called again. For work
    // that takes and frees such buffers over and over, each in the pages of
    // the one before (a report's pages); its heaps keep their free top pages
    // meanwhile, for a release to give back after.
    static void keepLargeBuffersInHeap();

    // Makes the threads share two heaps, for the whole process; call it
    // before any thread but the first is made. The small blocks that a
    // worker thread makes (a data file's decoded values) and another thread
    // frees stay in the worker's heap, and a heap of the allocator's own
    // threads keeps free top pages past any release: with a heap for each
    // worker, every one of them would hold the largest file's worth after a
    // few files. One heap for all would keep no more than is in use, but the
    // GUI thread would then wait on the workers' allocations.
    static void limitHeaps();

    // Gives the free pages of every heap back once the caller's thread has
    // not asked again for a moment: a run is let go and the next one shown in
    // steps (the runs deleted, the file decoded, the samples read, the charts
    // filled), and one release after the last of them gives back what each
    // left. A release takes tens of milliseconds after a long run: it runs on
    // a thread of its own, so that the caller's thread goes on.
    void release();
    // Gives the free pages of every heap back now, on the caller's thread:
    // for a worker that has let go of what it made and whose next step must
    // not find it still held (a data file's document, before its page is
    // built).
    static void releaseHere();
    // Keeps releases from starting while `held`: one asked for meanwhile
    // starts once let go, after the same quiet moment. A release holds each
    // heap while it gives back its pages, one system call per free stretch;
    // amid threads that allocate (a long run's samples read, a file saved)
    // each call also stops them, and a release that took tens of
    // milliseconds took a third of a second, the GUI thread waiting on its
    // heap all along.
    void setHeld(bool held);

private:
    void releaseNow();

    QTimer m_quiet;
    QThreadPool m_thread;
    std::atomic<bool> m_asked{false};
    bool m_held = false;
    // A release asked for while held.
    bool m_waiting = false;
};
