// The suite's wait for long work: it lasts as long as the work moves,
// however long past its limit, and ends only once the work has stood still
// for the whole limit.
#include "TestWait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSemaphore>
#include <QtTest>

#include <thread>

#include <time.h>

namespace {

constexpr int kStillMs = 300;

} // namespace

class TestTestWait : public QObject
{
    Q_OBJECT

private slots:
    // Work that moves at every look, for many limits in all: the wait holds
    // on until it is done, however slowly this thread is given its turns.
    void lastsWhileTheWorkMoves()
    {
        QElapsedTimer clock;
        clock.start();
        int moves = 0;
        const QByteArray stood =
            TestWait::whileMoving([&clock] { return clock.hasExpired(5 * kStillMs); },
                                  [&moves] { return ++moves; }, kStillMs);
        QVERIFY2(stood.isEmpty(), stood.constData());
        QVERIFY(clock.elapsed() >= 5 * kStillMs);
    }

    // Work that stops: the wait fails, but not before the limit has passed
    // since its last move, and says where it stood.
    void endsOnceTheWorkStoodStill()
    {
        QElapsedTimer clock;
        clock.start();
        qint64 lastMoveMs = 0;
        int moves = 0;
        const auto progress = [&] {
            if (moves < 20) {
                ++moves;
                lastMoveMs = clock.elapsed();
            }
            return moves;
        };
        const QByteArray stood = TestWait::whileMoving([] { return false; }, progress, kStillMs);
        QVERIFY(!stood.isEmpty());
        QVERIFY(stood.contains("stood at 20"));
        QVERIFY(clock.elapsed() - lastMoveMs >= kStillMs);
    }

    // Done at once: no wait at all.
    void doneWorkIsNotWaitedFor()
    {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(TestWait::whileMoving([] { return true; }, [] { return 0; }).isEmpty());
        QVERIFY(clock.elapsed() < kStillMs);
    }

    // Work on the other threads moves as they use the processor, and stands
    // while they are blocked.
    void workersMoveWhileTheyWork()
    {
        const TestWait::Progress workers = TestWait::workersProgress();
        const QVariant before = workers();
        QSemaphore release;
        std::thread blocked([&release] { release.acquire(); });
        QTest::qWait(200);
        QCOMPARE(workers(), before);
        release.release();
        blocked.join();
        std::thread working([] {
            timespec used{};
            do
                ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
            while (used.tv_sec == 0 && used.tv_nsec < 20000000);
        });
        working.join();
        QVERIFY(workers() != before);
    }

    // An outside program is waited for to its end, and one that could not
    // start is told as not finished.
    void programsAreWaitedForToTheirEnd()
    {
        QProcess working;
        working.start("sh", {"-c", "echo done"});
        QVERIFY(TestWait::programFinished(working));
        QCOMPARE(working.exitCode(), 0);
        QCOMPARE(working.readAllStandardOutput(), QByteArray("done\n"));

        QProcess missing;
        missing.start("no-such-program-here", QStringList());
        QVERIFY(!TestWait::programFinished(missing));
    }
};

QTEST_GUILESS_MAIN(TestTestWait)
#include "tst_testwait.moc"
