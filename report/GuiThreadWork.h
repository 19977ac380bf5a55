#pragma once

#include <QObject>

#include <functional>

// Work that only the GUI thread may do (the chart library's), asked for by
// another thread that waits meanwhile. The work and its end pass between
// the two threads under a lock of the standard library's, so that a thread
// checker sees the two take turns, as they do: what the asking thread wrote
// before is the GUI thread's to read, and what the work wrote is the asking
// thread's once it goes on. The event that wakes the GUI thread carries
// nothing of the work.
class GuiThreadWork : public QObject
{
    Q_OBJECT

public:
    // Runs `work` on the application's thread: at once when called there
    // (or with no application), else once that thread's event loop gets to
    // it, and returns when it has run. Work that is never run (the
    // application ended first) is given up, as a blocking queued call's.
    static void run(const std::function<void()> &work);

private:
    GuiThreadWork();
    Q_INVOKABLE void runHandedWork();
};
