// tests/run-watched.sh, through which CTest runs every test program: it ends
// a program stuck for good, and never one at work, whatever the wall clock
// does meanwhile.
#include "TestWait.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

// The watched programs count as stuck after two of the watcher's looks.
const QString kStuckSeconds = QStringLiteral("10");

// Process `pid` and its live descendants.
QStringList treeOf(qint64 pid)
{
    QStringList tree{QString::number(pid)};
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + "/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().simplified().split(' ')) {
            if (child.toLongLong() > 0)
                tree += treeOf(child.toLongLong());
        }
    }
    return tree;
}

} // namespace

class TestRunWatched : public QObject
{
    Q_OBJECT

private slots:
    // The watcher's shell sees a wall clock that steps an hour ahead every
    // second (as time synchronisation sets a clock that was off, or a virtual
    // machine resumes): a program that waits while its child works is left to
    // end, and one stuck for good is still ended.
    void endsOnlyAStuckProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("stuck");
        // The child works until the program is gone.
        QTest::newRow("waiting while a child works")
            << "( while kill -0 $$; do :; done ) 2>/dev/null & sleep 12" << false;
        QTest::newRow("stuck") << "exec sleep 600" << true;
    }

    void endsOnlyAStuckProgram()
    {
        QFETCH(QString, program);
        QFETCH(bool, stuck);
        QProcess watched;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", VALTRIX_STEPPED_WALL_CLOCK_PATH);
        watched.setProcessEnvironment(environment);
        // A program ended by SIGABRT, and the watcher that ends itself by the
        // same signal, leave no core file.
        watched.start("bash", {"-c", "ulimit -c 0 && exec bash \"$@\"", "bash",
                               VALTRIX_RUN_WATCHED_PATH, kStuckSeconds, "sh", "-c", program});
        // The watcher starts processes at each look: while it looks, it moves.
        const TestWait::Progress looks = [&watched] {
            return QVariant(treeOf(watched.processId()));
        };
        WAIT_VERIFY_WHILE_MOVING(watched.state() == QProcess::NotRunning, looks);

        const QByteArray said = watched.readAllStandardError();
        if (stuck) {
            QVERIFY2(said.contains("sh stuck, no processor time used for"), said.constData());
            QCOMPARE(watched.exitStatus(), QProcess::CrashExit);
        } else {
            QVERIFY2(!said.contains("stuck"), said.constData());
            QCOMPARE(watched.exitStatus(), QProcess::NormalExit);
            QCOMPARE(watched.exitCode(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestRunWatched)
#include "tst_runwatched.moc"
