#include "CalledPath.h"
#include "Core.h"
#include "CoreRig.h"
#include "Experiment.h"
#include "FileCalls.h"
#include "ModelRegistry.h"
#include "OtherUser.h"
#include "ReportViewer.h"
#include "TestWait.h"
#include "WholeFile.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <vector>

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

// The samples of the first run an application child writes (the second has
// half as many): a data file of about half a megabyte.
constexpr int kLongRun = 1000;
// Kills of each application child's write in every test run.
constexpr int kApplicationTrials = 10;

// What a synthetic trial's writes leave when they end.
const Contents &writtenFiles()
{
    static const Contents written{newFiles().data + kDataTail, newFiles().pdf, newFiles().csv};
    return written;
}

// A PDF names the moment it was written: two PDFs of one report differ
// there and nowhere else.
QByteArray withoutDate(QByteArray pdf)
{
    const int date = pdf.indexOf("/CreationDate (D:");
    const int end = date < 0 ? -1 : pdf.indexOf(')', date);
    if (end >= 0)
        pdf.replace(date, end - date, QByteArray(end - date, '-'));
    return pdf;
}

// VALTRIX_CRASH_TRIALS=N kills every case of random moments N times instead
// of `usual`: a long run shows what is too rare for every test run.
int trialCount(int usual)
{
    bool set = false;
    const int trials = qEnvironmentVariableIntValue("VALTRIX_CRASH_TRIALS", &set);
    return set && trials > 0 ? trials : usual;
}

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

// The user who writes into a folder that he may write into and search but
// not list, where this process is root (who may list any folder): a user
// who is not root, for whom the folder's mode holds. Where this process is
// not root, it writes as itself.
constexpr uid_t kWriter = 65533;

bool isRoot()
{
    return ::geteuid() == 0;
}

// Makes this process (a child) the writer: false when it may not be one.
bool becomeWriter()
{
    return !isRoot() ||
           (::setgroups(0, nullptr) == 0 && ::setresgid(kWriter, kWriter, kWriter) == 0 &&
            ::setresuid(kWriter, kWriter, kWriter) == 0);
}

bool mayBecomeWriter()
{
    return !isRoot() || saidAsUser(kWriter, [] { return QByteArray(); }).has_value();
}

// A team's group, which the old files of a trial that shares them are of,
// and a colleague their ACL lets read and write them.
constexpr gid_t kTeam = 65531;
constexpr uid_t kColleague = 65532;

// The access ACL of `path`, as the system keeps it: empty where it has none.
QByteArray aclOf(const QString &path)
{
    QByteArray acl(1024, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access",
                                    acl.data(), size_t(acl.size()));
    return size > 0 ? acl.left(int(size)) : QByteArray();
}

// The files of one trial, in a folder of their own.
class Trial
{
public:
    // Over old files, which `fresh` replaces when the writes end.
    explicit Trial(bool oldCsv, const Contents &fresh = writtenFiles())
        : m_fresh(fresh)
        , m_oldCsv(oldCsv)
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
    bool dataIsNew() const { return contentOf(data()) == m_fresh.data; }
    bool reportIsOld() const { return pdfIsOld() && csvIsOld(); }
    bool reportIsNew() const { return pdfIsNew() && csvIsNew(); }
    // Each report file on its own is old or new, never torn.
    bool reportFilesAreWhole() const
    {
        return (pdfIsOld() || pdfIsNew()) && (csvIsOld() || csvIsNew());
    }

    // The new PDF beside the old CSV (or none).
    bool reportIsHalfDone() const { return pdfIsNew() && csvIsOld(); }
    bool pdfIsNew() const { return withoutDate(contentOf(pdf())) == withoutDate(m_fresh.pdf); }
    bool csvIsNew() const { return contentOf(csv()) == m_fresh.csv; }
    bool csvIsOld() const
    {
        return m_oldCsv ? contentOf(csv()) == oldFiles().csv : !QFile::exists(csv());
    }

