#include "CalledPath.h"
#include "Core.h"
#include "CoreRig.h"
#include "FileCalls.h"
#include "FileFactory.h"
#include "OtherUser.h"
#include "ReportViewer.h"
#include "SetFacl.h"
#include "WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The other user of a shared folder: nobody.
constexpr uid_t kOtherUser = 65534;
// The user, where a test needs one who is not root (root may write
// anywhere, and its links may be followed).
constexpr uid_t kUser = 65533;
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

// Skips a test of another user's files where this process may not act as
// another user.
#define SKIP_WITHOUT_OTHER_USER()                                                                  \
    if (!asOtherUser([] { return true; }))                                                         \
    QSKIP("This process may not act as another user (setresuid needs root).")

// A shared folder (mode 1777, as /tmp or a team's folder) and a folder of
// the user's own, beside each other.
class Folders
{
public:
    Folders()
    {
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        for (const char *folder : {"shared", "home", "elsewhere", "open", "team"})
            QDir(m_root.path()).mkdir(folder);
        ::chmod(QFile::encodeName(shared()).constData(), 01777);
        ::chmod(QFile::encodeName(home()).constData(), 0700);
        // Writable by all without the sticky bit, and by the other user's
        // group only.
        ::chmod(QFile::encodeName(open()).constData(), 0777);
        if (::chown(QFile::encodeName(team()).constData(), ::geteuid(), kOtherUser) != 0)
            qFatal("The team folder could not be given to the other user's group.");
        ::chmod(QFile::encodeName(team()).constData(), 0770);
    }

    QString shared() const { return m_root.filePath("shared"); }
    QString home() const { return m_root.filePath("home"); }
    QString elsewhere() const { return m_root.filePath("elsewhere"); }
    QString open() const { return m_root.filePath("open"); }
    QString team() const { return m_root.filePath("team"); }
    // A folder by its name, as the system names it (no link on its path).
    QString path(const QString &folder) const
    {
        return QFileInfo(m_root.filePath(folder)).canonicalFilePath();
    }

private:
    QTemporaryDir m_root;
};

// What a record says of one file, as a writer of this program writes it.
struct RecordedFile
{
    QByteArray name;
    struct stat folder;
    struct stat copy;
    struct stat old;
    bool hadOld;
};

// A record of a writer that is gone (it says that it held a lock, which no
// one holds). A record of version 2 names no copies (their names derive from
// the record's); one of version 3 names `copyName` and its backup; one of
// version 4 notes the old file's change time and size and the copy's
// modification time and size too, as they are.
QByteArray recordText(char state, const RecordedFile &file, int version, const QByteArray &copyName)
{
    const auto number = [](unsigned long long value) {
        return QByteArray::number(value).rightJustified(20, '0');
    };
    const QByteArray names = version == 2 ? QByteArray() : ' ' + copyName + ' ' + copyName + ".old";
    const auto stamp = [&](const struct timespec &time, off_t size) {
        return ' ' + number(time.tv_sec) + ' ' + number(time.tv_nsec) + ' ' + number(size);
    };
    const QByteArray stamps =
        version < 4 ? QByteArray()
                    : (file.hadOld ? stamp(file.old.st_ctim, file.old.st_size) : stamp({}, 0)) +
                          stamp(file.copy.st_mtim, file.copy.st_size);
    return "valtrix replacement record " + QByteArray::number(version) + "\nstate " +
           QByteArray(1, state) + "\npid 1 0\nlocked 1\nfile " + number(file.folder.st_dev) + ' ' +
           number(file.folder.st_ino) + ' ' + number(file.copy.st_ino) + ' ' +
           number(file.hadOld ? file.old.st_dev : 0) + ' ' +
           number(file.hadOld ? file.old.st_ino : 0) + ' ' +
           number(file.hadOld ? file.old.st_uid : 0) + stamps + ' ' + file.name.toHex() + names +
           "\nend\n";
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
    WithCopyOfOtherUser,
    // The user's own, naming the report itself as its copy.
    NamingTheReportAsItsCopy
};

// Whose a link or a folder is, or which group's.
enum class Whose
{
    // A user who is not root, and his private group.
    User,
    Root,
    // The other user (nobody), and his group, which has other members.
    Other,
    // Groups only: one that the system's database lists with members, and
    // that is no user's primary group; one that it does not list.
    ListedMembers,
    Unlisted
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

int writerHook(FileCalls::Call call, int, const char *file)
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
            g_pdf = QFile::encodeName(QFileInfo(pdf).fileName());
            g_csv = QFile::encodeName(QFileInfo(csv).fileName());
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

// Whether copies are made unnamed, as the file system allows, in the writes
// the other user races.
bool g_unnamedFiles = true;
// Whether the other user took a copy's name, and a backup's, already.
bool g_tookCopyName = false;
bool g_tookBackupName = false;
// The folders that the other user watches.
QStringList g_racedFolders;

// Another user who watches shared folders takes, before a writer takes a
// name of a copy, of a backup or of a record, every name that derives from
// a record's name seen in one of them, as the copies' names once did, and
// that record's name in the others, as a record's name in a second folder
// once was; and the very name the writer is about to take, once for a copy
// and once for a backup, as if it guessed it.
int raceForNames(FileCalls::Call call, int folder, const char *name)
{
    static const QRegularExpression copyName("^\\.valtrix-[A-Za-z0-9]{12}\\.[0-9]+(\\.old)?$");
    static const QRegularExpression recordName("^\\.valtrix-([A-Za-z0-9]{12})\\.job$");
    struct stat own;
    if (!name)
        return 0;
    if (call == FileCalls::Open && !g_unnamedFiles && ::fstatat(folder, name, &own, 0) == 0 &&
        S_ISDIR(own.st_mode))
        return EOPNOTSUPP;
    const QFileInfo file(QFile::decodeName(calledPath(folder, name)));
    const bool record = call == FileCalls::Link && recordName.match(file.fileName()).hasMatch();
    const bool copy = (call == FileCalls::Open || call == FileCalls::Link) &&
                      copyName.match(file.fileName()).hasMatch();
    if (!record && !copy)
        return 0;
    QStringList names;
    bool &took = file.fileName().endsWith(".old") ? g_tookBackupName : g_tookCopyName;
    if (copy && !took) {
        names.append(file.filePath());
        took = true;
    }
    for (const QString &folder : qAsConst(g_racedFolders)) {
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            const QRegularExpressionMatch seen = recordName.match(name);
            if (!seen.hasMatch())
                continue;
            for (const char *suffix : {".0", ".1", ".0.old", ".1.old"})
                names.append(folder + "/.valtrix-" + seen.captured(1) + suffix);
            for (const QString &other : qAsConst(g_racedFolders))
                names.append(other + '/' + name);
        }
    }
    asOtherUser([&] {
        for (const QString &name : qAsConst(names)) {
            const int fd = ::open(QFile::encodeName(name).constData(),
                                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0 && ::write(fd, "the other user's", 16) == 16)
                ::close(fd);
        }
        return true;
    });
    return 0;
}

// The call of a write at which the other user swaps the folder written
// into, counted from 1, the calls made so far, the folder and what its name
// leads to once swapped (a folder its link leads to, or none for a new
// folder of the other user's own).
int g_swapAt = 0;
int g_swapCalls = 0;
QString g_swapped;
QString g_swappedFor;

