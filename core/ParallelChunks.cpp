#include "ParallelChunks.h"

#include "BackgroundPriority.h"

#include <QThread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Enough to use the cores of a workstation, few enough that a chunk stays
// large against the cost of a thread.
constexpr int kMaxChunks = ParallelChunks::MostChunks;

// The cores this process may run on: Qt counts the machine's, and a process
// held to two of eight (taskset, a container's cpuset) would run eight
// threads on two, the GUI thread waiting behind them.
int usableCores()
{
#ifdef Q_OS_LINUX
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
#endif
    return QThread::idealThreadCount();
}

} // namespace

int ParallelChunks::chunkCount(int count, int minimumChunk)
{
    if (count <= 0)
        return 0;
    // Asked once: the count is read from the system each time.
    static const int cores = usableCores();
    const int byCores = std::min(kMaxChunks, std::max(1, cores));
    const int bySize = std::max(1, count / std::max(1, minimumChunk));
    return std::min(byCores, bySize);
}

void ParallelChunks::run(int count, int minimumChunk,
                         const std::function<void(int chunk, int begin, int end)> &work)
{
    const int chunks = chunkCount(count, minimumChunk);
    if (chunks == 0)
        return;
    const auto begin = [count, chunks](int chunk) {
        return static_cast<int>(static_cast<qint64>(count) * chunk / chunks);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(chunks - 1);
    int started = 1;
    // A process short of address space (an address-space limit) may start no
    // more threads: the chunks left are worked on here.
    try {
        for (; started < chunks; ++started)
            helpers.emplace_back(
                [&work, chunk = started, from = begin(started), to = begin(started + 1)] {
                    BackgroundPriority::lowerCurrentThread();
                    work(chunk, from, to);
                });
    } catch (const std::system_error &) {
    }
    work(0, 0, begin(1));
    for (int chunk = started; chunk < chunks; ++chunk)
        work(chunk, begin(chunk), begin(chunk + 1));
    for (std::thread &helper : helpers)
        helper.join();
}