    ~Trial()
    {
        if (m_unlistable)
            setFolderMode(0700);
    }
    Trial(const Trial &) = delete;
    Trial &operator=(const Trial &) = delete;

    // Gives the folder and its files to the writer, who may then write into
    // it and search it but not list it (mode 0300).
    bool makeUnlistable()
    {
        m_unlistable = true;
        for (const QString &own : {m_dir.path(), data(), pdf(), csv()}) {
            if (isRoot() && QFile::exists(own) &&
                ::chown(QFile::encodeName(own).constData(), kWriter, kWriter) != 0)
                return false;
        }
        return setFolderMode(0300);
    }
    bool isUnlistable() const { return m_unlistable; }

    // Gives the old files the team's group and an ACL that lets the
    // colleague read and write them, and, where they are to be the user's
    // (`usersOwn`), gives them to the user (kWriter), over whose files root
    // then writes: "" once they have them, or why they cannot (only root may
    // give them a group of which it is no member, or to another user).
    QString share(bool usersOwn = false)
    {
        if (!isRoot())
            return "Only root may give the files a group that is not the user's own.";
        if (QStandardPaths::findExecutable("setfacl").isEmpty())
            return "setfacl (package acl) is not installed here.";
        for (const QString &own : {data(), pdf(), csv()}) {
            if (!QFile::exists(own))
                continue;
            QProcess setfacl;
            setfacl.start("setfacl", {"-m", QString("u:%1:rw-").arg(kColleague), own});
            setfacl.waitForFinished(-1);
            if (setfacl.exitStatus() != QProcess::NormalExit || setfacl.exitCode() != 0)
                return "The file system here keeps no ACLs: " +
                       QString::fromLocal8Bit(setfacl.readAllStandardError());
            if (::chown(QFile::encodeName(own).constData(), usersOwn ? kWriter : uid_t(-1),
                        kTeam) != 0)
                return "The files could not be given the team's group.";
            m_shared.append(own);
        }
        m_sharedAcl = aclOf(data());
        m_sharedOwner = usersOwn ? kWriter : ::geteuid();
        return m_sharedAcl.isEmpty() ? "The files' ACL could not be read back." : QString();
    }
    bool isShared() const { return !m_sharedAcl.isEmpty(); }
    // Each file shared, old or new, is its old owner's, of the team's group
    // and has the ACL the old files had.
    bool accessIsKept() const
    {
        for (const QString &own : m_shared) {
            struct stat status;
            if (::stat(QFile::encodeName(own).constData(), &status) != 0 ||
                status.st_uid != m_sharedOwner || status.st_gid != kTeam ||
                aclOf(own) != m_sharedAcl)
                return false;
        }
        return true;
    }

    // The next write in the folder, which ends what a dead writer left: the
    // writer's, where the folder is his and may not be listed.
    bool writeNext() const
    {
        if (!m_unlistable || !isRoot())
            return WholeFile::write(next(), "next");
        const std::optional<QByteArray> said = saidAsUser(kWriter, [this] {
            return WholeFile::write(next(), "next") ? QByteArray("written") : QByteArray();
        });
        return said == QByteArray("written");
    }

    // Nothing but the user's files once the next write is done.
    QStringList leftOver() const
    {
        // Listed by a user who may list the folder.
        const bool shut = m_unlistable && !isRoot();
        if (shut)
            setFolderMode(0700);
        QStringList files =
            QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        if (shut)
            setFolderMode(0300);
        for (const QString &own : {"next.txt", "report.csv", "report.pdf", "run.drv"})
            files.removeOne(own);
        return files;
    }

private:
    bool pdfIsOld() const { return contentOf(pdf()) == oldFiles().pdf; }
    bool setFolderMode(mode_t mode) const
    {
        return ::chmod(QFile::encodeName(m_dir.path()).constData(), mode) == 0;
    }

