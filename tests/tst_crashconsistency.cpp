#include "FileCalls.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a trial writes: a data file (its digest made while the rest is
// written) and a report's PDF and CSV together, over old files.
struct Contents
{
    QByteArray data;
    QByteArray pdf;
    QByteArray csv;
};

QByteArray filled(int size, char first)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(first + i % 23);
    return bytes;
}

const Contents &oldFiles()
{
    static const Contents old{filled(24000, 'a'), "%PDF-1.4 the old report\n" + filled(9000, 'A'),
                              filled(3000, '0')};
    return old;
}

const Contents &newFiles()
{
    static const Contents fresh{
        filled(48000, 'b'), "%PDF-1.4 the new report\n" + filled(17000, 'B'), filled(6000, '1')};
    return fresh;
}

const QByteArray kDataTail = "\nthe digest";

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool writeOld(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The files of one trial, in a folder of their own.
class Trial
{
public:
    explicit Trial(bool oldCsv)
        : m_oldCsv(oldCsv)
    {
        writeOld(data(), oldFiles().data);
        writeOld(pdf(), oldFiles().pdf);
        if (oldCsv)
            writeOld(csv(), oldFiles().csv);
    }

    QString data() const { return m_dir.filePath("run.drv"); }
    QString pdf() const { return m_dir.filePath("report.pdf"); }
    QString csv() const { return m_dir.filePath("report.csv"); }
    QString next() const { return m_dir.filePath("next.txt"); }

    // A save and a report, as the application makes them.
    bool saveData(QString *error = nullptr) const
    {
        return WholeFile::write(
            data(), newFiles().data, [] { return kDataTail; }, error);
    }
    bool writeReport(QString *error = nullptr) const
    {
        return WholeFile::writeTogether({{pdf(), newFiles().pdf}, {csv(), newFiles().csv}}, error);
    }

    bool dataIsOld() const { return contentOf(data()) == oldFiles().data; }
    bool dataIsNew() const { return contentOf(data()) == newFiles().data + kDataTail; }
    bool reportIsOld() const
    {
        return contentOf(pdf()) == oldFiles().pdf &&
               (m_oldCsv ? contentOf(csv()) == oldFiles().csv : !QFile::exists(csv()));
    }
    bool reportIsNew() const
    {
        return contentOf(pdf()) == newFiles().pdf && contentOf(csv()) == newFiles().csv;
    }
    // Each report file on its own is old or new, never torn.
    bool reportFilesAreWhole() const
    {
        const QByteArray pdfNow = contentOf(pdf());
        const QByteArray csvNow = contentOf(csv());
        return (pdfNow == oldFiles().pdf || pdfNow == newFiles().pdf) &&
               (csvNow == newFiles().csv ||
                (m_oldCsv ? csvNow == oldFiles().csv : !QFile::exists(csv())));
    }

    // The new PDF beside the old CSV (or none).
    bool reportIsHalfDone() const
    {
        return contentOf(pdf()) == newFiles().pdf &&
               (m_oldCsv ? contentOf(csv()) == oldFiles().csv : !QFile::exists(csv()));
    }

    // The next write in the folder, which ends what a dead writer left.
    bool writeNext() const { return WholeFile::write(next(), "next"); }

    // Nothing but the user's files once the next write is done.
    QStringList leftOver() const
    {
        QStringList files =
            QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &own : {"next.txt", "report.csv", "report.pdf", "run.drv"})
            files.removeOne(own);
        return files;
    }

private:
    QTemporaryDir m_dir;
    bool m_oldCsv;
};

// The call at which the hook acts, counted from 1 across the process.
int g_target = 0;
int g_calls = 0;
int g_failWith = 0;
FileCalls::Call g_failedCall = FileCalls::Open;
bool g_failed = false;

int killAtTarget(FileCalls::Call, const char *)
{
    if (++g_calls == g_target)
        ::raise(SIGKILL);
    return 0;
}

int failAtTarget(FileCalls::Call call, const char *)
{
    if (++g_calls != g_target)
        return 0;
    g_failedCall = call;
    g_failed = true;
    return g_failWith;
}

