// What the process frees goes back to the system: a large buffer is mapped on
// its own, whatever was freed before it, and a release gives back the heap's
// free pages that live blocks among them would otherwise keep; worker
// threads share one heap beside the main one.
#include "FreedMemory.h"
#include "TestWait.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kMegabyte = 1024 * 1024;

// The process's resident anonymous memory in megabytes.
double residentAnonymousMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

#ifdef __GLIBC__
// The heaps the allocator keeps, as its own report counts them.
int heapCount()
{
    char *report = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&report, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    const int count = QByteArray(report, int(size)).count("<heap nr=");
    std::free(report);
    return count;
}
#endif

std::unique_ptr<char[]> touchedBlock(int bytes)
{
    std::unique_ptr<char[]> block(new char[bytes]);
    std::memset(block.get(), 1, bytes);
    return block;
}

} // namespace

class TestFreedMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("The C library's own allocator is not the one in use.");
#endif
        FreedMemory::mapLargeBuffersApart();
    }

    void largeBufferIsMappedAfterALargerOneIsFreed()
    {
#ifdef __GLIBC__
        // Freed, a mapped 8 MB buffer would raise the allocator's threshold
        // past the next buffer's size.
        touchedBlock(8 * kMegabyte).reset();
        const int mapped = mallinfo2().hblks;
        const std::unique_ptr<char[]> buffer = touchedBlock(kMegabyte / 2);
        QCOMPARE(int(mallinfo2().hblks), mapped + 1);
#endif
    }

    // A release asked for while releases are held is not lost: it comes
    // once they are let go.
    void releaseGivesBackFreedPagesBetweenLiveBlocks_data()
    {
        QTest::addColumn<bool>("heldWhenAsked");
        QTest::newRow("asked") << false;
        QTest::newRow("asked while held") << true;
    }

    void releaseGivesBackFreedPagesBetweenLiveBlocks()
    {
        QFETCH(bool, heldWhenAsked);
        // 64 MB of small blocks, of which one a megabyte stays: the heap
        // cannot shrink past it when the others are freed.
        const int blockBytes = 1024;
        const int blockCount = 64 * 1024;
        std::vector<std::unique_ptr<char[]>> blocks;
        blocks.reserve(blockCount);
        for (int i = 0; i < blockCount; ++i)
            blocks.push_back(touchedBlock(blockBytes));
        std::vector<std::unique_ptr<char[]>> kept;
        for (int i = 0; i < blockCount; i += kMegabyte / blockBytes)
            kept.push_back(std::move(blocks[i]));
        blocks.clear();
        const double freedHeld = residentAnonymousMegabytes();

        FreedMemory freedMemory;
        freedMemory.setHeld(heldWhenAsked);
        freedMemory.release();
        if (heldWhenAsked) {
            // Past the quiet moment the release waits for.
            QEventLoop pastQuiet;
            QTimer::singleShot(1000, &pastQuiet, &QEventLoop::quit);
            pastQuiet.exec();
            // Nothing went back while held.
            QVERIFY(residentAnonymousMegabytes() >= freedHeld - 32);
            freedMemory.setHeld(false);
        }
        QTRY_VERIFY_WITH_TIMEOUT(residentAnonymousMegabytes() < freedHeld - 32, TestWait::limitMs);
    }

    void workerThreadsShareOneHeap()
    {
#ifdef __GLIBC__
        // Threads working at the same time, each allocating as a decoding
        // worker does: however many there are, they share one heap beside the
        // main one (a heap of each would keep its free top past a release).
        constexpr int workerCount = 6;
        std::vector<std::promise<void>> made(workerCount);
        std::promise<void> counted;
        std::shared_future<void> countedFuture = counted.get_future().share();
        std::vector<std::thread> workers;
        for (int i = 0; i < workerCount; ++i) {
            workers.emplace_back([&made, countedFuture, i] {
                std::vector<std::unique_ptr<char[]>> blocks;
                for (int j = 0; j < 1000; ++j)
                    blocks.push_back(touchedBlock(100));
                made[i].set_value();
                countedFuture.wait();
            });
        }
        const auto finish = qScopeGuard([&] {
            counted.set_value();
            for (std::thread &worker : workers)
                worker.join();
        });
        for (std::promise<void> &worker : made)
            worker.get_future().wait();
        QVERIFY(heapCount() <= 2);
#endif
    }
};

// The heaps are limited as the application limits them, before the test's
// watchdog thread allocates.
int main(int argc, char *argv[])
{
    FreedMemory::limitHeaps();
    QCoreApplication app(argc, argv);
    TestFreedMemory test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_freedmemory.moc"