    QTemporaryDir m_dir;
    const Contents &m_fresh;
    bool m_oldCsv;
    bool m_unlistable = false;
    QByteArray m_sharedAcl;
    uid_t m_sharedOwner = 0;
    QStringList m_shared;
};

// The call at which the hook acts, counted from 1 across the process. The
// steps of a name's look-up are not counted: they only read, so a kill or a
// failure there is one before the write, as at its first call.
int g_target = 0;
int g_calls = 0;
int g_failWith = 0;
FileCalls::Call g_failedCall = FileCalls::Open;
bool g_failed = false;
// Whether the file system makes files without names (O_TMPFILE).
bool g_unnamedFiles = true;

int killAtTarget(FileCalls::Call call, int, const char *name)
{
    if (call != FileCalls::Step && ++g_calls == g_target)
        ::raise(SIGKILL);
    return call == FileCalls::Open && !g_unnamedFiles && name && QByteArray(name) == "."
               ? EOPNOTSUPP
               : 0;
}

// The same where the record of the report's two folders cannot be one file
// under two names (the folders are on two file systems): the first name it
// is given in the second folder is refused.
int killAtTargetApart(FileCalls::Call call, int folder, const char *name)
{
    static bool refused = false;
    killAtTarget(call, folder, name);
    const QByteArray path = calledPath(folder, name);
    const bool second =
        call == FileCalls::Link && path.contains("/elsewhere/.valtrix-") && path.endsWith(".job");
    if (!second || refused)
        return 0;
    refused = true;
    return EXDEV;
}

int failAtTarget(FileCalls::Call call, int, const char *)
{
    if (call == FileCalls::Step || ++g_calls != g_target)
        return 0;
    g_failedCall = call;
    g_failed = true;
    return g_failWith;
}

// The name just before whose rename a writer in a child process dies.
QByteArray g_killedBefore;

int killBeforeRename(FileCalls::Call call, int, const char *name)
{
    if (call == FileCalls::Rename && name && g_killedBefore == name)
        ::raise(SIGKILL);
    return 0;
}

// A writer of a report whose CSV cannot take its place, killed as it puts
// the old PDF back.
int failCsvThenKillAtPutBack(FileCalls::Call call, int, const char *name)
{
    static bool failed = false;
    if (call != FileCalls::Rename || !name)
        return 0;
    if (QByteArray(name) == "report.csv") {
        failed = true;
        return EIO;
    }
    if (failed && QByteArray(name) == "report.pdf")
        ::raise(SIGKILL);
    return 0;
}

// How the user changes a file that a dead writer had yet to replace, or to
// put back.
enum class Change
{
    InPlace,
    Truncated,
    Appended,
    ReplacedByRename,
    // Its permissions narrowed (chmod), its content as it was.
    Narrowed,
    None
};

// Changes `path` as an editor or a shell would, and gives what it holds
// then.
QByteArray changeFile(const QString &path, Change change)
{
    const QByteArray name = QFile::encodeName(path);
    const qint64 size = contentOf(path).size();
    if (change == Change::InPlace || change == Change::Appended) {
        const QByteArray text =
            change == Change::InPlace ? QByteArray(int(size), 'u') : "the user's own line";
        const int fd = ::open(name.constData(),
                              O_WRONLY | O_CLOEXEC | (change == Change::Appended ? O_APPEND : 0));
        const bool written =
            fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
        if (fd >= 0)
            ::close(fd);
        if (!written)
            qFatal("The user's change could not be written.");
    } else if (change == Change::Truncated) {
        if (::truncate(name.constData(), size / 2) != 0)
            qFatal("The user's file could not be cut short.");
    } else if (change == Change::Narrowed) {
        if (::chmod(name.constData(), 0600) != 0)
            qFatal("The user's file could not be narrowed.");
    } else if (change == Change::ReplacedByRename) {
        if (!writeOld(path + ".edited", "the user's own version") ||
            ::rename(QFile::encodeName(path + ".edited").constData(), name.constData()) != 0)
            qFatal("The user's file could not be replaced.");
    }
    return contentOf(path);
}

