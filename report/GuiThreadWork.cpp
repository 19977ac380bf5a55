#include "GuiThreadWork.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace {

// Constant-initialized, as is what it guards: no thread makes them.
std::mutex g_handOver;
const std::function<void()> *g_work = nullptr;

} // namespace

GuiThreadWork::GuiThreadWork()
{
    moveToThread(QCoreApplication::instance()->thread());
}

void GuiThreadWork::run(const std::function<void()> &work)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    // Made by whichever thread asks first, for the GUI thread, and kept as
    // long as the process.
    static GuiThreadWork gui;
    // One thread's work at a time.
    static std::mutex turns;
    const std::lock_guard<std::mutex> turn(turns);
    {
        const std::lock_guard<std::mutex> handOver(g_handOver);
        g_work = &work;
    }
    QMetaObject::invokeMethod(&gui, "runHandedWork", Qt::BlockingQueuedConnection);
    // Taking the lock takes in what the work did: it let the lock go last.
    const std::lock_guard<std::mutex> handBack(g_handOver);
    g_work = nullptr;
}

void GuiThreadWork::runHandedWork()
{
    const std::function<void()> *work = nullptr;
    {
        const std::lock_guard<std::mutex> handOver(g_handOver);
        work = g_work;
    }
    if (work)
        (*work)();
    // The lock let go after the work hands it back.
    const std::lock_guard<std::mutex> handBack(g_handOver);
}