// The other user moves the folder away (to its name with ".away") and puts
// a link or a folder of his in its place.
int swapFolder(FileCalls::Call, int, const char *)
{
    if (++g_swapCalls != g_swapAt)
        return 0;
    asOtherUser([] {
        const QByteArray folder = QFile::encodeName(g_swapped);
        if (::rename(folder.constData(), (folder + ".away").constData()) != 0)
            return false;
        if (g_swappedFor.isEmpty())
            return ::mkdir(folder.constData(), 0755) == 0;
        return ::symlink(QFile::encodeName(g_swappedFor).constData(), folder.constData()) == 0;
    });
    return 0;
}

// What the user is told of a write of `path` that failed for `error`, as a
// user who may not write into the folder that path names now (root may
// write anywhere).
QString toldOfFailedWrite(const QString &path, const QString &error)
{
    return QString::fromUtf8(saidAsUser(kUser, [&] {
                                 return Core::writeProblem(path, error).toUtf8();
                             }).value_or("(not that user)"));
}

// Whether `folder` holds the new files of the save or of the report of
// aFolderSwappedMidWriteLeavesOtherFilesAlone, and whether it holds them
// whole: a report's PDF and CSV both, or neither.
bool holdsNew(const QString &folder, bool report, bool &whole)
{
    if (!report) {
        whole = true;
        return contentOf(folder + "/x.qln") == "new";
    }
    const bool pdf = contentOf(folder + "/rep.pdf") == "new report";
    const bool csv = contentOf(folder + "/rep.csv") == "new export";
    whole = pdf == csv;
    return pdf || csv;
}

// Leaves in `folder` what a writer of the report rep.pdf and rep.csv leaves
// when it is killed between their renames.
void leaveDeadWritersReport(const QString &folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        FileCalls::setHook([](FileCalls::Call call, int, const char *name) {
            if (call == FileCalls::Rename && name && QByteArray(name) == "rep.csv")
                ::raise(SIGKILL);
            return 0;
        });
        WholeFile::writeTogether({{folder + "/rep.pdf", "a dead writer's report"},
                                  {folder + "/rep.csv", "a dead writer's export"}});
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status))
        qFatal("A writer meant to die lived.");
}

// Why a write does not follow `link` to `target`: another user's link, or
// the user's own (or root's) in a folder that other users may write into.
QString linkRefusal(const QString &link, const QString &target, bool othersLink)
{
    return (othersLink ? QString("\"%1\" is another user's link to \"%2\": it is not followed, as "
                                 "that user may make it lead elsewhere.")
                       : QString("\"%1\" is a link to \"%2\" in a folder that other users may "
                                 "write into: it is not followed, as one of them may make it "
                                 "lead elsewhere."))
        .arg(link, target);
}

// A user who is not root, whose primary group has the same number and no
// other member (the system's database names none, and it is no other
// user's primary group): 0 when there is none.
uid_t userOfPrivateGroup()
{
    struct User
    {
        uid_t uid;
        gid_t gid;
        QByteArray name;
    };
    QList<User> users;
    ::setpwent();
    while (const struct passwd *user = ::getpwent())
        users.append({user->pw_uid, user->pw_gid, user->pw_name});
    ::endpwent();
    for (const User &user : qAsConst(users)) {
        const struct group *group = ::getgrgid(user.gid);
        if (user.uid == 0 || user.uid != user.gid || !group)
            continue;
        bool others = false;
        for (char **member = group->gr_mem; *member; ++member)
            others = others || user.name != *member;
        for (const User &other : qAsConst(users))
            others = others || (other.gid == user.gid && other.uid != user.uid);
        if (!others)
            return user.uid;
    }
    return 0;
}

// A group that the system's database lists with a member other than
// `user`, and that is no user's primary group: -1 when there is none.
gid_t groupWithListedMembers(uid_t user)
{
    const struct passwd *own = ::getpwuid(user);
    const QByteArray name = own ? own->pw_name : "";
    QSet<gid_t> primary;
    ::setpwent();
    while (const struct passwd *entry = ::getpwent())
        primary.insert(entry->pw_gid);
    ::endpwent();
    gid_t found = gid_t(-1);
    ::setgrent();
    while (const struct group *group = ::getgrent()) {
        const bool others = group->gr_mem[0] && (group->gr_mem[1] || name != group->gr_mem[0]);
        if (others && !primary.contains(group->gr_gid)) {
            found = group->gr_gid;
            break;
        }
    }
    ::endgrent();
    return found;
}

// A group that the system's database does not list: -1 when it lists
// them all.
gid_t unlistedGroup()
{
    for (gid_t group = 65533; group > 60000; --group) {
        if (!::getgrgid(group))
            return group;
    }
    return gid_t(-1);
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes `folder` the user's, with the user's links rep.csv and run.qln to
// thesis.csv and thesis.qln in `docs` and an old report rep.pdf beside them.
bool makeFolderOfLinks(const QString &folder, const QString &docs, uid_t user)
{
    if (!QDir().mkpath(folder) || !writeFile(folder + "/rep.pdf", "the old report") ||
        !QFile::link(docs + "/thesis.csv", folder + "/rep.csv") ||
        !QFile::link(docs + "/thesis.qln", folder + "/run.qln"))
        return false;
    for (const char *name : {"", "/rep.pdf", "/rep.csv", "/run.qln"}) {
        if (::lchown(QFile::encodeName(folder + name).constData(), user, user) != 0)
            return false;
    }
    return true;
}

// The user's files that a write through those links replaces.
bool makeDocs(const QString &docs, uid_t user)
{
    for (const char *name : {"/thesis.csv", "/thesis.qln"}) {
        if (!writeFile(docs + name, "the user's thesis") ||
            ::chown(QFile::encodeName(docs + name).constData(), user, user) != 0)
            return false;
    }
    return ::chown(QFile::encodeName(docs).constData(), user, user) == 0;
}

// What the user says of a save of run.qln in `folder`, or of a report
// rep.pdf with its rep.csv there: "written", or why not. Nothing where this
// process may not act as another user.
std::optional<QByteArray> writtenAsUser(uid_t user, const QString &folder, bool report)
{
    return saidAsUser(user, [&] {
        QString error;
        const bool written =
            report ? WholeFile::writeTogether(
                         {{folder + "/rep.pdf", "the new report"}, {folder + "/rep.csv", "new"}},
                         &error)
                   : WholeFile::write(folder + "/run.qln", "new", &error);
        return written ? QByteArray("written") : error.toUtf8();
    });
}

// Why a write does not follow the user's `link` to `target` below `folder`,
// which another user may have moved there.
QString movedFolderRefusal(const QString &link, const QString &target, const QString &folder)
{
    return QString("\"%1\" is a link to \"%2\" below \"%3\", a folder that other users may move: "
                   "it is not followed, as one of them may have moved that folder there from "
                   "elsewhere.")
        .arg(link, target, folder);
}

// Whether the write through the links of `folder` left the user's files as
// they were (`followed` false) or replaced them: the report's PDF and CSV
// both old or both new.
void compareLinkedFiles(const QString &folder, const QString &docs, bool report, bool followed)
{
    const QByteArray thesis = followed ? "new" : "the user's thesis";
    QCOMPARE(contentOf(docs + (report ? "/thesis.csv" : "/thesis.qln")), thesis);
    QCOMPARE(contentOf(docs + (report ? "/thesis.qln" : "/thesis.csv")),
             QByteArray("the user's thesis"));
    QCOMPARE(contentOf(folder + "/rep.pdf"),
             QByteArray(report && followed ? "the new report" : "the old report"));
    QVERIFY(QFileInfo(folder + "/rep.csv").isSymLink() &&
            QFileInfo(folder + "/run.qln").isSymLink());
}
} // namespace