// Runs the save and the report in a child process that dies at its
// `killAt`th file call (or after `delay` microseconds, or never for 0 and
// 0): true when the child was killed before it ended.
bool runChild(const Trial &trial, int killAt, int delay)
{
    const pid_t child = ::fork();
    if (child == 0) {
        g_target = killAt;
        g_calls = 0;
        if (killAt > 0)
            FileCalls::setHook(killAtTarget);
        const bool written = trial.saveData() && trial.writeReport();
        ::_exit(written ? 0 : 1);
    }
    if (delay > 0) {
        ::usleep(useconds_t(delay));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        qFatal("A child's save or report failed although nothing was made to fail.");
    return WIFSIGNALED(status);
}

// A child forked from this process (which has threads of its own) starts a
// thread to make the data file's digest: ThreadSanitizer cannot follow that,
// so its build leaves the forked writers to the other builds.
bool underThreadSanitizer()
{
#if defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace

// Whatever moment a save and a report are killed at, and whichever call
// fails, the data file is old or new byte for byte, and the report's PDF
// and CSV are both old or both new once the next write in their folder has
// ended what the dead writer left, with nothing else left behind. A write
// that fails leaves the old files; one that says it succeeded left the new.
class TestCrashConsistency : public QObject
{
    Q_OBJECT

private slots:
    void killedAtEveryFileCall_data()
    {
        QTest::addColumn<bool>("oldCsv");
        QTest::newRow("over an old report") << true;
        QTest::newRow("over a PDF without a CSV") << false;
    }

    void killedAtEveryFileCall()
    {
        if (underThreadSanitizer())
            QSKIP("ThreadSanitizer follows no thread started in a forked child.");
        QFETCH(bool, oldCsv);
        bool sawHalfAReport = false;
        for (int call = 1;; ++call) {
            const Trial trial(oldCsv);
            if (!runChild(trial, call, 0)) {
                QVERIFY(trial.dataIsNew());
                QVERIFY(trial.reportIsNew());
                break;
            }
            sawHalfAReport = sawHalfAReport || trial.reportIsHalfDone();
            checkAfterKill(trial, QString("killed at call %1").arg(call));
            if (QTest::currentTestFailed())
                return;
        }
        // Some child died between the report's two renames: the moment that
        // the next write must end.
        QVERIFY(sawHalfAReport);
    }

    // Kills at moments the calls do not choose: inside a write of many
    // bytes, between two calls. However fast the machine, every outcome
    // must hold; how many fall where is left to chance.
    void killedAtRandomMoments()
    {
        if (underThreadSanitizer())
            QSKIP("ThreadSanitizer follows no thread started in a forked child.");
        // How long an undisturbed child takes here and now.
        QElapsedTimer clock;
        clock.start();
        {
            const Trial trial(true);
            QVERIFY(!runChild(trial, 0, 0));
        }
        const int span = int(qMax<qint64>(1000, clock.nsecsElapsed() / 1000));
        for (int i = 0; i < 200; ++i) {
            const Trial trial(i % 2 == 0);
            const int delay = 1 + QRandomGenerator::global()->bounded(span);
            runChild(trial, 0, delay);
            checkAfterKill(trial, QString("killed after %1 us").arg(delay));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Every call fails in turn, with each of the errors the system gives.
    // A lock that cannot be had never stops a write, nor does a folder that
    // cannot be synced once the files are in place (the write says so).
    void failingCalls_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("input/output error") << EIO;
        QTest::newRow("no space") << ENOSPC;
        QTest::newRow("no locks") << ENOLCK;
    }

    void failingCalls()
    {
        QFETCH(int, error);
        g_failWith = error;
        for (int call = 1;; ++call) {
            const Trial trial(call % 2 == 0);
            g_target = call;
            g_calls = 0;
            g_failed = false;
            FileCalls::setHook(failAtTarget);
            QString dataError;
            QString reportError;
            const bool saved = trial.saveData(&dataError);
            const bool reported = trial.writeReport(&reportError);
            FileCalls::setHook(nullptr);
            const QString where = QString("call %1 failed").arg(call);
            if (!g_failed) {
                QVERIFY2(saved && reported && dataError.isEmpty() && reportError.isEmpty(),
                         qPrintable(dataError + reportError));
                break;
            }
            QVERIFY2(saved ? trial.dataIsNew() : trial.dataIsOld(), qPrintable(where));
            QVERIFY2(reported ? trial.reportIsNew() : trial.reportIsOld(), qPrintable(where));
            if (!saved)
                QCOMPARE(dataError, qt_error_string(error));
            if (!reported)
                QCOMPARE(reportError, qt_error_string(error));
            // The last folder sync failed: the write succeeded and says why
            // it may not outlive a power cut.
            if (saved && !dataError.isEmpty())
                QVERIFY(dataError.contains(qt_error_string(error)));
            if (g_failedCall == FileCalls::Lock || g_failedCall == FileCalls::SyncFolder)
                QVERIFY2(saved && reported, qPrintable(where));
            QVERIFY(trial.writeNext());
            QVERIFY2(trial.leftOver().isEmpty(),
                     qPrintable(where + ": " + trial.leftOver().join(", ")));
        }
    }

private:
    void checkAfterKill(const Trial &trial, const QString &when)
    {
        QVERIFY2(trial.dataIsOld() || trial.dataIsNew(), qPrintable(when));
        QVERIFY2(trial.reportFilesAreWhole(), qPrintable(when));
        QVERIFY2(trial.writeNext(), qPrintable(when));
        QVERIFY2(trial.dataIsOld() || trial.dataIsNew(), qPrintable(when));
        QVERIFY2(trial.reportIsOld() || trial.reportIsNew(), qPrintable(when));
        QVERIFY2(trial.leftOver().isEmpty(), qPrintable(when + ": " + trial.leftOver().join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestCrashConsistency)
#include "tst_crashconsistency.moc"
