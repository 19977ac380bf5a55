#include "TestWait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <memory>

#include <sys/resource.h>
#include <time.h>

namespace {

// As often as QTRY_ looks at its condition, or more: no wait ends later than
// the fixed wait it replaces.
constexpr int kLookMs = 10;

// The clock ticks of processor time a process and the children it waited
// for have used, from /proc; -1 when it is gone.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which may hold spaces and
    // parentheses itself: state is the first of them, utime the twelfth.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    qint64 ticks = 0;
    for (int field = 11; field <= 14 && field < fields.size(); ++field)
        ticks += fields.at(field).toLongLong();
    return ticks;
}

// Microseconds of processor time used by the process's threads other than the
// calling one.
qint64 otherThreadsMicroseconds()
{
    rusage process{};
    timespec own{};
    if (::getrusage(RUSAGE_SELF, &process) != 0 ||
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own) != 0)
        return 0;
    const qint64 all = (qint64(process.ru_utime.tv_sec) + process.ru_stime.tv_sec) * 1000000 +
                       process.ru_utime.tv_usec + process.ru_stime.tv_usec;
    return all - (qint64(own.tv_sec) * 1000000 + own.tv_nsec / 1000);
}

} // namespace

TestWait::Progress TestWait::workersProgress()
{
    struct Mark
    {
        qint64 usedUs = otherThreadsMicroseconds();
        QElapsedTimer since;
        int moves = 0;
    };
    auto mark = std::make_shared<Mark>();
    mark->since.start();
    return [mark] {
        // A hundredth of a core since the last move, and at least five
        // milliseconds: what an idle thread waking now and then never uses.
        const qint64 used = otherThreadsMicroseconds();
        if (used - mark->usedUs >= qMax<qint64>(5000, mark->since.elapsed() * 10)) {
            mark->usedUs = used;
            mark->since.restart();
            ++mark->moves;
        }
        return QVariant(mark->moves);
    };
}

QByteArray TestWait::whileMoving(const std::function<bool()> &done, const Progress &progress,
                                 int stillMs)
{
    QVariant last = progress();
    QElapsedTimer still;
    still.start();
    while (!done()) {
        // Read after every pause, however long the machine held this thread:
        // work that moved meanwhile starts the limit again.
        const QVariant now = progress();
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.hasExpired(stillMs)) {
            if (done())
                break;
            return QStringLiteral("did not come about, and nothing moved for %1 s: the work stood "
                                  "at %2")
                .arg(stillMs / 1000)
                .arg(last.toString())
                .toUtf8();
        }
        QTest::qWait(kLookMs);
    }
    return QByteArray();
}

TestWait::Progress TestWait::programProgress(const QProcess &program)
{
    return [&program] {
        return QVariant(QStringLiteral("%1 ticks, %2 bytes")
                            .arg(processorTicks(program.processId()))
                            .arg(program.bytesAvailable()));
    };
}

bool TestWait::programFinished(QProcess &program)
{
    const QByteArray stood = whileMoving(
        [&program] { return program.state() == QProcess::NotRunning; }, programProgress(program));
    if (!stood.isEmpty()) {
        qWarning("%s %s", qPrintable(program.program()), stood.constData());
        return false;
    }
    return program.error() != QProcess::FailedToStart;
}