Q_DECLARE_METATYPE(Planted)
Q_DECLARE_METATYPE(Stop)
Q_DECLARE_METATYPE(Whose)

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
    // no record at all. Records that name their copies are held to the same
    // as those of the version before, whose copies' names derive from the
    // record's, and name no file but one of a copy's shape. Records of the
    // versions before the one that notes stamps cannot tell the report
    // unchanged: in "C" their copy goes and the report stays.
    void plantedRecordsAreLeftAlone_data()
    {
        QTest::addColumn<int>("version");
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
        for (const int version : {2, 3, 4}) {
            auto kinds = plantings;
            if (version >= 3)
                kinds.append({"naming the report as its copy", Planted::NamingTheReportAsItsCopy});
            for (const char state : {'P', 'C', 'U', 'X'}) {
                for (const auto &planting : kinds) {
                    QTest::addRow("version %d, %c, %s", version, state, planting.first)
                        << version << state << planting.second
                        << (planting.second == Planted::Own && state != 'X');
                }
            }
        }
    }

    void plantedRecordsAreLeftAlone()
    {
        QFETCH(int, version);
        QFETCH(char, state);
        QFETCH(Planted, planted);
        QFETCH(bool, endedAsOwn);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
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
                          statOf(QFileInfo(target).path()),
                          {},
                          statOf(target),
                          state != 'U'};
        // A path is named as if it were a file of the shared folder.
        if (planted == Planted::NamingAPath || planted == Planted::NamingTheParent)
            file.folder = statOf(folders.shared());
        if (planted == Planted::NamingAPath)
            file.name = QFile::encodeName(precious);
        else if (planted == Planted::NamingTheParent)
            file.name = "../home/precious.txt";
        const bool reportAsCopy = planted == Planted::NamingTheReportAsItsCopy;
        file.copy = state == 'U' || reportAsCopy
                        ? statOf(target)
                        : statOf(QFileInfo(target).path() + '/' + copyName);
        const QByteArray text =
            recordText(state, file, version,
                       reportAsCopy ? QByteArray("report.pdf") : QFile::encodeName(copyName));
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
            const bool copyPlaced = state == 'C' && version >= 4;
            QVERIFY(!QFileInfo::exists(record));
            QCOMPARE(contentOf(report), QByteArray(copyPlaced     ? "the user's file"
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
    // in place, gives way and says so. The pair is one writer's each time,
    // but for a first writer stopped just before its CSV took its place
    // (once it saw its PDF in place): that CSV then goes beside the second
    // one's PDF, and the first one looks after its renames and says that
    // the files in place are not of one write, never "written".
    void twoWritersOfOneReportEndWithOnesPair_data()
    {
        QTest::addColumn<bool>("locks");
        QTest::addColumn<Stop>("stop");
        QTest::addColumn<QByteArray>("firstSays");
        // The writer of the PDF and the CSV, or of the PDF, then of the CSV.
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
        QTest::newRow("no locks, stopped before the last rename")
            << false << Stop::BeforeLastRename
            << QByteArray("same.pdf: Another program replaced it meanwhile, after \"DIR/same.csv\" "
                          "of this write took its place: the files in place may not all be of "
                          "one write.")
            << QByteArray("second, first");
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
        QCOMPARE(first.end(), firstSays.replace("DIR", QFile::encodeName(dir.path())));
        QCOMPARE(second.end(), QByteArray("written"));
        const QList<QByteArray> writers = pairOf.split(',');
        QCOMPARE(contentOf(pdf), writers.first() + "'s report");
        QCOMPARE(contentOf(csv), writers.last().trimmed() + "'s export");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"same.csv", "same.pdf"}));
    }

    // A link of another user's, in a folder that others can write into
    // (sticky or not, or writable by a group) or in the user's own, as the
    // name or on the path of its folder, is not followed, whether it leads
    // to a file of the user's or nowhere; nor is the user's own in a folder
    // that others can write into. The write is refused, with a message
    // naming the link and where it leads, and no file of the pair is
    // replaced. The user's own links in the user's own folder lead where
    // they lead.
    void linksOfAnotherUserAreNotFollowed_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("byOtherUser");
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<bool>("followed");
        QTest::newRow("another user's, in a sticky folder") << "shared" << true << "file" << false;
        QTest::newRow("another user's, in a folder writable by all")
            << "open" << true << "file" << false;
        QTest::newRow("another user's, in a folder writable by its group")
            << "team" << true << "file" << false;
        QTest::newRow("another user's, leading nowhere") << "shared" << true << "nowhere" << false;
        QTest::newRow("another user's, on the folder's path")
            << "shared" << true << "path" << false;
        QTest::newRow("the user's own, in a sticky folder") << "shared" << false << "file" << false;
        QTest::newRow("the user's own, in a folder writable by all")
            << "open" << false << "file" << false;
        QTest::newRow("the user's own, in the user's own folder")
            << "home" << false << "file" << true;
        QTest::newRow("the user's own, leading nowhere") << "home" << false << "nowhere" << true;
        QTest::newRow("the user's own, on the folder's path") << "home" << false << "path" << true;
        QTest::newRow("another user's, in the user's own folder")
            << "home" << true << "file" << false;
    }

    void linksOfAnotherUserAreNotFollowed()
    {
        QFETCH(QString, folder);
        QFETCH(bool, byOtherUser);
        QFETCH(QString, leadsTo);
        QFETCH(bool, followed);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        const QString where = folders.path(folder);
        const QString home = folders.path("home");
        const QString precious = home + "/precious.txt";
        QVERIFY(writeFile(precious, "the user's precious file"));
        const QString destination = leadsTo == "nowhere" ? home + "/planted.csv" : precious;
        const QString link = where + (leadsTo == "path" ? "/sub" : "/rep.csv");
        const QString linkTo = leadsTo == "path" ? home : destination;
        const QString csv = leadsTo == "path" ? link + "/precious.txt" : link;
        const QString pdf = where + "/rep.pdf";
        QVERIFY(writeFile(pdf, "the old report"));
        if (byOtherUser && folder == "home") {
            QVERIFY(QFile::link(linkTo, link));
            QCOMPARE(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);
        } else if (byOtherUser) {
            QVERIFY(asOtherUser([&] { return QFile::link(linkTo, link); }));
        } else {
            QVERIFY(QFile::link(linkTo, link));
        }

        QString error;
        QString failed;
        const bool written = WholeFile::writeTogether(
            {{pdf, "the new report"}, {csv, "the export"}}, &error, &failed);
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(contentOf(destination), QByteArray("the export"));
            QCOMPARE(contentOf(pdf), QByteArray("the new report"));
            return;
        }
        QVERIFY(!written);
        QCOMPARE(failed, csv);
        QCOMPARE(error, linkRefusal(link, destination, byOtherUser));
        QCOMPARE(contentOf(precious), QByteArray("the user's precious file"));
        QVERIFY(!QFileInfo::exists(home + "/planted.csv"));
        QCOMPARE(contentOf(pdf), QByteArray("the old report"));
    }

    // A link, at the written name or on the path of its folder, is followed
    // only when it is the user's own or root's and lies in a folder that no
    // other user may write into: one of the user's or root's that neither
    // all nor a group with another member (root is none) may write into.
    // Another user may point a link of his at any file of the user's, or
    // move one of the user's there from where the user made it (into a
    // sticky folder too: who placed a link cannot be told), and point it
    // elsewhere after the user said yes to where it led. Elsewhere the write
    // is refused, saying which of the two the link is, and nothing is
    // written. Here
    // the user is not root, and the link leads to a file, or to the folder
    // of a file, of the user's own.
    void linksAreFollowedOnlyWhereNoOtherUserMayWrite_data()
    {
        QTest::addColumn<Whose>("linkOwner");
        QTest::addColumn<Whose>("folderOwner");
        QTest::addColumn<Whose>("folderGroup");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("onPath");
        QTest::addColumn<bool>("followed");
        struct Folder
        {
            const char *name;
            Whose owner;
            Whose group;
            int mode;
            bool othersMayWrite;
        };
        const Folder folders[] = {
            {"the user's folder of mode 755", Whose::User, Whose::User, 0755, false},
            {"the user's folder of mode 775, of the user's own group", Whose::User, Whose::User,
             0775, false},
            {"root's folder of mode 755", Whose::Root, Whose::Root, 0755, false},
            {"root's folder of mode 775, of root's group", Whose::Root, Whose::Root, 0775, false},
            {"the user's folder of mode 775, of a group with other members", Whose::User,
             Whose::Other, 0775, true},
            {"the user's folder of mode 775, of a group with members listed", Whose::User,
             Whose::ListedMembers, 0775, true},
            {"the user's folder of mode 775, of a group the system does not list", Whose::User,
             Whose::Unlisted, 0775, true},
            {"the user's folder of mode 777", Whose::User, Whose::User, 0777, true},
            {"root's folder of mode 1777", Whose::Root, Whose::Root, 01777, true},
            {"another user's folder of mode 755", Whose::Other, Whose::Other, 0755, true}};
        const QList<QPair<const char *, Whose>> owners{
            {"the user's", Whose::User}, {"root's", Whose::Root}, {"another user's", Whose::Other}};
        for (const auto &link : owners) {
            for (const Folder &folder : folders) {
                for (const bool onPath : {false, true})
                    QTest::addRow("%s link %s in %s", link.first,
                                  onPath ? "on the path" : "as the name", folder.name)
                        << link.second << folder.owner << folder.group << folder.mode << onPath
                        << (link.second != Whose::Other && !folder.othersMayWrite);
            }
        }
    }

    void linksAreFollowedOnlyWhereNoOtherUserMayWrite()
    {
        QFETCH(Whose, linkOwner);
        QFETCH(Whose, folderOwner);
        QFETCH(Whose, folderGroup);
        QFETCH(int, mode);
        QFETCH(bool, onPath);
        QFETCH(bool, followed);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        const uid_t user = userOfPrivateGroup();
        if (user == 0)
            QSKIP("The system's database lists no user with a private group.");
        const auto id = [user](Whose whose) {
            switch (whose) {
            case Whose::User:
                return user;
            case Whose::Root:
                return uid_t(0);
            case Whose::Other:
                return kOtherUser;
            case Whose::ListedMembers:
                return groupWithListedMembers(user);
            case Whose::Unlisted:
                return unlistedGroup();
            }
            return kOtherUser;
        };
        if (id(folderGroup) == gid_t(-1))
            QSKIP("The system's database has no such group.");
        const QString docs = folders.path("home");
        const QString target = docs + "/other.drv";
        const QString folder = folders.path("elsewhere") + "/malpub";
        const QString link = folder + (onPath ? "/sub" : "/run.ksm");
        const QString written = onPath ? link + "/other.drv" : link;
        QVERIFY(writeFile(target, "the user's other file"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::link(onPath ? docs : target, link));
        for (const QString &own : {docs, target})
            QCOMPARE(::chown(QFile::encodeName(own).constData(), user, user), 0);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), id(folderOwner), id(folderGroup)),
                 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), id(linkOwner), id(linkOwner)), 0);

        const std::optional<QByteArray> told = saidAsUser(user, [&] {
            QString error;
            return WholeFile::write(written, "new", &error)
                       ? QByteArray("written")
                       : Core::writeProblem(written, error).toUtf8();
        });
        if (!told)
            QSKIP("This process may not act as another user (setresuid needs root).");
        const QByteArray said = *told;
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(said, QByteArray("written"));
            QCOMPARE(contentOf(target), QByteArray("new"));
            return;
        }
        QCOMPARE(QString::fromUtf8(said),
                 QString("\"%1\" could not be written. %2")
                     .arg(written, linkRefusal(link, target, linkOwner == Whose::Other)));
        QCOMPARE(contentOf(target), QByteArray("the user's other file"));
        QCOMPARE(namesIn(folder), QStringList{QFileInfo(link).fileName()});
        QCOMPARE(namesIn(docs), QStringList{"other.drv"});
    }

    // A folder's access ACL may let another user write into it, which its
    // mode does not show (its group bits are the ACL's mask): the user's own
    // link there, which that user may have moved in, is not followed where
    // the ACL lets another user, or a group with another member, write
    // within the mask. An entry for the user or root, for a group of the
    // user's alone, one whose writing the mask takes away, or a default ACL
    // alone (for what is made in the folder, not for the folder) lets no
    // other user write; nor does a mask that lets write where the owning
    // group may not. A data file saved, and a report's PDF beside its CSV,
    // are written through the link, or neither is. Here the user is not
    // root, the folder of mode 755 (or 311, which the user may not read) is
    // the user's, of the user's own group, and the link leads to a file of
    // the user's.
    void linksWhereAnAclLetsAnotherUserWriteAreNotFollowed_data()
    {
        QTest::addColumn<QString>("acl");
        QTest::addColumn<bool>("groupOfOthers");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("followed");
        struct Acl
        {
            const char *name;
            const char *acl;
            bool groupOfOthers;
            bool followed;
            int mode = 0755;
        };
        const Acl acls[] = {
            {"an entry letting another user write", "-m u:OTHER:rwx", false, false},
            {"an entry letting the user write", "-m u:USER:rwx", false, true},
            {"an entry letting root write", "-m u:0:rwx", false, true},
            {"an entry letting a group with another member write", "-m g:OTHER:rwx", false, false},
            {"an entry letting the user's group alone write", "-m g:USER:rwx", false, true},
            {"a mask that takes writing away", "-n -m u:OTHER:rwx,g:OTHER:rwx,m::r-x", false, true},
            {"a default ACL alone", "-d -m u:OTHER:rwx,g:OTHER:rwx", false, true},
            {"a mask letting write where the owning group may not", "-m g::r-x,u:USER:rwx", true,
             true},
            {"the owning group's entry letting its members write", "-m g::rwx,u:USER:r-x", true,
             false},
            // Held only by its name (O_PATH) as the user walks through it.
            {"an entry letting root write, in a folder the user may not read", "-m u:0:rwx", false,
             true, 0311}};
        for (const bool report : {false, true}) {
            for (const Acl &acl : acls)
                QTest::addRow("%s, %s", report ? "a report" : "a data file", acl.name)
                    << QString(acl.acl) << acl.groupOfOthers << acl.mode << report << acl.followed;
        }
    }

    void linksWhereAnAclLetsAnotherUserWriteAreNotFollowed()
    {
        QFETCH(QString, acl);
        QFETCH(bool, groupOfOthers);
        QFETCH(int, mode);
        QFETCH(bool, report);
        QFETCH(bool, followed);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        const uid_t user = userOfPrivateGroup();
        if (user == 0)
            QSKIP("The system's database lists no user with a private group.");
        const QString docs = folders.path("home");
        const QString folder = folders.path("elsewhere") + "/opened";
        QVERIFY(makeDocs(docs, user));
        QVERIFY(makeFolderOfLinks(folder, docs, user));
        const QByteArray path = QFile::encodeName(folder);
        QCOMPARE(::chown(path.constData(), user, groupOfOthers ? kOtherUser : user), 0);
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        const QString entries = acl.replace("OTHER", QString::number(kOtherUser))
                                    .replace("USER", QString::number(user));
        const QString unset = setAcl(entries.split(' '), folder);
        if (!unset.isEmpty())
            QSKIP(qPrintable(unset));

        const std::optional<QByteArray> said = writtenAsUser(user, folder, report);
        if (!said)
            QSKIP("This process may not act as another user (setresuid needs root).");
        const QString link = folder + (report ? "/rep.csv" : "/run.qln");
        const QString target = docs + (report ? "/thesis.csv" : "/thesis.qln");
        QCOMPARE(QString::fromUtf8(*said),
                 followed ? QString("written") : linkRefusal(link, target, false));
        compareLinkedFiles(folder, docs, report, followed);
    }

    // A folder of the user's that holds the user's links, in a folder that
    // another user may write into (a team's, without the sticky bit), may
    // be moved by that user to the name of a folder the user chose, after
    // the user chose it: the links there are the user's own, in a folder of
    // the user's, but are not followed, as no folder on the way down to
    // them may have been moved there by another user. A folder held in a
    // sticky folder of root's (as /tmp) is the user's own to move, as is
    // one in the user's home: links there are followed. A data file saved,
    // and a report's PDF beside its CSV, are written through the link, or
    // neither is. Here the user is not root.
    void linksBelowAFolderAnotherUserMayMoveAreNotFollowed_data()
    {
        QTest::addColumn<QString>("holder");
        // The folder of links is that many folders below the one moved.
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("followed");
        struct Holder
        {
            const char *name;
            const char *holder;
            int depth;
            bool followed;
        };
        const Holder holders[] = {
            {"moved in a team's folder of mode 777", "777", 0, false},
            {"moved in a team's folder of mode 2770 of a group with another member", "2770", 0,
             false},
            {"moved in a team's folder of mode 777, two folders above the links", "777", 1, false},
            {"in the user's folder in a sticky folder of mode 1777", "1777", 0, true},
            {"in the user's folder in the user's home", "home", 0, true},
            {"in the user's folder in /tmp", "/tmp", 0, true}};
        for (const bool report : {false, true}) {
            for (const Holder &holder : holders)
                QTest::addRow("%s, %s", report ? "a report" : "a data file", holder.name)
                    << QString(holder.holder) << holder.depth << report << holder.followed;
        }
    }

    void linksBelowAFolderAnotherUserMayMoveAreNotFollowed()
    {
        QFETCH(QString, holder);
        QFETCH(int, depth);
        QFETCH(bool, report);
        QFETCH(bool, followed);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        const uid_t user = userOfPrivateGroup();
        if (user == 0)
            QSKIP("The system's database lists no user with a private group.");
        const QString docs = folders.path("home");
        QVERIFY(makeDocs(docs, user));
        const QString below = depth > 0 ? "/sub" : "";
        // The folder that holds the folder the user chose, `chosen`.
        QTemporaryDir inTmp("/tmp/valtrix-own-XXXXXX");
        const QString team = holder == "/tmp" ? "/tmp" : folders.path("elsewhere") + "/team";
        const QString chosen = holder == "/tmp" ? inTmp.path() : team + "/c";
        if (holder != "/tmp") {
            QVERIFY(QDir().mkdir(team));
            const QByteArray path = QFile::encodeName(team);
            const bool users = holder == "home" || holder == "2770";
            QCOMPARE(::chown(path.constData(), users ? user : 0,
                             holder == "2770" ? kOtherUser : (users ? user : 0)),
                     0);
            const mode_t mode = holder == "777"    ? 0777
                                : holder == "2770" ? 02770
                                : holder == "1777" ? 01777
                                                   : 0700;
            QCOMPARE(::chmod(path.constData(), mode), 0);
        }
        if (followed) {
            QVERIFY(makeFolderOfLinks(chosen + below, docs, user));
            QCOMPARE(::chown(QFile::encodeName(chosen).constData(), user, user), 0);
        } else {
            // The user's folder of links, and the folder the user chose,
            // empty; then the other user puts the first in the place of the
            // second.
            QVERIFY(makeFolderOfLinks(team + "/L" + below, docs, user));
            QVERIFY(QDir().mkdir(chosen));
            for (const QString &own : {team + "/L", chosen})
                QCOMPARE(::chown(QFile::encodeName(own).constData(), user, user), 0);
            QVERIFY(asOtherUser([&] {
                return ::rename(QFile::encodeName(chosen).constData(),
                                QFile::encodeName(chosen + ".away").constData()) == 0 &&
                       ::rename(QFile::encodeName(team + "/L").constData(),
                                QFile::encodeName(chosen).constData()) == 0;
            }));
        }

        const QString folder = chosen + below;
        const std::optional<QByteArray> said = writtenAsUser(user, folder, report);
        if (!said)
            QSKIP("This process may not act as another user (setresuid needs root).");
        const QString link = folder + (report ? "/rep.csv" : "/run.qln");
        const QString target = docs + (report ? "/thesis.csv" : "/thesis.qln");
        QCOMPARE(QString::fromUtf8(*said),
                 followed ? QString("written") : movedFolderRefusal(link, target, chosen));
        compareLinkedFiles(folder, docs, report, followed);
    }

    // A sticky folder keeps in place only the folders in it that no other
    // user may write into: one that another user may write into, the
    // user's own too, he may move with what it holds, for the folder's ".."
    // is his to change, into a sticky folder where he may make names (the
    // system's temporary folder). The user's sticky folder "shared", in a
    // team's folder that all may write into, holds the user's closed folder
    // "mine" with the user's links: refused there, as "shared" may have been
    // moved into the team's folder, and refused once another user moved it
    // into /tmp, as it may have been moved there too. In the user's home the
    // same sticky folder keeps "mine", which no other user may move, in
    // place: its links are followed. Here the user is not root.
    void aStickyFolderMovedIntoAStickyFolderIsNotFollowed_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("followed");
        for (const bool report : {false, true}) {
            const char *what = report ? "a report" : "a data file";
            QTest::addRow("%s, the sticky folder in a team's folder", what)
                << "team" << report << false;
            QTest::addRow("%s, the sticky folder moved by another user into /tmp", what)
                << "/tmp" << report << false;
            QTest::addRow("%s, the sticky folder in the user's home", what)
                << "home" << report << true;
        }
    }

    void aStickyFolderMovedIntoAStickyFolderIsNotFollowed()
    {
        QFETCH(QString, where);
        QFETCH(bool, report);
        QFETCH(bool, followed);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        const uid_t user = userOfPrivateGroup();
        if (user == 0)
            QSKIP("The system's database lists no user with a private group.");
        const QString docs = folders.path("home");
        QVERIFY(makeDocs(docs, user));
        const QString holder = folders.path("elsewhere") + (where == "home" ? "/own" : "/team");
        QVERIFY(QDir().mkdir(holder));
        if (where == "home")
            QCOMPARE(::chown(QFile::encodeName(holder).constData(), user, user), 0);
        QCOMPARE(::chmod(QFile::encodeName(holder).constData(), where == "home" ? 0700 : 0777), 0);
        const QString shared = holder + "/shared";
        QVERIFY(makeFolderOfLinks(shared + "/mine", docs, user));
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), user, user), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared + "/mine").constData(), 0700), 0);

        // Moved by the other user to a name of his choosing in /tmp, which
        // goes with the test whatever its outcome.
        const QString moved =
            "/tmp/valtrix-results-" + QString::number(QRandomGenerator::global()->generate64(), 36);
        const auto removeMoved = qScopeGuard([&] { QDir(moved).removeRecursively(); });
        if (where == "/tmp")
            QVERIFY(asOtherUser([&] {
                return ::rename(QFile::encodeName(shared).constData(),
                                QFile::encodeName(moved).constData()) == 0;
            }));
        const QString sticky = where == "/tmp" ? moved : shared;
        const QString folder = sticky + "/mine";
        const std::optional<QByteArray> said = writtenAsUser(user, folder, report);
        if (!said)
            QSKIP("This process may not act as another user (setresuid needs root).");
        const QString link = folder + (report ? "/rep.csv" : "/run.qln");
        const QString target = docs + (report ? "/thesis.csv" : "/thesis.qln");
        QCOMPARE(QString::fromUtf8(*said),
                 followed ? QString("written") : movedFolderRefusal(link, target, sticky));
        compareLinkedFiles(folder, docs, report, followed);
    }

    // The question before a save replaces a data file names the file that
    // would be replaced: a link with the file it leads to, even where the
    // save dialog asked about the link's own name, and a link that leads
    // nowhere with where it leads. Another user's link in a shared folder is
    // not asked about, nor is the user's own there: the save refuses it,
    // naming where it leads.
    void replaceQuestionNamesTheFileReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        // In the shared folder, or in a folder of the user's.
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("question");
        QTest::newRow("a file, typed") << "file" << true << false << "NAME";
        QTest::newRow("a file, asked about by the dialog") << "file" << true << true << "";
        QTest::newRow("the user's own link, asked about by the dialog")
            << "own link" << false << true << "NAME, a link to TARGET";
        QTest::newRow("the user's own link leading nowhere, asked about by the dialog")
            << "own link nowhere" << false << true
            << "NAME, a link to TARGET, which does not exist yet";
        QTest::newRow("another user's link") << "other's link" << true << false << "";
        QTest::newRow("the user's own link in a shared folder")
            << "own link" << true << false << "";
    }

    void replaceQuestionNamesTheFileReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shared);
        QFETCH(bool, asked);
        QFETCH(QString, question);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        CoreRig rig("DRAVO 2");
        QVERIFY2(rig.isReady(), rig.failure());
        const QString name = folders.path(shared ? "shared" : "elsewhere") + "/rep.drv";
        const QString target =
            folders.path("home") + (kind.endsWith("nowhere") ? "/new.drv" : "/precious.drv");
        QVERIFY(writeFile(folders.path("home") + "/precious.drv", "the user's precious file"));
        if (kind == "file")
            QVERIFY(writeFile(name, "an old data file"));
        else if (kind == "other's link")
            QVERIFY(asOtherUser([&] { return QFile::link(target, name); }));
        else
            QVERIFY(QFile::link(target, name));
        const QString replaced = kind == "file" ? name : target;

        QCOMPARE(
            rig.core().existingDataFiles(name, asked),
            question.isEmpty()
                ? QStringList()
                : QStringList{QString(question).replace("NAME", name).replace("TARGET", target)});
        QSignalSpy refused(&rig.core(), &Core::writeError);
        const int saved = rig.core().saveExperimentToFile(name);
        if (kind != "file" && question.isEmpty()) {
            QCOMPARE(saved, -1);
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused.first().first().toString(),
                     QString("\"%1\" could not be written. %2")
                         .arg(name, linkRefusal(name, target, kind == "other's link")));
            QCOMPARE(contentOf(target), QByteArray("the user's precious file"));
            return;
        }
        QCOMPARE(saved, 0);
        QVERIFY(contentOf(replaced).startsWith('{') || contentOf(replaced).size() > 100);
        QCOMPARE(QFileInfo(name).isSymLink(), kind != "file");
    }

    // As the fault was found: a report whose CSV is another user's link to a
    // file of the user's is not asked about and is refused, naming that
    // file, which keeps its content; the user's own link, in a folder of the
    // user's, is named in the question by the file it leads to, and the
    // report replaces that file.
    void reportOverAnotherUsersLink()
    {
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        const QString pdf = folders.path("shared") + "/rep.pdf";
        const QString csv = folders.path("shared") + "/rep.csv";
        const QString precious = folders.path("home") + "/precious.txt";
        QVERIFY(writeFile(pdf, "%PDF-1.4 an old report\n"));
        QVERIFY(writeFile(precious, "the user's precious file"));
        QVERIFY(asOtherUser([&] { return QFile::link(precious, csv); }));
        const QString options = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", pdf}, {"ckbTable", true}, {"ckbCsv", true}})
                .toJson());

        QCOMPARE(rig.core().existingReportFiles(options), QStringList{pdf});
        QSignalSpy refused(&rig.core(), &Core::writeError);
        QCOMPARE(rig.core().generateReport(options), -1);
        QCOMPARE(refused.count(), 1);
        QVERIFY2(refused.first().first().toString().contains(
                     QString("is another user's link to \"%1\"").arg(precious)),
                 qPrintable(refused.first().first().toString()));
        QCOMPARE(contentOf(precious), QByteArray("the user's precious file"));
        QCOMPARE(contentOf(pdf), QByteArray("%PDF-1.4 an old report\n"));

        const QString ownPdf = folders.path("elsewhere") + "/rep.pdf";
        const QString ownCsv = folders.path("elsewhere") + "/rep.csv";
        QVERIFY(writeFile(ownPdf, "%PDF-1.4 an old report\n"));
        QVERIFY(QFile::link(precious, ownCsv));
        const QString ownOptions = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", ownPdf}, {"ckbTable", true}, {"ckbCsv", true}})
                .toJson());
        QCOMPARE(rig.core().existingReportFiles(ownOptions),
                 QStringList({ownPdf, ownCsv + ", a link to " + precious}));
        QCOMPARE(rig.core().generateReport(ownOptions), 0);
        QVERIFY(contentOf(ownPdf).startsWith("%PDF"));
        QVERIFY(contentOf(precious).startsWith('"'));
        QVERIFY(QFileInfo(ownCsv).isSymLink());
    }

    // As the fault was found: the user keeps a link to a file of his in a
    // team's folder that all may write into, without the sticky bit. While
    // the question before a report or a save is open (it names only the
    // files that are there), the other user moves that link to the name of
    // the report's CSV, or of the data file, in a shared folder. The write
    // refuses it, as a link that another user may have placed there, and
    // the file it leads to keeps its content.
    void aLinkMovedToTheNameWhileAskedIsNotFollowed_data()
    {
        QTest::addColumn<bool>("report");
        QTest::newRow("a report's CSV") << true;
        QTest::newRow("a data file") << false;
    }

    void aLinkMovedToTheNameWhileAskedIsNotFollowed()
    {
        QFETCH(bool, report);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        const QString pdf = folders.path("shared") + "/rep.pdf";
        const QString csv = folders.path("shared") + "/rep.csv";
        const QString data = FileFactory::dataFileName("QUILLON", folders.path("shared") + "/rep");
        const QString precious = folders.path("home") + "/precious.qln";
        const QString latest = folders.path("open") + "/latest";
        const QString name = report ? csv : data;
        QVERIFY(writeFile(pdf, "%PDF-1.4 an old report\n"));
        QVERIFY(writeFile(precious, "the user's precious file"));
        QVERIFY(QFile::link(precious, latest));
        const QString options = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", pdf}, {"ckbTable", true}, {"ckbCsv", true}})
                .toJson());

        QCOMPARE(report ? rig.core().existingReportFiles(options)
                        : rig.core().existingDataFiles(data, false),
                 report ? QStringList{pdf} : QStringList());
        QVERIFY(asOtherUser([&] {
            return ::rename(QFile::encodeName(latest).constData(),
                            QFile::encodeName(name).constData()) == 0;
        }));
        QSignalSpy refused(&rig.core(), &Core::writeError);
        QCOMPARE(report ? rig.core().generateReport(options)
                        : rig.core().saveExperimentToFile(data),
                 -1);
        QCOMPARE(refused.count(), 1);
        const QString said = refused.first().first().toString();
        QVERIFY2(said.contains(linkRefusal(name, precious, false)), qPrintable(said));
        QCOMPARE(contentOf(precious), QByteArray("the user's precious file"));
        QCOMPARE(contentOf(pdf), QByteArray("%PDF-1.4 an old report\n"));
        QVERIFY(QFileInfo(name).isSymLink());
    }

    // As the fault was found: in a team's folder that all may write into,
    // without the sticky bit, the user keeps a folder of links to the
    // user's files, and an empty folder. The user chooses the empty one for
    // a report or a data file; while the question is open (it names only
    // the files there), the other user moves that folder away and the folder
    // of links to its name. The write refuses the user's own link there, as
    // one below a folder that another user may have moved, and neither the
    // files it leads to nor the PDF are replaced.
    void aFolderOfLinksMovedToTheChosenFolderIsNotFollowed_data()
    {
        QTest::addColumn<bool>("report");
        QTest::newRow("a report") << true;
        QTest::newRow("a data file") << false;
    }

    void aFolderOfLinksMovedToTheChosenFolderIsNotFollowed()
    {
        QFETCH(bool, report);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        const QString chosen = folders.path("open") + "/c";
        const QString links = folders.path("open") + "/L";
        const QString home = folders.path("home");
        const QString data = FileFactory::dataFileName("QUILLON", chosen + "/run");
        const QString dataName = QFileInfo(data).fileName();
        QVERIFY(QDir().mkdir(chosen) && QDir().mkdir(links));
        QVERIFY(writeFile(chosen + "/rep.pdf", "%PDF-1.4 an old report\n"));
        QVERIFY(writeFile(links + "/rep.pdf", "%PDF-1.4 the links' old report\n"));
        for (const QString &name : {QString("thesis.csv"), QString("thesis.qln")})
            QVERIFY(writeFile(home + '/' + name, "the user's thesis"));
        QVERIFY(QFile::link(home + "/thesis.csv", links + "/rep.csv"));
        QVERIFY(QFile::link(home + "/thesis.qln", links + '/' + dataName));
        const QString options =
            QString::fromUtf8(QJsonDocument(QJsonObject{{"fileName", chosen + "/rep.pdf"},
                                                        {"ckbTable", true},
                                                        {"ckbCsv", true}})
                                  .toJson());

        QCOMPARE(report ? rig.core().existingReportFiles(options)
                        : rig.core().existingDataFiles(data, false),
                 report ? QStringList{chosen + "/rep.pdf"} : QStringList());
        QVERIFY(asOtherUser([&] {
            return ::rename(QFile::encodeName(chosen).constData(),
                            QFile::encodeName(chosen + ".away").constData()) == 0 &&
                   ::rename(QFile::encodeName(links).constData(),
                            QFile::encodeName(chosen).constData()) == 0;
        }));
        QSignalSpy refused(&rig.core(), &Core::writeError);
        QCOMPARE(report ? rig.core().generateReport(options)
                        : rig.core().saveExperimentToFile(data),
                 -1);
        QCOMPARE(refused.count(), 1);
        const QString said = refused.first().first().toString();
        const QString link = report ? chosen + "/rep.csv" : data;
        const QString target = home + (report ? "/thesis.csv" : "/thesis.qln");
        QVERIFY2(said.contains(movedFolderRefusal(link, target, chosen)), qPrintable(said));
        for (const QString &name : {QString("thesis.csv"), QString("thesis.qln")})
            QCOMPARE(contentOf(home + '/' + name), QByteArray("the user's thesis"));
        QCOMPARE(contentOf(chosen + "/rep.pdf"), QByteArray("%PDF-1.4 the links' old report\n"));
        QCOMPARE(contentOf(chosen + ".away/rep.pdf"), QByteArray("%PDF-1.4 an old report\n"));
    }

    // Another user who takes the names of copies and backups first, those
    // that derive from a record's name and the very one a writer is about
    // to take, slows saves and reports in a shared folder but stops none:
    // each writer draws another name. What that user made stays that user's
    // and as it was; the user's files are whole and new.
    void namesTakenFirstStopNoSave_data()
    {
        QTest::addColumn<bool>("unnamedFiles");
        QTest::addColumn<bool>("twoFolders");
        QTest::newRow("unnamed copies") << true << false;
        QTest::newRow("named copies") << false << false;
        QTest::newRow("a report in two shared folders") << true << true;
    }

    void namesTakenFirstStopNoSave()
    {
        QFETCH(bool, unnamedFiles);
        QFETCH(bool, twoFolders);
        const Folders folders;
        SKIP_WITHOUT_OTHER_USER();
        const QString shared = folders.path("shared");
        const QString csvFolder = twoFolders ? folders.path("open") : shared;
        const QStringList own{shared + "/data.drv", shared + "/rep.pdf", csvFolder + "/rep.csv"};
        for (const QString &file : own)
            QVERIFY(writeFile(file, "old"));
        g_unnamedFiles = unnamedFiles;
        g_racedFolders = QStringList{shared, csvFolder};
        g_racedFolders.removeDuplicates();
        FileCalls::setHook(raceForNames);
        for (int round = 0; round < 3; ++round) {
            g_tookCopyName = false;
            g_tookBackupName = false;
            const QByteArray text = QByteArray::number(round);
            QString error;
            const bool saved = WholeFile::write(own.at(0), "data " + text, &error);
            const bool reported = saved && WholeFile::writeTogether({{own.at(1), "report " + text},
                                                                     {own.at(2), "export " + text}},
                                                                    &error);
            if (!reported) {
                FileCalls::setHook(nullptr);
                QFAIL(qPrintable(QString("round %1: %2").arg(round).arg(error)));
            }
            QVERIFY(g_tookCopyName && g_tookBackupName);
        }
        FileCalls::setHook(nullptr);
        QCOMPARE(contentOf(own.at(0)), QByteArray("data 2"));
        QCOMPARE(contentOf(own.at(1)), QByteArray("report 2"));
        QCOMPARE(contentOf(own.at(2)), QByteArray("export 2"));
        int taken = 0;
        for (const QString &folder : qAsConst(g_racedFolders)) {
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                const QString file = folder + '/' + name;
                if (own.contains(file))
                    continue;
                ++taken;
                QCOMPARE(statOf(file).st_uid, kOtherUser);
                QCOMPARE(contentOf(file), QByteArray("the other user's"));
            }
        }
        QVERIFY(taken > 0);
    }

    // In a folder that everyone may write into, another user makes a folder
    // that everyone may write into, in which the user saves, or writes a
    // report, where a dead writer left its report half in place. At each
    // file call of the write, the other user moves that folder away and puts
    // a link to the user's home, or a new folder of his own, in its place.
    // The write goes on in the folder it checked (ending the dead writer's
    // work there too), or refuses the link: the user's files at home stay as
    // they were, nothing is left there, and the write ends with a message
    // naming the folder, never "written" and never that there is no
    // permission. The new files are in one folder, a report's both: the
    // folder moved away, which holds nothing of the write but its files, or,
    // swapped before the write looked its path up, the new folder, and the
    // write is done.
    void aFolderSwappedMidWriteLeavesOtherFilesAlone_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("link");
        QTest::newRow("a save, a link swapped in") << false << true;
        QTest::newRow("a report, a link swapped in") << true << true;
        QTest::newRow("a save, a folder swapped in") << false << false;
        QTest::newRow("a report, a folder swapped in") << true << false;
    }

    void aFolderSwappedMidWriteLeavesOtherFilesAlone()
    {
        QFETCH(bool, report);
        QFETCH(bool, link);
        SKIP_WITHOUT_OTHER_USER();
        const QStringList names{"rep.csv", "rep.pdf", "x.qln"};
        for (g_swapAt = 1;; ++g_swapAt) {
            const Folders folders;
            const QString home = folders.path("home");
            const QString project = folders.path("shared") + "/proj";
            const QString away = project + ".away";
            QVERIFY(asOtherUser([&] {
                const QByteArray folder = QFile::encodeName(project);
                return ::mkdir(folder.constData(), 0700) == 0 &&
                       ::chmod(folder.constData(), 01777) == 0;
            }));
            QList<ino_t> inodes;
            for (const QString &name : names) {
                QVERIFY(writeFile(home + '/' + name, "the user's own " + name.toUtf8()));
                QVERIFY(writeFile(project + '/' + name, "old"));
                inodes.append(statOf(home + '/' + name).st_ino);
            }
            leaveDeadWritersReport(project);
            const QStringList before = namesIn(project);
            const QStringList atHome = namesIn(home);

            g_swapped = project;
            g_swappedFor = link ? home : QString();
            g_swapCalls = 0;
            FileCalls::setHook(swapFolder);
            QString error;
            QString failed = project + "/x.qln";
            const bool written =
                report ? WholeFile::writeTogether({{project + "/rep.pdf", "new report"},
                                                   {project + "/rep.csv", "new export"}},
                                                  &error, &failed)
                       : WholeFile::write(project + "/x.qln", "new", &error);
            FileCalls::setHook(nullptr);
            if (g_swapCalls < g_swapAt) {
                QVERIFY2(written, qPrintable(error));
                QVERIFY(g_swapAt > 10);
                break;
            }
            const QString when = QString("swapped at call %1").arg(g_swapAt);
            QCOMPARE(namesIn(home), atHome);
            for (int i = 0; i < names.size(); ++i) {
                QCOMPARE(contentOf(home + '/' + names.at(i)),
                         "the user's own " + names.at(i).toUtf8());
                QCOMPARE(statOf(home + '/' + names.at(i)).st_ino, inodes.at(i));
            }
            bool wholeAway = false;
            bool wholeInPlace = false;
            const bool newAway = holdsNew(away, report, wholeAway);
            const bool newInPlace = !link && holdsNew(project, report, wholeInPlace);
            QVERIFY2(wholeAway && (link || wholeInPlace), qPrintable(when));
            QVERIFY2(!(newAway && newInPlace), qPrintable(when));
            if (!report)
                QVERIFY(QList<QByteArray>({"old", "new"}).contains(contentOf(away + "/x.qln")));
            if (written) {
                QVERIFY2(!link && newInPlace, qPrintable(when));
                continue;
            }
            QVERIFY2(link || newAway, qPrintable(when));
            QVERIFY2(error.contains('"' + project + '"'), qPrintable(when + ": " + error));
            QVERIFY2(link || error.startsWith(QString("The folder \"%1\" was moved or replaced "
                                                      "while it was written into")
                                                  .arg(project)),
                     qPrintable(when + ": " + error));
            const QString told = toldOfFailedWrite(failed, error);
            QCOMPARE(told, QString("\"%1\" could not be written. %2").arg(failed, error));
            for (const QString &name : namesIn(away))
                QVERIFY2(before.contains(name), qPrintable(when + ": " + name));
        }
    }

    // A save waits for its turns, in all its folders together, once: a
    // holder of the turn that hangs costs it the longest a turn may take,
    // not that time for each of its turns or folders. Here every wait ends
    // at once, as one that ran out of time does.
    void aSaveWaitsForItsTurnsOnce_data()
    {
        QTest::addColumn<bool>("twoFolders");
        QTest::newRow("a data file") << false;
        QTest::newRow("a report with its export in another folder") << true;
    }

    void aSaveWaitsForItsTurnsOnce()
    {
        QFETCH(bool, twoFolders);
        const Folders folders;
        QList<int> held;
        for (const QString &folder : {folders.path("shared"), folders.path("elsewhere")}) {
            const int fd = ::open(QFile::encodeName(folder + "/.valtrix-turn.lock").constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
            held.append(fd);
        }
        static int waits;
        waits = 0;
        FileCalls::setHook([](FileCalls::Call call, int, const char *) {
            if (call != FileCalls::Wait)
                return 0;
            ++waits;
            return EWOULDBLOCK;
        });
        QString error;
        const QString pdf = folders.path("shared") + "/rep.pdf";
        const bool written =
            twoFolders
                ? WholeFile::writeTogether(
                      {{pdf, "report"}, {folders.path("elsewhere") + "/rep.csv", "export"}}, &error)
                : WholeFile::write(pdf, "report", &error);
        FileCalls::setHook(nullptr);
        for (int fd : qAsConst(held))
            ::close(fd);
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(waits, 1);
        QCOMPARE(contentOf(pdf), QByteArray("report"));
    }
};

QTEST_MAIN(TestSharedFolders)
#include "tst_sharedfolders.moc"
