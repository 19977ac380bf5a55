#include "FileCalls.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The other user of a shared folder: nobody.
constexpr uid_t kOtherUser = 65534;
// A child that could not become the other user exits so.
constexpr int kNoOtherUser = 77;

const QByteArray kToken = "a1B2c3D4e5F6";

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

struct stat statOf(const QString &path)
{
    struct stat own = {};
    ::lstat(QFile::encodeName(path).constData(), &own);
    return own;
}

// Runs `work` as the other user, as `setpriv --reuid=65534 --regid=65534
// --clear-groups` would: false when this process may not become another
// user.
template <typename Work>
bool asOtherUser(const Work &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
            ::_exit(kNoOtherUser);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1)
        qFatal("The other user could not plant its files.");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A shared folder (mode 1777, as /tmp or a team's folder) and a folder of
// the user's own, beside each other.
class Folders
{
public:
    Folders()
    {
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        QDir(m_root.path()).mkdir("shared");
        QDir(m_root.path()).mkdir("home");
        QDir(m_root.path()).mkdir("elsewhere");
        ::chmod(QFile::encodeName(shared()).constData(), 01777);
        ::chmod(QFile::encodeName(home()).constData(), 0700);
    }

    QString shared() const { return m_root.filePath("shared"); }
    QString home() const { return m_root.filePath("home"); }
    QString elsewhere() const { return m_root.filePath("elsewhere"); }

private:
    QTemporaryDir m_root;
};

// What a record says of one file, as a writer of this program writes it.
struct RecordedFile
{
    QByteArray name;
    struct stat folder;
    ino_t copyInode;
    struct stat old;
    bool hadOld;
};

// A record of a writer that is gone (it says that it held a lock, which no
// one holds).
QByteArray recordText(char state, const RecordedFile &file)
{
    const auto number = [](unsigned long long value) {
        return QByteArray::number(value).rightJustified(20, '0');
    };
    return "valtrix replacement record 2\nstate " + QByteArray(1, state) +
           "\npid 1 0\nlocked 1\nfile " + number(file.folder.st_dev) + ' ' +
           number(file.folder.st_ino) + ' ' + number(file.copyInode) + ' ' +
           number(file.hadOld ? file.old.st_dev : 0) + ' ' +
           number(file.hadOld ? file.old.st_ino : 0) + ' ' +
           number(file.hadOld ? file.old.st_uid : 0) + ' ' + file.name.toHex() + "\nend\n";
}

// How a record comes to be in the shared folder.
enum class Planted
{
    // The user's own, as a writer that died leaves it.
    Own,
    ByOtherUser,
    WritableByOthers,
    // A link by the other user to a record of the user's elsewhere.
    LinkToOwn,
    NamingAPath,
    NamingTheParent,
    NamingAFileOfAnotherFolder,
    // The user's own, whose copy is the other user's.
    WithCopyOfOtherUser
};

// Where the first of two writers of one report stops until it is let go.
enum class Stop
{
    Never,
    // Just before the PDF takes its place.
    BeforeFirstRename,
    // Once the PDF took its place, before the writer looks whether it is
    // there still.
    AfterFirstRename,
    // Just before the CSV takes its place.
    BeforeLastRename
};

// Set in each writer's own process before it writes.
bool g_locks = true;
Stop g_stop = Stop::Never;
QByteArray g_pdf;
QByteArray g_csv;
int g_told = -1;
int g_go = -1;

bool stopsAt(FileCalls::Call call, const char *file)
{
    static bool pdfRenamed = false;
    static bool stopped = false;
    const bool renames = call == FileCalls::Rename && file;
    const bool stops =
        !stopped && ((g_stop == Stop::BeforeFirstRename && renames && g_pdf == file) ||
                     (g_stop == Stop::AfterFirstRename && pdfRenamed) ||
                     (g_stop == Stop::BeforeLastRename && renames && g_csv == file));
    pdfRenamed = pdfRenamed || (renames && g_pdf == file);
    stopped = stopped || stops;
    return stops;
}

int writerHook(FileCalls::Call call, const char *file)
{
    if (call == FileCalls::Lock && !g_locks)
        return ENOLCK;
    if (stopsAt(call, file)) {
        char go = 0;
        (void)!::write(g_told, "s", 1);
        (void)!::read(g_go, &go, 1);
    }
    if (call == FileCalls::Wait)
        (void)!::write(g_told, "w", 1);
    return 0;
}

// A writer of one report (a PDF and its CSV) in a process of its own.
class ReportWriter
{
public:
    ReportWriter(const QString &pdf, const QString &csv, const QByteArray &whose, bool locks,
                 Stop stop)
    {
        int told[2];
        int outcome[2];
        int go[2];
        if (::pipe2(told, O_CLOEXEC) != 0 || ::pipe2(outcome, O_CLOEXEC) != 0 ||
            ::pipe2(go, O_CLOEXEC) != 0)
            qFatal("No pipes for a writer.");
        m_pid = ::fork();
        if (m_pid == 0) {
            // A test that dies takes its writers with it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            g_locks = locks;
            g_stop = stop;
            g_pdf = QFile::encodeName(pdf);
            g_csv = QFile::encodeName(csv);
            g_told = told[1];
            g_go = go[0];
            FileCalls::setHook(writerHook);
            write({{pdf, whose + "'s report"}, {csv, whose + "'s export"}}, outcome[1]);
        }
        ::close(told[1]);
        ::close(outcome[1]);
        ::close(go[0]);
        m_told = told[0];
        m_outcome = outcome[0];
        m_go = go[1];
        if (stop == Stop::Never) {
            ::close(m_go);
            m_go = -1;
        }
    }
    // A test that fails midway lets the writer end all the same.
    ~ReportWriter() { end(); }
    ReportWriter(const ReportWriter &) = delete;
    ReportWriter &operator=(const ReportWriter &) = delete;

    // What the writer tells next: 0 once it ended.
    char told() const
    {
        char told = 0;
        return ::read(m_told, &told, 1) == 1 ? told : 0;
    }

    // Lets the writer go on, and waits for its end: what it said.
    QByteArray end()
    {
        if (m_pid < 0)
            return m_said;
        if (m_go >= 0) {
            (void)!::write(m_go, "g", 1);
            ::close(m_go);
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        char buffer[512];
        ssize_t got;
        while ((got = ::read(m_outcome, buffer, sizeof(buffer))) > 0)
            m_said.append(buffer, int(got));
        ::close(m_told);
        ::close(m_outcome);
        if (!WIFEXITED(status))
            m_said = "(died)";
        return m_said;
    }

private:
    [[noreturn]] static void write(const QList<QPair<QString, QByteArray>> &files, int outcome)
    {
        QString error;
        QString failed;
        const QByteArray said = WholeFile::writeTogether(files, &error, &failed)
                                    ? QByteArray("written")
                                    : (QFileInfo(failed).fileName() + ": " + error).toUtf8();
        (void)!::write(outcome, said.constData(), size_t(said.size()));
        ::_exit(0);
    }

    pid_t m_pid = -1;
    // What the writer tells while it writes, what it says at its end, and
    // where it waits to be let go when it stops.
    int m_told = -1;
    int m_outcome = -1;
    int m_go = -1;
    QByteArray m_said;
};

} // namespace

Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(Stop)

// A folder shared with other users holds what they leave there: a save of
// the user's into it acts only on records beyond doubt the user's own and
// about that folder, and never touches any other file. Writers of one
// report in two processes end with one writer's PDF and CSV.
class TestSharedFolders : public QObject
{
    Q_OBJECT

private slots:
    // Each record would end a file of the user's if it were acted on: in
    // the state "C" its copy (a file of the user's) would take the report's
    // place, in "U" the report taken for its copy would go, in "P" the file
    // taken for its copy would go. Only the user's own record of that
    // folder is ended (the writer it names is gone); an unknown state is
    // no record at all.
    void plantedRecordsAreLeftAlone_data()
    {
        QTest::addColumn<char>("state");
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<bool>("endedAsOwn");
        const QList<QPair<const char *, Planted>> plantings{
            {"the user's own", Planted::Own},
            {"another user's", Planted::ByOtherUser},
            {"writable by others", Planted::WritableByOthers},
            {"a link to the user's own", Planted::LinkToOwn},
            {"naming a path", Planted::NamingAPath},
            {"naming ../", Planted::NamingTheParent},
            {"naming a file of another folder", Planted::NamingAFileOfAnotherFolder},
            {"the user's own with another user's copy", Planted::WithCopyOfOtherUser}};
        for (const char state : {'P', 'C', 'U', 'X'}) {
            for (const auto &planting : plantings) {
                QTest::addRow("%c, %s", state, planting.first)
                    << state << planting.second
                    << (planting.second == Planted::Own && state != 'X');
            }
        }
    }

    void plantedRecordsAreLeftAlone()
    {
        QFETCH(char, state);
        QFETCH(Planted, planted);
        QFETCH(bool, endedAsOwn);
        const Folders folders;
        if (!asOtherUser([] { return true; }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        // The user's files: a report in the shared folder, a file at home,
        // and the files a record of that token would take for its copies.
        const QString report = folders.shared() + "/report.pdf";
        const QString precious = folders.home() + "/precious.txt";
        const QString copyName = ".valtrix-" + kToken + ".0";
        QVERIFY(writeFile(report, "the user's report"));
        QVERIFY(writeFile(precious, "the user's precious file"));
        QVERIFY(writeFile(folders.home() + '/' + copyName, "the user's file at home"));
        const QString sharedCopy = folders.shared() + '/' + copyName;
        if (planted == Planted::WithCopyOfOtherUser)
            QVERIFY(asOtherUser([&] { return writeFile(sharedCopy, "the other user's"); }));
        else
            QVERIFY(writeFile(sharedCopy, "the user's file"));

        const bool atHome = planted == Planted::NamingAPath ||
                            planted == Planted::NamingTheParent ||
                            planted == Planted::NamingAFileOfAnotherFolder;
        const QString target = atHome ? precious : report;
        RecordedFile file{QFile::encodeName(QFileInfo(target).fileName()),
                          statOf(QFileInfo(target).path()), 0, statOf(target), state != 'U'};
        // A path is named as if it were a file of the shared folder.
        if (planted == Planted::NamingAPath || planted == Planted::NamingTheParent)
            file.folder = statOf(folders.shared());
        if (planted == Planted::NamingAPath)
            file.name = QFile::encodeName(precious);
        else if (planted == Planted::NamingTheParent)
            file.name = "../home/precious.txt";
        file.copyInode = state == 'U' ? statOf(target).st_ino
                                      : statOf(QFileInfo(target).path() + '/' + copyName).st_ino;
        const QByteArray text = recordText(state, file);
        const QString record = folders.shared() + "/.valtrix-" + kToken + ".job";
        if (planted == Planted::ByOtherUser) {
            QVERIFY(asOtherUser([&] { return writeFile(record, text); }));
        } else if (planted == Planted::LinkToOwn) {
            const QString own = folders.elsewhere() + "/.valtrix-" + kToken + ".job";
            QVERIFY(writeFile(own, text));
            QVERIFY(asOtherUser([&] { return QFile::link(own, record); }));
        } else {
            QVERIFY(writeFile(record, text));
        }
        ::chmod(QFile::encodeName(record).constData(),
                planted == Planted::WritableByOthers ? 0666 : 0600);

        const QStringList files{report, precious, folders.home() + '/' + copyName, sharedCopy};
        QList<QByteArray> contents;
        QList<ino_t> inodes;
        for (const QString &path : files) {
            contents.append(contentOf(path));
            inodes.append(statOf(path).st_ino);
        }

        QString error;
        QVERIFY2(WholeFile::write(folders.shared() + "/data.drv", "saved", &error),
                 qPrintable(error));
        QCOMPARE(contentOf(folders.shared() + "/data.drv"), QByteArray("saved"));

        if (endedAsOwn) {
            // The copy took the report's place, or the report taken for the
            // copy went, or the copy went.
            QVERIFY(!QFileInfo::exists(record));
            QCOMPARE(contentOf(report), QByteArray(state == 'C'   ? "the user's file"
                                                   : state == 'U' ? "(none)"
                                                                  : "the user's report"));
            QCOMPARE(QFileInfo::exists(sharedCopy), state == 'U');
            return;
        }
        QVERIFY(QFileInfo(record).isSymLink() || QFileInfo(record).isFile());
        for (int i = 0; i < files.size(); ++i) {
            QCOMPARE(contentOf(files.at(i)), contents.at(i));
            QCOMPARE(statOf(files.at(i)).st_ino, inodes.at(i));
        }
    }

    // Two processes write one report (a PDF and its CSV) at once, the first
    // stopped while the second writes all of it. With locks the second
    // waits for the first one's turn to end. Without, writers put their
    // files in place in the same order: the first, stopped before it put
    // any in place, comes after the second and replaces both; stopped once
    // it put the PDF in place, it finds it replaced before it puts the CSV
    // in place, gives way and says so. The pair is one writer's each time.
    void twoWritersOfOneReportEndWithOnesPair_data()
    {
        QTest::addColumn<bool>("locks");
        QTest::addColumn<Stop>("stop");
        QTest::addColumn<QByteArray>("firstSays");
        QTest::addColumn<QByteArray>("pairOf");
        QTest::newRow("taking turns")
            << true << Stop::BeforeLastRename << QByteArray("written") << QByteArray("second");
        QTest::newRow("no locks, stopped before the first rename")
            << false << Stop::BeforeFirstRename << QByteArray("written") << QByteArray("first");
        QTest::newRow("no locks, stopped after the first rename")
            << false << Stop::AfterFirstRename
            << QByteArray("same.pdf: Another program replaced it meanwhile; what that program "
                          "wrote was kept.")
            << QByteArray("second");
    }

    void twoWritersOfOneReportEndWithOnesPair()
    {
        QFETCH(bool, locks);
        QFETCH(Stop, stop);
        QFETCH(QByteArray, firstSays);
        QFETCH(QByteArray, pairOf);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("same.pdf");
        const QString csv = dir.filePath("same.csv");
        QVERIFY(writeFile(pdf, "the old report"));
        QVERIFY(writeFile(csv, "the old export"));

        ReportWriter first(pdf, csv, "first", locks, stop);
        QCOMPARE(first.told(), 's');
        ReportWriter second(pdf, csv, "second", locks, Stop::Never);
        // With locks the second one waits for its turn; without, it ends.
        QCOMPARE(second.told(), locks ? 'w' : '\0');
        if (!locks)
            QCOMPARE(second.end(), QByteArray("written"));
        QCOMPARE(first.end(), firstSays);
        QCOMPARE(second.end(), QByteArray("written"));
        QCOMPARE(contentOf(pdf), pairOf + "'s report");
        QCOMPARE(contentOf(csv), pairOf + "'s export");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"same.csv", "same.pdf"}));
    }
};

QTEST_GUILESS_MAIN(TestSharedFolders)
#include "tst_sharedfolders.moc"