// Whether a file written now gets a change time after `file`'s: a clock
// that stamps files in coarse ticks gives files written within one tick the
// same time, so a write in place in the tick of the dead writer's note could
// not be told (nor can the program tell it).
bool fileClockPassed(const QString &file, const QString &probe)
{
    struct stat old;
    struct stat now;
    return writeOld(probe, "probe") && ::stat(QFile::encodeName(file).constData(), &old) == 0 &&
           ::stat(QFile::encodeName(probe).constData(), &now) == 0 &&
           (now.st_ctim.tv_sec > old.st_ctim.tv_sec || (now.st_ctim.tv_sec == old.st_ctim.tv_sec &&
                                                        now.st_ctim.tv_nsec > old.st_ctim.tv_nsec));
}

// Runs the save and the report in a child process that dies at its
// `killAt`th file call (or after `delay` microseconds, or never for 0 and
// 0): true when the child was killed before it ended. Its file system makes
// unnamed files or not, as `unnamedFiles` says.
bool runChild(const Trial &trial, int killAt, int delay, bool unnamedFiles = true)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (trial.isUnlistable() && !becomeWriter())
            ::_exit(1);
        g_target = killAt;
        g_calls = 0;
        g_unnamedFiles = unnamedFiles;
        if (killAt > 0 || !unnamedFiles)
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

// An application child: it opens a data file of a model's runs as the user
// does, then saves them or writes their report as the pages do, through
// Core, on its worker. What it does, the file it opens and the file (or the
// report's options) it writes are in these variables.
const char *const kWriterVariable = "VALTRIX_CRASH_WRITER";
const char *const kSourceVariable = "VALTRIX_CRASH_SOURCE";
const char *const kTargetVariable = "VALTRIX_CRASH_TARGET";

// The child's first file call tells the parent that the files are being
// written: its kills fall between that call and the child's end.
int tellFirstFileCall(FileCalls::Call, int, const char *)
{
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        (void)!::write(STDOUT_FILENO, "w", 1);
    return 0;
}

int writeAsTheApplication(int argc, char **argv)
{
    QApplication application(argc, argv);
    const bool report = qEnvironmentVariable(kWriterVariable) == QLatin1String("report");
    const QString target = qEnvironmentVariable(kTargetVariable);
    ReportViewer viewer;
    Core core;
    QEventLoop loop;
    int result = -1;
    const auto end = [&](int code) {
        result = code;
        loop.quit();
    };
    QObject::connect(&core, &Core::fileReadFinished, &loop, &QEventLoop::quit);
    QObject::connect(&core, &Core::fileSaved, &loop, end);
    QObject::connect(&core, &Core::reportFinished, &loop, end);
    if (core.startParseFile(qEnvironmentVariable(kSourceVariable)) != 0)
        return 2;
    loop.exec();
    if (!core.currentExperiment())
        return 2;
    FileCalls::setHook(tellFirstFileCall);
    if ((report ? core.startReport(target) : core.startSaveExperimentToFile(target)) != 0)
        return 3;
    loop.exec();
    return result == 0 ? 0 : 1;
}

