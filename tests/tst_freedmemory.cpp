// What the process frees goes back to the system: a large buffer is mapped on
// its own, whatever was freed before it, and a release gives back the heap's
// free pages that live blocks among them would otherwise keep, and those of
// small blocks that a worker thread made.
#include "FreedMemory.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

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

    void releaseGivesBackFreedPagesBetweenLiveBlocks()
    {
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
        freedMemory.release();
        QTRY_VERIFY_WITH_TIMEOUT(residentAnonymousMegabytes() < freedHeld - 32, 10000);
    }

    void releaseGivesBackSmallBlocksAWorkerMade()
    {
        // 56 MB of blocks as small as a decoded value, made on a worker
        // thread and freed on this one while the worker still runs.
        const int blockBytes = 100;
        const int blockCount = 64 * kMegabyte / 128;
        std::vector<char *> blocks;
        blocks.reserve(blockCount);
        const double before = residentAnonymousMegabytes();
        std::promise<void> made;
        std::promise<void> checked;
        std::thread worker([&] {
            for (int i = 0; i < blockCount; ++i) {
                blocks.push_back(static_cast<char *>(std::malloc(blockBytes)));
                std::memset(blocks.back(), 1, blockBytes);
            }
            made.set_value();
            checked.get_future().wait();
        });
        const auto release = qScopeGuard([&] {
            checked.set_value();
            worker.join();
        });
        made.get_future().wait();
        for (char *block : blocks)
            std::free(block);

        FreedMemory freedMemory;
        freedMemory.release();
        const auto given = [&] { return residentAnonymousMegabytes() < before + 8; };
        QTRY_VERIFY_WITH_TIMEOUT(given(), 10000);
    }
};

// The heap is chosen as the application chooses it, before the test's
// watchdog thread allocates.
int main(int argc, char *argv[])
{
    FreedMemory::keepOneHeap();
    QCoreApplication app(argc, argv);
    TestFreedMemory test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_freedmemory.moc"
