#include "FreedMemory.h"

#include "BackgroundPriority.h"

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The allocator's own starting thresholds: a buffer this large is mapped,
// and a heap whose free top is this large gives it back.
constexpr int kLargeBufferBytes = 128 * 1024;
constexpr int kFreeTopBytes = 128 * 1024;
// A report page's buffers stay below this; a data file's text does not.
constexpr int kKeptBufferBytes = 32 * 1024 * 1024;
constexpr int kKeptFreeTopBytes = 64 * 1024 * 1024;
// The main heap and one that the other threads share.
constexpr int kHeaps = 2;
// Long enough for the steps of showing a run to follow each other: the
// charts are filled a frame or two after the samples are read.
constexpr int kQuietMs = 250;

#ifdef __GLIBC__
// Every Core has its own FreedMemory, and two releases may start together.
// The allocator's first call sets up its main heap without a lock (under the
// sanitizers, which allocate apart, that first call is a release): a second
// release meanwhile read its bins half made.
void trimHeaps()
{
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    malloc_trim(0);
}
#endif

} // namespace

FreedMemory::FreedMemory()
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    QObject::connect(&m_quiet, &QTimer::timeout, &m_quiet, [this] { releaseNow(); });
    m_thread.setMaxThreadCount(1);
}

FreedMemory::~FreedMemory()
{
    m_thread.waitForDone();
}

void FreedMemory::mapLargeBuffersApart()
{
#ifdef __GLIBC__
    // A threshold set once stays where it is; left alone, it follows the
    // largest buffer freed so far.
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
    mallopt(M_TRIM_THRESHOLD, kFreeTopBytes);
#endif
}

void FreedMemory::keepLargeBuffersInHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kKeptBufferBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTopBytes);
#endif
}

void FreedMemory::limitHeaps()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, kHeaps);
#endif
}

void FreedMemory::release()
{
    m_quiet.start();
}

void FreedMemory::releaseHere()
{
#ifdef __GLIBC__
    trimHeaps();
#endif
}

void FreedMemory::setHeld(bool held)
{
    const bool letGo = m_held && !held;
    m_held = held;
    if (letGo && m_waiting) {
        m_waiting = false;
        m_quiet.start();
    }
}

void FreedMemory::releaseNow()
{
    if (m_held) {
        m_waiting = true;
        return;
    }
#ifdef __GLIBC__
    // One release waiting is enough: it gives back whatever is free by then.
    if (m_asked.exchange(true))
        return;
    m_thread.start([this] {
        BackgroundPriority::lowerCurrentThread();
        m_asked = false;
        trimHeaps();
    });
#endif
}