// Runs an application child that writes into `trial` and is killed
// `delay` microseconds after its first file call (never for 0): true when
// it was killed before it ended. `span`, when given, gets the nanoseconds
// from its first file call to its end.
bool runApplication(const Trial &trial, bool report, const QString &source, int delay,
                    qint64 *span = nullptr)
{
    QJsonObject options{{"fileName", QUrl::fromLocalFile(trial.pdf()).toString()},
                        {"ckbCsv", true}};
    for (const char *section : {"ckbTable", "ckbChart", "ckbCalibration", "ckbStatistics"})
        options.insert(section, true);
    const QByteArray target = report ? QJsonDocument(options).toJson(QJsonDocument::Compact)
                                     : QFile::encodeName(trial.data());
    QList<QByteArray> variables{QByteArray(kWriterVariable) + '=' + (report ? "report" : "save"),
                                QByteArray(kSourceVariable) + '=' + QFile::encodeName(source),
                                QByteArray(kTargetVariable) + '=' + target,
                                "QT_QPA_PLATFORM=offscreen", "QT_HASH_SEED=0"};
    for (char **variable = environ; *variable; ++variable)
        variables.append(*variable);
    std::vector<char *> environment;
    for (QByteArray &variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    char *arguments[] = {program.data(), nullptr};

    int told[2];
    if (::pipe2(told, O_CLOEXEC) != 0)
        qFatal("No pipe for an application child.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, told[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.constData(), &actions, nullptr, arguments,
                                      environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(told[1]);
    if (spawned != 0)
        qFatal("An application child could not be started.");
    char first = 0;
    const bool writing = ::read(told[0], &first, 1) == 1;
    QElapsedTimer clock;
    clock.start();
    if (writing && delay > 0) {
        ::usleep(useconds_t(delay));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(told[0]);
    if (span)
        *span = clock.nsecsElapsed();
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        qFatal("An application child's %s failed (%d) although nothing was made to fail.",
               report ? "report" : "save", WEXITSTATUS(status));
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        qFatal("An application child died of signal %d.", WTERMSIG(status));
    if (!writing)
        qFatal("An application child ended before it wrote a file.");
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

Q_DECLARE_METATYPE(Change)

// Whatever moment a save and a report are killed at, and whichever call
// fails, the data file is old or new byte for byte, and the report's PDF
// and CSV are both old or both new once the next write in their folder has
// ended what the dead writer left, with nothing else left behind. A write
// that fails leaves the old files; one that says it succeeded left the new.
class TestCrashConsistency : public QObject
{
    Q_OBJECT

private slots:
    // In a folder that the writer may write into and search but not list
    // (mode 0300), the next write finds the dead writer's record all the
    // same, and the record's file before it has its name where the file
    // system makes no unnamed files.
    void killedAtEveryFileCall_data()
    {
        QTest::addColumn<bool>("oldCsv");
        QTest::addColumn<bool>("unlistable");
        QTest::addColumn<bool>("unnamedFiles");
        // The old files are of a team's group and have an ACL, which the
        // new ones keep; and the user's, over which root writes, the new ones
        // the user's too.
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("usersOwn");
        QTest::newRow("over an old report") << true << false << true << false << false;
        QTest::newRow("over a PDF without a CSV") << false << false << true << false << false;
        QTest::newRow("over an old report, in a folder that cannot be listed")
            << true << true << true << false << false;
        QTest::newRow("over a PDF without a CSV, in a folder that cannot be listed")
            << false << true << true << false << false;
        QTest::newRow("over an old report, in a folder that cannot be listed, without unnamed "
                      "files")
            << true << true << false << false << false;
        QTest::newRow("over an old report of a team's group with an ACL")
            << true << false << true << true << false;
        QTest::newRow("root over the user's old report of a team's group with an ACL")
            << true << false << true << true << true;
        QTest::newRow("root over the user's old report, without unnamed files")
            << true << false << false << true << true;
    }

    void killedAtEveryFileCall()
    {
        if (underThreadSanitizer())
            QSKIP("ThreadSanitizer follows no thread started in a forked child.");
        QFETCH(bool, oldCsv);
        QFETCH(bool, unlistable);
        QFETCH(bool, unnamedFiles);
        QFETCH(bool, shared);
        QFETCH(bool, usersOwn);
        if (unlistable && !mayBecomeWriter())
            QSKIP("Root lists any folder, and this process may not act as a user who is not "
                  "root (setresuid needs root's rights).");
        bool sawHalfAReport = false;
        for (int call = 1;; ++call) {
            Trial trial(oldCsv);
            if (unlistable)
                QVERIFY(trial.makeUnlistable());
            if (shared) {
                const QString unshared = trial.share(usersOwn);
                if (!unshared.isEmpty())
                    QSKIP(qPrintable(unshared));
            }
            if (!runChild(trial, call, 0, unnamedFiles)) {
                QVERIFY(trial.dataIsNew());
                QVERIFY(trial.reportIsNew());
                QVERIFY(!shared || trial.accessIsKept());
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
        for (int i = 0, trials = trialCount(200); i < trials; ++i) {
            const Trial trial(i % 2 == 0);
            const int delay = 1 + QRandomGenerator::global()->bounded(span);
            runChild(trial, 0, delay);
            checkAfterKill(trial, QString("killed after %1 us").arg(delay));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The application's own writes, of a long run's data file and of a
    // report with its export, killed at random moments once they touch the
    // files: what they leave is what an undisturbed one writes, or the old
    // files. The contents come from the model's classes here, so a file
    // that is whole but not the one the run makes counts as torn too.
    void applicationKilledAtRandomMoments_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<bool>("report");
        QTest::newRow("DRAVO 2 save") << QByteArray("DRAVO 2") << false;
        QTest::newRow("QUILLON report") << QByteArray("QUILLON") << true;
    }

    void applicationKilledAtRandomMoments()
    {
        QFETCH(QByteArray, model);
        QFETCH(bool, report);
        QTemporaryDir sources;
        const QString source =
            sources.filePath("runs" + ModelRegistry::instance().byProductName(model)->extension);
        {
            CoreRig rig(model, kLongRun);
            QVERIFY2(rig.isReady(), rig.failure());
            QCOMPARE(rig.core().saveExperimentToFile(source), 0);
        }

        // What an undisturbed child writes (twice the same), and how long
        // its writing takes here and now (the longer of the two).
        Contents fresh;
        qint64 span = 0;
        for (int run = 0; run < 2; ++run) {
            const Trial trial(true);
            qint64 took = 0;
            QVERIFY(!runApplication(trial, report, source, 0, &took));
            span = qMax(span, took);
            const Contents written{contentOf(trial.data()), contentOf(trial.pdf()),
                                   contentOf(trial.csv())};
            if (run == 1) {
                QCOMPARE(written.data, fresh.data);
                QCOMPARE(withoutDate(written.pdf), withoutDate(fresh.pdf));
                QCOMPARE(written.csv, fresh.csv);
            }
            fresh = written;
        }
        QVERIFY(report ? fresh.pdf != oldFiles().pdf && fresh.csv != oldFiles().csv
                       : fresh.data != oldFiles().data);

        const int spanUs = int(qMax<qint64>(1000, span / 1000));
        const int trials = trialCount(kApplicationTrials);
        int ended = 0;
        int keptOld = 0;
        int leftNew = 0;
        int halfway = 0;
        for (int i = 0; i < trials; ++i) {
            const Trial trial(i % 2 == 0, fresh);
            const int delay = 1 + QRandomGenerator::global()->bounded(spanUs);
            if (!runApplication(trial, report, source, delay))
                ++ended;
            else if (report && trial.reportIsHalfDone())
                ++halfway;
            else if (report ? trial.reportIsNew() : trial.dataIsNew())
                ++leftNew;
            else
                ++keptOld;
            checkAfterKill(trial, QString("killed after %1 us").arg(delay));
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d trials over %d us of writing: %d ended first; killed, %d kept the old files, "
              "%d left the new, %d a pair half replaced that the next write ended.",
              trials, spanUs, ended, keptOld, leftNew, halfway);
    }

    // A report whose CSV is a link into another folder: the CSV's copy is
    // made there, and the record is in both folders, so that the next write
    // in either ends what is in it. In one file system the record is one
    // file under two names, and the pair ends both old or both new; across
    // two, each folder has its own record, and a kill between their states
    // may leave the pair split (each file whole).
    void reportInTwoFoldersKilledAtEveryFileCall_data()
    {
        QTest::addColumn<bool>("oneFileSystem");
        QTest::newRow("one file system") << true;
        QTest::newRow("two file systems") << false;
    }

    void reportInTwoFoldersKilledAtEveryFileCall()
    {
        QFETCH(bool, oneFileSystem);
        for (int call = 1;; ++call) {
            QTemporaryDir dir;
            const QString elsewhere = dir.filePath("elsewhere");
            QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
            const QString pdf = dir.filePath("report.pdf");
            const QString csv = elsewhere + "/report.csv";
            QVERIFY(writeOld(pdf, oldFiles().pdf) && writeOld(csv, oldFiles().csv));
            QVERIFY(QFile::link(csv, dir.filePath("report.csv")));
            const pid_t child = ::fork();
            if (child == 0) {
                g_target = call;
                g_calls = 0;
                FileCalls::setHook(oneFileSystem ? killAtTarget : killAtTargetApart);
                ::_exit(WholeFile::writeTogether(
                            {{pdf, newFiles().pdf}, {dir.filePath("report.csv"), newFiles().csv}})
                            ? 0
                            : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            const auto pdfIsNew = [&] { return contentOf(pdf) == newFiles().pdf; };
            const auto csvIsNew = [&] { return contentOf(csv) == newFiles().csv; };
            if (!WIFSIGNALED(status)) {
                QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                QVERIFY(pdfIsNew() && csvIsNew());
                break;
            }
            const QString when = QString("killed at call %1").arg(call);
            QVERIFY2(WholeFile::write(dir.filePath("next.txt"), "next") &&
                         WholeFile::write(elsewhere + "/next.txt", "next"),
                     qPrintable(when));
            QVERIFY2(pdfIsNew() || contentOf(pdf) == oldFiles().pdf, qPrintable(when));
            QVERIFY2(csvIsNew() || contentOf(csv) == oldFiles().csv, qPrintable(when));
            if (oneFileSystem)
                QVERIFY2(pdfIsNew() == csvIsNew(), qPrintable(when));
            const auto files = [](const QString &folder) {
                return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                              QDir::Name);
            };
            QCOMPARE(files(dir.path()), QStringList({"next.txt", "report.csv", "report.pdf"}));
            QCOMPARE(files(elsewhere), QStringList({"next.txt", "report.csv"}));
        }
    }

    // A writer killed as it put its copies in place leaves them to the next
    // write in its folder, which puts each in its file's place unless the
    // file was written since: in place (which keeps the file's identity),
    // cut short, appended to, replaced by a rename or narrowed (its
    // permissions changed), the file stays as the user left it and the copy
    // goes. A file left as it was takes the copy.
    // The same for a writer killed as it put an old file back over its copy
    // (its CSV could not take its place): a copy in place written since
    // stays, one left as it was makes way for the old file.
    void filesWrittenSinceAKillAreKept_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("putBack");
        QTest::addColumn<Change>("change");
        const QList<std::tuple<const char *, QString, bool>> files{
            {"a data file", "run.drv", false},
            {"a report's PDF", "report.pdf", false},
            {"a report's CSV", "report.csv", false},
            {"a report's PDF put back", "report.pdf", true}};
        const QList<QPair<const char *, Change>> changes{
            {"written in place", Change::InPlace}, {"truncated", Change::Truncated},
            {"appended to", Change::Appended},     {"replaced by rename", Change::ReplacedByRename},
            {"narrowed", Change::Narrowed},        {"unchanged", Change::None}};
        for (const auto &file : files) {
            for (const auto &change : changes) {
                // A copy in place is told written since by its modification
                // time, which a rename keeps and a chmod does not change:
                // narrowed, it makes way for the old file all the same.
                if (std::get<2>(file) && change.second == Change::Narrowed)
                    continue;
                QTest::addRow("%s, %s", std::get<0>(file), change.first)
                    << std::get<1>(file) << std::get<2>(file) << change.second;
            }
        }
    }

    void filesWrittenSinceAKillAreKept()
    {
        QFETCH(QString, changed);
        QFETCH(bool, putBack);
        QFETCH(Change, change);
        const bool report = changed != "run.drv";
        const Trial trial(true);
        const QString path = QFileInfo(trial.data()).dir().filePath(changed);
        // Killed just before the changed file's copy takes its place (a
        // report's PDF is in place then when its CSV is changed), or just
        // before the old PDF takes its place back.
        const pid_t child = ::fork();
        if (child == 0) {
            g_killedBefore = QFile::encodeName(changed);
            FileCalls::setHook(putBack ? failCsvThenKillAtPutBack : killBeforeRename);
            // No digest made beside the data file: the child starts no
            // thread, which ThreadSanitizer could not follow.
            ::_exit(
                (report ? trial.writeReport() : WholeFile::write(trial.data(), writtenFiles().data))
                    ? 0
                    : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        const QTemporaryDir probes;
        WAIT_VERIFY(fileClockPassed(path, probes.filePath("probe")));
        const QByteArray left = changeFile(path, change);

        QVERIFY(trial.writeNext());
        if (change == Change::None && putBack) {
            QVERIFY(trial.reportIsOld());
        } else if (change == Change::None) {
            QVERIFY(report ? trial.reportIsNew() : trial.dataIsNew());
        } else {
            QCOMPARE(contentOf(path), left);
            struct stat narrowed = {};
            if (change == Change::Narrowed)
                QVERIFY(::stat(QFile::encodeName(path).constData(), &narrowed) == 0 &&
                        (narrowed.st_mode & 07777) == 0600);
            // The report's other file ends as it would all the same.
            if (putBack)
                QVERIFY(trial.csvIsOld());
            else if (report)
                QVERIFY(changed.endsWith(".pdf") ? trial.csvIsNew() : trial.pdfIsNew());
        }
        QVERIFY2(trial.leftOver().isEmpty(), qPrintable(trial.leftOver().join(", ")));
    }

    // Every call fails in turn, with each of the errors the system gives.
    // A lock that cannot be had never stops a write, nor does a folder that
    // cannot be synced once the files are in place (the write says so).
    void failingCalls_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("usersOwn");
        QTest::newRow("input/output error") << EIO << false << false;
        QTest::newRow("no space") << ENOSPC << false << false;
        QTest::newRow("no locks") << ENOLCK << false << false;
        QTest::newRow("input/output error, over files of a team's group with an ACL")
            << EIO << true << false;
        QTest::newRow("input/output error, root over the user's files of a team's group with an "
                      "ACL")
            << EIO << true << true;
    }

    // Over files of a team's group with an ACL, a copy that cannot be given
    // them lets no one in but its owner, the write ending with a note that
    // says so; one written without a note kept them.
    void failingCalls()
    {
        QFETCH(int, error);
        QFETCH(bool, shared);
        QFETCH(bool, usersOwn);
        g_failWith = error;
        for (int call = 1;; ++call) {
            Trial trial(call % 2 == 0);
            if (shared) {
                const QString unshared = trial.share(usersOwn);
                if (!unshared.isEmpty())
                    QSKIP(qPrintable(unshared));
            }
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
            if (shared && saved && reported && dataError.isEmpty() && reportError.isEmpty())
                QVERIFY2(trial.accessIsKept(), qPrintable(where));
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
        QVERIFY2(!trial.isShared() || trial.accessIsKept(), qPrintable(when));
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kWriterVariable))
        return writeAsTheApplication(argc, argv);
    QCoreApplication application(argc, argv);
    TestCrashConsistency test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashconsistency.moc"
