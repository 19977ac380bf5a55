// Work split over threads: every index is worked on once, in chunks that
// follow each other, the first on the calling thread, and the threads
// started for the others yield to the caller (on two cores, a save or read
// in the background must not halve the window's share of the processor); a
// process that may start no thread works on every chunk itself.
#include "ParallelChunks.h"

#include <QFile>
#include <QMutex>
#include <QtTest>

#include <algorithm>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

struct Chunk
{
    int chunk;
    int begin;
    int end;
    bool onCaller;
    bool operator<(const Chunk &other) const { return chunk < other.chunk; }
};

#ifdef Q_OS_LINUX
int threadNice()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// The address space the process holds (VmSize), in bytes.
rlim_t heldAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    }
    return 0;
}

// In a child held to a megabyte of address space more than it holds, too
// little for a thread's stack: whether every index of `count` in chunks
// of `minimumChunk` was worked on once.
bool workedOnWithNoThreadRoom(int count, int minimumChunk)
{
    const pid_t child = fork();
    if (child == 0) {
        std::vector<int> visits(size_t(count), 0);
        const rlim_t held = heldAddressSpace() + (1 << 20);
        const rlimit limit{held, held};
        setrlimit(RLIMIT_AS, &limit);
        ParallelChunks::run(count, minimumChunk, [&](int, int begin, int end) {
            for (int i = begin; i < end; ++i)
                ++visits[size_t(i)];
        });
        _exit(std::all_of(visits.begin(), visits.end(), [](int v) { return v == 1; }) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
#endif

} // namespace

class TestParallelChunks : public QObject
{
    Q_OBJECT

private slots:
    void everyIndexOnceInOrderedChunks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minimumChunk");
        QTest::newRow("nothing") << 0 << 100;
        QTest::newRow("one") << 1 << 100;
        QTest::newRow("under one chunk") << 99 << 100;
        QTest::newRow("many chunks") << 100003 << 1000;
        QTest::newRow("no minimum") << 37 << 0;
    }

    void everyIndexOnceInOrderedChunks()
    {
        QFETCH(int, count);
        QFETCH(int, minimumChunk);
        std::vector<int> visits(count, 0);
        std::vector<Chunk> chunks;
        QMutex lock;
        const std::thread::id caller = std::this_thread::get_id();
        ParallelChunks::run(count, minimumChunk, [&](int chunk, int begin, int end) {
            for (int i = begin; i < end; ++i)
                ++visits[i];
            const bool onCaller = std::this_thread::get_id() == caller;
            QMutexLocker locked(&lock);
            chunks.push_back({chunk, begin, end, onCaller});
        });
        QCOMPARE(int(chunks.size()), ParallelChunks::chunkCount(count, minimumChunk));
        QVERIFY(std::all_of(visits.begin(), visits.end(), [](int v) { return v == 1; }));
        std::sort(chunks.begin(), chunks.end());
        for (size_t i = 0; i < chunks.size(); ++i) {
            QCOMPARE(chunks[i].chunk, int(i));
            QCOMPARE(chunks[i].begin, i == 0 ? 0 : chunks[i - 1].end);
            // The caller works on the first chunk (on all of the work when
            // it is one chunk, starting no thread), threads on the others.
            QCOMPARE(chunks[i].onCaller, i == 0);
            QVERIFY(chunks[i].end > chunks[i].begin);
        }
        if (!chunks.empty())
            QCOMPARE(chunks.back().end, count);
    }

    void helperThreadsYieldToTheCaller()
    {
#ifndef Q_OS_LINUX
        QSKIP("thread priorities are read on Linux");
#else
        const int callerBefore = threadNice();
        if (callerBefore >= 10)
            QSKIP("the tests run at a background priority already");
        const int count = 1 << 20;
        if (ParallelChunks::chunkCount(count, 1) < 2)
            QSKIP("this process may use one core only");
        std::vector<int> nices(ParallelChunks::chunkCount(count, 1));
        ParallelChunks::run(count, 1, [&](int chunk, int, int) { nices[chunk] = threadNice(); });
        QCOMPARE(nices.front(), callerBefore);
        for (size_t i = 1; i < nices.size(); ++i)
            QVERIFY2(nices[i] > callerBefore, qPrintable(QString::number(nices[i])));
        QCOMPARE(threadNice(), callerBefore);
#endif
    }

    void chunksWithNoThreadAreWorkedOnByTheCaller()
    {
#if !defined(Q_OS_LINUX) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("an address-space limit holds on Linux, without the sanitizers");
#else
        const int count = 1 << 16;
        if (ParallelChunks::chunkCount(count, 1) < 2)
            QSKIP("this process may use one core only");
        QVERIFY(workedOnWithNoThreadRoom(count, 1));
#endif
    }
};

QTEST_GUILESS_MAIN(TestParallelChunks)
#include "tst_parallelchunks.moc"
