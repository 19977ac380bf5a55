#include "Core.h"
#include "CoreRig.h"
#include "Device.h"
#include "Experiment.h"
#include "FileCalls.h"
#include "OtherUser.h"
#include "PrinterFactory.h"
#include "PrivateMounts.h"
#include "ReportViewer.h"
#include "SetFacl.h"
#include "TestWait.h"
#include "VfPrinter.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The users of a team's shared folder, known to the system by their numbers
// alone: the user who saves, a colleague and another member of the team,
// and a user who is none of them. Each has a group of his own, of his
// number; the team's group has the user, the colleague and the member.
constexpr uid_t kUser = 65533;
constexpr uid_t kColleague = 65532;
constexpr uid_t kMember = 65530;
constexpr uid_t kOther = 65534;
constexpr gid_t kTeam = 65531;

// Whose group a file is of.
enum class Group
{
    Team,
    UsersOwn,
    ColleaguesOwn
};

gid_t gidOf(Group group)
{
    switch (group) {
    case Group::Team:
        return kTeam;
    case Group::UsersOwn:
        return kUser;
    case Group::ColleaguesOwn:
        return kColleague;
    }
    return kTeam;
}

// Runs `work` as `uid`, of his own group and, but for the other user, the
// team's: nothing where this process may not act as another user.
template <typename Work>
std::optional<QByteArray> asMember(uid_t uid, const Work &work)
{
    std::vector<gid_t> groups{gid_t(uid)};
    if (uid != kOther)
        groups.push_back(kTeam);
    return saidAsUserInGroups(uid, gid_t(uid), groups, work);
}

// What `uid` may do with `path`: "rw", "r", "w" or "-".
QByteArray accessOf(uid_t uid, const QString &path)
{
    return asMember(uid,
                    [&] {
                        const QByteArray name = QFile::encodeName(path);
                        QByteArray may;
                        if (::access(name.constData(), R_OK) == 0)
                            may += 'r';
                        if (::access(name.constData(), W_OK) == 0)
                            may += 'w';
                        return may.isEmpty() ? QByteArray("-") : may;
                    })
        .value_or("(not that user)");
}

// Who may read and write `path`, as "user rw, colleague r, member -, other -".
QString accessTo(const QString &path)
{
    if (!QFileInfo::exists(path))
        return "(none)";
    const QList<QPair<const char *, uid_t>> users{
        {"user", kUser}, {"colleague", kColleague}, {"member", kMember}, {"other", kOther}};
    QStringList who;
    for (const auto &user : users)
        who.append(
            QString("%1 %2").arg(user.first, QString::fromUtf8(accessOf(user.second, path))));
    return who.join(", ");
}

// The file's access ACL as getfacl prints it (the mode as one where it has
// none), its lines joined by ",", the users' numbers named as above.
QString aclOf(const QString &path)
{
    QProcess getfacl;
    getfacl.start("getfacl", {"--omit-header", "--numeric", "--no-effective", path});
    if (!getfacl.waitForFinished(-1) || getfacl.exitCode() != 0)
        return "(getfacl failed)";
    QStringList lines;
    for (const QString &line : QString::fromUtf8(getfacl.readAllStandardOutput()).split('\n')) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(',')
        .replace(QString(":%1:").arg(kUser), ":U:")
        .replace(QString(":%1:").arg(kColleague), ":C:")
        .replace(QString(":%1:").arg(kMember), ":M:")
        .replace(QString(":%1:").arg(kOther), ":O:");
}

// The ACL entries of a row, with the users' names as numbers.
QString entriesFor(QString acl)
{
    return acl.replace("u:U:", QString("u:%1:").arg(kUser))
        .replace("u:C:", QString("u:%1:").arg(kColleague))
        .replace("u:M:", QString("u:%1:").arg(kMember))
        .replace("u:O:", QString("u:%1:").arg(kOther));
}

QString groupName(gid_t gid)
{
    const struct group *group = ::getgrgid(gid);
    return group ? QString::fromLocal8Bit(group->gr_name) : QString::number(gid);
}

QString userName(uid_t uid)
{
    const struct passwd *user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The call that the system refuses a copy: an ACL, where the file system
// keeps none, or a mode.
FileCalls::Call g_refused = FileCalls::Acl;

int refuseCall(FileCalls::Call call, int, const char *)
{
    if (call != g_refused)
        return 0;
    return call == FileCalls::Acl ? EOPNOTSUPP : EPERM;
}

// What a write says of `file` that it could not keep, by `kind`: "group"
// (of `oldGroup`, the team's now), "acl", "mode", and what the old file's
// owner, `owner`, may do with it now that it is `writer`'s: "owner still"
// what he could, "owner gone" (nothing), "owner untold" (the system does not
// list his groups).
QString noteFor(const QString &kind, const QString &file, gid_t oldGroup, uid_t owner = kUser,
                uid_t writer = kUser)
{
    if (kind == "group")
        return QString("\"%1\" could not keep the group \"%2\" of the file it replaced (Operation "
                       "not permitted): it is of the group \"%3\" now, and lets that group and the "
                       "others do no more than both could do before.")
            .arg(file, groupName(oldGroup), groupName(kTeam));
    if (kind == "acl")
        return QString("\"%1\" could not keep the access ACL of the file it replaced (Operation "
                       "not supported): the users and groups that the ACL named have no access of "
                       "their own now, and its group and the others may do no more than each of "
                       "them could do before.")
            .arg(file);
    if (kind == "mode")
        return QString("\"%1\" could not be given the permissions of the file it replaced "
                       "(Operation not permitted): only its owner may read or write it.")
            .arg(file);
    const QString old = userName(owner);
    const QString part =
        kind == "owner still"  ? QString("\"%1\" may still do with it what it could before.")
        : kind == "owner gone" ? QString("\"%1\" can no longer open it.")
                               : QString("what \"%1\" may do with it now depends on the groups "
                                         "\"%1\" is in, which the system does not list.");
    return QString("\"%1\" belongs to the user \"%2\" now, no longer to \"%3\", to whom it could "
                   "not be given back (Operation not permitted): %4")
        .arg(file, userName(writer), old, part.arg(old));
}

// Whose `path` is and what it lets users do: "owner 65533, group 65531,
// mode 0640, user::rw-,...".
QString statusOf(const QString &path)
{
    struct stat own = {};
    if (::stat(QFile::encodeName(path).constData(), &own) != 0)
        return "(none)";
    return QString("owner %1, group %2, mode %3, %4")
        .arg(own.st_uid)
        .arg(own.st_gid)
        .arg(QString::number(own.st_mode & 07777, 8).rightJustified(4, '0'), aclOf(path));
}

// Makes `path` an old file of `owner`, of the group `group`, of `mode` and
// with the ACL entries `acl` (none for ""): "" once it is, or why it cannot
// be.
QString makeOld(const QString &path, uid_t owner, gid_t group, int mode, const QString &acl)
{
    const QByteArray name = QFile::encodeName(path);
    if (!writeFile(path, "old") || ::chown(name.constData(), owner, group) != 0 ||
        ::chmod(name.constData(), mode_t(mode)) != 0)
        return "The old file could not be made.";
    return acl.isEmpty() ? setAcl({"-b"}, path) : setAcl({"-m", entriesFor(acl)}, path);
}

// Checks that `file` lets users do `access`, has the ACL `acl`, and is
// `owner`'s, of the group `group`.
void checkFile(const QString &file, const QString &access, const QString &acl, uid_t owner,
               gid_t group)
{
    const QString name = QFileInfo(file).fileName();
    QVERIFY2(accessTo(file) == access,
             qPrintable(name + ": " + accessTo(file) + ", not " + access));
    QVERIFY2(aclOf(file) == acl, qPrintable(name + ": " + aclOf(file) + ", not " + acl));
    struct stat own = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &own), 0);
    QCOMPARE(own.st_uid, owner);
    QCOMPARE(own.st_gid, group);
}

// A data file, a report's PDF and its CSV in a team's folder: root's, of
// the team's group, who may write into it, its new files of that group
// (set-group-ID), in a folder all may search. In `base` where given (a file
// system mounted for the test), the folder of `mode` and of the group
// `group`.
class TeamFiles
{
public:
    explicit TeamFiles(const QString &base = QString(), mode_t mode = 02775, gid_t group = kTeam)
        : m_root(base.isEmpty() ? QDir::tempPath() + "/tst_replacedaccess-XXXXXX"
                                : base + "/case-XXXXXX")
    {
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        const QByteArray folder = QFile::encodeName(m_root.filePath("shared"));
        m_made = QDir(m_root.path()).mkdir("shared") &&
                 ::chown(folder.constData(), 0, group) == 0 &&
                 ::chmod(folder.constData(), mode) == 0;
    }
    bool isMade() const { return m_made; }
    QString folder() const { return m_root.filePath("shared"); }
    // A folder of the user's own, which no one else may enter.
    QString privateFolder() const
    {
        const QString folder = m_root.filePath("private");
        const QByteArray name = QFile::encodeName(folder);
        if (!QFileInfo(folder).isDir() &&
            !(QDir(m_root.path()).mkdir("private") &&
              ::chown(name.constData(), kUser, kUser) == 0 && ::chmod(name.constData(), 0700) == 0))
            return QString();
        return folder;
    }
    // What the folder holds but the files named: "" where nothing.
    QString leftOver() const
    {
        QStringList left = QDir(folder()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &file : all() + QStringList{next()})
            left.removeOne(QFileInfo(file).fileName());
        return left.join(", ");
    }
    // Another data file in the folder, written next.
    QString next() const { return m_root.filePath("shared/next.qln"); }
    QString data() const { return m_root.filePath("shared/run.qln"); }
    QString pdf() const { return m_root.filePath("shared/rep.pdf"); }
    QString csv() const { return m_root.filePath("shared/rep.csv"); }
    QStringList all() const { return {data(), pdf(), csv()}; }

    // Makes each an old file as makeOld() does, which lets users do
    // `access`: "" once they are, or why they cannot be.
    QString makeOldFiles(uid_t owner, gid_t group, int mode, const QString &acl,
                         const QString &access)
    {
        for (const QString &file : all()) {
            const QString unmade = makeOld(file, owner, group, mode, acl);
            if (!unmade.isEmpty())
                return unmade;
            if (accessTo(file) != access)
                return "The old file lets users do " + accessTo(file) + ", not " + access;
            m_before.append(statusOf(file));
            m_accessBefore.append(accessTo(file));
        }
        return QString();
    }

    // Shows whose each file was and is, who may read and write it, what the
    // user was told and what else the folder holds, a line each, the case's
    // name first.
    void show(const QString &saved, const QString &reported) const
    {
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        for (int i = 0; i < m_before.size(); ++i)
            qInfo("file | %s | %s | before: %s | after: %s | before: %s | after: %s",
                  qPrintable(name), qPrintable(QFileInfo(all().at(i)).fileName()),
                  qPrintable(m_accessBefore.at(i)), qPrintable(accessTo(all().at(i))),
                  qPrintable(m_before.at(i)), qPrintable(statusOf(all().at(i))));
        qInfo("told | %s | save: %s | report: %s | left beside them: %s", qPrintable(name),
              qPrintable(saved), qPrintable(reported), qPrintable(leftOver()));
    }

private:
    QTemporaryDir m_root;
    bool m_made = false;
    QStringList m_before;
    QStringList m_accessBefore;
};

// Makes this process act as `writer`, in his own group and the team's,
// until the result goes: nothing for root.
std::unique_ptr<ActingAs> actAs(uid_t writer)
{
    if (writer == 0)
        return nullptr;
    return std::make_unique<ActingAs>(writer, writer, std::vector<gid_t>{writer, kTeam});
}

// Runs `work` as the user, whatever this process acts as now: true when it
// did its work.
bool asTheUser(const std::function<bool()> &work)
{
    if (::geteuid() == kUser)
        return work();
    return asMember(kUser, [&] { return work() ? QByteArray("done") : QByteArray(); }) ==
           QByteArray("done");
}

// Runs `work` as root, in a child process, whatever this one acts as now
// (root's own rights kept to come back, see ActingAs): true when it did its
// work.
bool asRoot(const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0 && work() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// What the user reads once `core` wrote `path`: "" where it was written
// without a note, the note where it has one, or why it was not written.
QString toldOfWrite(Core &core, const std::function<int()> &write)
{
    QSignalSpy notes(&core, &Core::writeNote);
    QSignalSpy errors(&core, &Core::writeError);
    if (write() != 0)
        return "not written: " + (errors.isEmpty() ? QString() : errors.first().first().toString());
    return notes.isEmpty() ? QString() : notes.first().first().toString();
}

QString reportOptions(const QString &pdf)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"fileName", pdf}, {"ckbTable", true}, {"ckbCsv", true}})
            .toJson());
}

// Writes the report of the rig's runs into `pdf` and its CSV through the
// model's printer, as Core does: `onFirstPage` runs once its first page is
// painted. What the user reads, as toldOfWrite says.
QString reportThroughPrinter(CoreRig &rig, const QString &pdf,
                             const std::function<void()> &onFirstPage)
{
    const Device *device = rig.core().currentDevice();
    const std::unique_ptr<VfPrinter> printer(PrinterFactory::create(device->productName()));
    printer->setProductName(device->productName());
    printer->setSn(device->sn());
    printer->setCalibration(device->calibration());
    printer->setReportOptions(reportOptions(pdf));
    printer->setExperiment(rig.core().currentExperiment()->first());
    bool painted = false;
    QObject::connect(printer.get(), &VfPrinter::pageWritten, [&] {
        if (!painted && onFirstPage)
            onFirstPage();
        painted = true;
    });
    const int printed = printer->print();
    const int ended = printer->endPainting();
    if (printed != 0 || ended != 0)
        return "not written: " + printer->failedReason();
    if (!painted)
        return "no page was painted";
    return printer->writeNote().isEmpty()
               ? QString()
               : QString("\"%1\" was written. %2").arg(pdf, printer->writeNote());
}

// The change a user makes to a file just before the copy takes its name
// `g_renamed`, made in the writer's thread.
QByteArray g_renamed;
std::function<void()> g_onRename;

int changeAtRename(FileCalls::Call call, int, const char *name)
{
    if (call == FileCalls::Rename && name && g_renamed == name && g_onRename) {
        const std::function<void()> change = g_onRename;
        g_onRename = nullptr;
        change();
    }
    return 0;
}

// The change a user makes to a file while a save writes it, at the write's
// first call that writes (its record's, once the file was looked up), and
// how many such calls were made; or the change made once the copies were
// given their old files' access, as the record's state Committing goes to
// the disk, just before they take their names (the first sync after a
// copy's mode was given).
std::function<void()> g_onWrite;
std::function<void()> g_onCommitting;
int g_writes = 0;

int changeAtFirstWrite(FileCalls::Call call, int, const char *)
{
    static bool modeGiven = false;
    if (call == FileCalls::Mode)
        modeGiven = true;
    std::function<void()> change;
    if (call == FileCalls::Sync && modeGiven && g_onCommitting)
        std::swap(change, g_onCommitting);
    if (call == FileCalls::Write) {
        ++g_writes;
        if (g_onWrite)
            std::swap(change, g_onWrite);
    }
    if (change)
        change();
    if (call == FileCalls::Sync)
        modeGiven = false;
    return 0;
}

// The name just before whose rename a writer in a child process dies.
QByteArray g_killedAt;

int killAtRename(FileCalls::Call call, int, const char *name)
{
    if (call == FileCalls::Rename && name && g_killedAt == name)
        ::raise(SIGKILL);
    return 0;
}

// Runs `write` in a child process as `uid`, of his own group and the
// team's, its file calls through `hook`: true when it was killed.
bool killedWriting(uid_t uid, FileCalls::Hook hook, const std::function<bool()> &write)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const std::vector<gid_t> groups{gid_t(uid), kTeam};
        if (::setgroups(groups.size(), groups.data()) != 0 ||
            ::setresgid(gid_t(uid), gid_t(uid), gid_t(uid)) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(1);
        FileCalls::setHook(hook);
        ::_exit(write() ? 0 : 2);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

// Runs `write` as killedWriting does, killed just before it renames anything
// to `name`: true when it died so.
bool killedAtRename(uid_t uid, const QByteArray &name, const std::function<bool()> &write)
{
    g_killedAt = name;
    return killedWriting(uid, killAtRename, write);
}

// Whether the rename of the CSV's copy failed, which the hook below makes
// fail; and the name at whose next rename after that the writer, in a child
// process, dies.
bool g_csvRenameFailed = false;
QByteArray g_killedWhileUndoing;

// As changeAtFirstWrite, the rename of the CSV's copy failing with EIO (a
// disk's fault), and the writer killed at the first rename or removal of
// `g_killedWhileUndoing` after it, where set: what puts the old file back,
// or takes the copy away where there was none.
int changeThenFailCsv(FileCalls::Call call, int folder, const char *name)
{
    changeAtFirstWrite(call, folder, name);
    if (!name)
        return 0;
    if (call == FileCalls::Rename && qstrcmp(name, "rep.csv") == 0 && !g_csvRenameFailed) {
        g_csvRenameFailed = true;
        return EIO;
    }
    if ((call == FileCalls::Rename || call == FileCalls::Unlink) && g_csvRenameFailed &&
        g_killedWhileUndoing == name)
        ::raise(SIGKILL);
    return 0;
}

// The file systems a case runs on, each mounted for this program alone.
const QList<PrivateMounts::Kind> kFileSystems{PrivateMounts::WithAcls, PrivateMounts::WithoutAcls};

} // namespace

Q_DECLARE_METATYPE(Group)
Q_DECLARE_METATYPE(PrivateMounts::Kind)

// A file the user replaces in a team's shared folder keeps its group and
// its access ACL, so that it lets no user do more, nor less, than before.
// Where it cannot keep them (the user is no member of that group, the file
// system keeps no ACLs, its mode cannot be set), the new file lets no user
// do what the old one did not let him, and the write says so. A data file and a report's PDF and
// CSV alike; a new file is made as the folder's default ACL and the
// umask say.
class TestReplacedAccess : public QObject
{
    Q_OBJECT

private slots:
    void aReplacedFileLetsNoOneMore_data()
    {
        QTest::addColumn<Group>("group");
        // 0: no old file.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("acl");
        QTest::addColumn<bool>("setgid");
        QTest::addColumn<QString>("folderDefault");
        // What the system refuses the copy: "acl" (a file system that keeps
        // no ACLs), "mode", or nothing.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Group>("groupAfter");
        QTest::addColumn<QString>("aclAfter");
        // The note the write ends with: what could not be kept.
        QTest::addColumn<QString>("note");
        const QString sharedWithColleague = "user rw, colleague rw, member r, other -";
        const QString usersAlone = "user rw, colleague -, member -, other -";
        const QString memberDenied = "user rw, colleague r, member -, other -";
        const QString teamReads = "user rw, colleague r, member r, other -";
        QTest::newRow("shared through an ACL with a colleague")
            << Group::Team << 0640 << "u:C:rw-" << true << ""
            << "" << sharedWithColleague << sharedWithColleague << Group::Team
            << "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---"
            << "";
        QTest::newRow("shared through an ACL with a colleague, in a folder without setgid")
            << Group::Team << 0640 << "u:C:rw-" << false << ""
            << "" << sharedWithColleague << sharedWithColleague << Group::Team
            << "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---"
            << "";
        QTest::newRow("0640, narrowed to a group of the user's own")
            << Group::UsersOwn << 0640 << "" << true << ""
            << "" << usersAlone << usersAlone << Group::UsersOwn
            << "user::rw-,group::r--,other::---"
            << "";
        QTest::newRow("0640, denying a member of its group through an ACL")
            << Group::Team << 0640 << "u:M:---" << true << ""
            << "" << memberDenied << memberDenied << Group::Team
            << "user::rw-,user:M:---,group::r--,mask::r--,other::---"
            << "";
        QTest::newRow("0640 without an ACL, in a folder whose default ACL names another user")
            << Group::Team << 0640 << "" << true << "u:O:rw-"
            << "" << teamReads << teamReads << Group::Team << "user::rw-,group::r--,other::---"
            << "";
        QTest::newRow("0660, of a group the user is no member of")
            << Group::ColleaguesOwn << 0660 << "" << true << ""
            << ""
            << "user rw, colleague rw, member -, other -" << usersAlone << Group::Team
            << "user::rw-,group::---,other::---"
            << "group";
        QTest::newRow("0640 with an ACL, of a group the user is no member of")
            << Group::ColleaguesOwn << 0640 << "u:M:r--" << true << ""
            << "" << teamReads << "user rw, colleague -, member r, other -" << Group::Team
            << "user::rw-,user:M:r--,group::---,mask::r--,other::---"
            << "group";
        QTest::newRow("shared through an ACL, where the file system keeps none")
            << Group::Team << 0640 << "u:C:rw-" << true << ""
            << "acl" << sharedWithColleague << teamReads << Group::Team
            << "user::rw-,group::r--,other::---"
            << "acl";
        QTest::newRow("denying a member through an ACL, where the file system keeps none")
            << Group::Team << 0640 << "u:M:---" << true << ""
            << "acl" << memberDenied << usersAlone << Group::Team
            << "user::rw-,group::---,other::---"
            << "acl";
        QTest::newRow("0640, where its mode cannot be set")
            << Group::Team << 0640 << "" << true << ""
            << "mode" << teamReads << usersAlone << Group::Team << "user::rw-,group::---,other::---"
            << "mode";
        QTest::newRow("a new file, in a folder whose default ACL names the colleague")
            << Group::Team << 0 << "" << true << "u:C:rw-"
            << ""
            << "(none)"
            << "user rw, colleague rw, member rw, other r" << Group::Team
            << "user::rw-,user:C:rw-,group::rwx,mask::rw-,other::r--"
            << "";
    }

    void aReplacedFileLetsNoOneMore()
    {
        QFETCH(Group, group);
        QFETCH(int, mode);
        QFETCH(QString, acl);
        QFETCH(bool, setgid);
        QFETCH(QString, folderDefault);
        QFETCH(QString, refused);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(Group, groupAfter);
        QFETCH(QString, aclAfter);
        QFETCH(QString, note);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        QTemporaryDir root;
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        const QString folder = root.filePath("shared");
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, kTeam), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), setgid ? 02775 : 0775), 0);
        const QString data = folder + "/run.drv";
        const QString pdf = folder + "/rep.pdf";
        const QString csv = folder + "/rep.csv";
        const QStringList files{data, pdf, csv};
        for (const QString &file : files) {
            if (mode == 0)
                break;
            const QByteArray name = QFile::encodeName(file);
            QVERIFY(writeFile(file, "old"));
            QCOMPARE(::chown(name.constData(), kUser, gidOf(group)), 0);
            QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
            const QString unset =
                acl.isEmpty() ? setAcl({"-b"}, file) : setAcl({"-m", entriesFor(acl)}, file);
            if (!unset.isEmpty())
                QSKIP(qPrintable(unset));
            QCOMPARE(accessTo(file), before);
        }
        if (!folderDefault.isEmpty()) {
            const QString unset = setAcl({"-d", "-m", entriesFor(folderDefault)}, folder);
            if (!unset.isEmpty())
                QSKIP(qPrintable(unset));
        }

        const std::optional<QByteArray> said = asMember(kUser, [&] {
            g_refused = refused == "acl" ? FileCalls::Acl : FileCalls::Mode;
            if (!refused.isEmpty())
                FileCalls::setHook(refuseCall);
            QString saveNote;
            QString reportNote;
            const bool saved = WholeFile::write(data, "new", &saveNote);
            WholeFile::Streamed report({pdf, csv});
            const bool reported = report.begin(&reportNote) && report.write("new report") &&
                                  report.finish({"new export"}, &reportNote);
            return (saved ? "saved" : "not saved") + QByteArray(": ") + saveNote.toUtf8() + '\n' +
                   (reported ? "reported" : "not reported") + ": " + reportNote.toUtf8();
        });
        QVERIFY(said);
        const QList<QByteArray> outcomes = said->split('\n');
        QCOMPARE(outcomes.size(), 2);
        QVERIFY2(outcomes.at(0).startsWith("saved: "), said->constData());
        QVERIFY2(outcomes.at(1).startsWith("reported: "), said->constData());
        QCOMPARE(contentOf(data), QByteArray("new"));
        QCOMPARE(contentOf(pdf), QByteArray("new report"));
        QCOMPARE(contentOf(csv), QByteArray("new export"));
        const auto notesFor = [&](const QString &file) {
            return note.isEmpty() ? QString() : noteFor(note, file, gidOf(group));
        };
        QCOMPARE(QString::fromUtf8(outcomes.at(0).mid(7)), notesFor(data));
        QCOMPARE(QString::fromUtf8(outcomes.at(1).mid(10)),
                 note.isEmpty() ? QString() : notesFor(pdf) + ' ' + notesFor(csv));
        for (const QString &file : files) {
            checkFile(file, after, aclAfter, kUser, gidOf(groupAfter));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // As the fault was found: root (a user who starts the application with
    // sudo to reach the serial port) saving over the user's own 0600 file
    // left it root's 0600, the user locked out of his own data, without a
    // note; a user saving over a colleague's file that an ACL let him write
    // made it his, the colleague losing read and write, the note speaking
    // only of the group. Root gives the new file to the old one's owner; a
    // user, who may not, keeps the old owner's access through the ACL,
    // giving himself no more than the old file did, or says plainly whose
    // the file is now and what its old owner may still do with it. Through
    // Core's save and report.
    void aFileOfAnotherOwnerKeepsItsOwnersAccess_data()
    {
        // Who saves: root (0), or the user.
        QTest::addColumn<uint>("writer");
        QTest::addColumn<uint>("owner");
        QTest::addColumn<Group>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("acl");
        // "acl" where the file system keeps no ACLs.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<uint>("ownerAfter");
        QTest::addColumn<Group>("groupAfter");
        QTest::addColumn<QString>("aclAfter");
        // As noteFor names them, in the order they are told.
        QTest::addColumn<QStringList>("notes");
        const QString usersAlone = "user rw, colleague -, member -, other -";
        const QString colleaguesAlone = "user -, colleague rw, member -, other -";
        const QString sharedWithColleague = "user rw, colleague rw, member r, other -";
        const QString sharedByTwo = "user rw, colleague rw, member -, other -";
        const QString team = "user rw, colleague rw, member rw, other -";
        QTest::newRow("root over the user's own file, 0600")
            << 0u << uint(kUser) << Group::UsersOwn << 0600 << ""
            << "" << usersAlone << usersAlone << uint(kUser) << Group::UsersOwn
            << "user::rw-,group::---,other::---" << QStringList();
        QTest::newRow("root over the user's file, shared through an ACL with a colleague")
            << 0u << uint(kUser) << Group::Team << 0640 << "u:C:rw-"
            << "" << sharedWithColleague << sharedWithColleague << uint(kUser) << Group::Team
            << "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---" << QStringList();
        QTest::newRow("the user over a colleague's file that an ACL lets him write")
            << uint(kUser) << uint(kColleague) << Group::ColleaguesOwn << 0600 << "u:U:rw-"
            << "" << sharedByTwo << sharedByTwo << uint(kUser) << Group::Team
            << "user::rw-,user:C:rw-,group::---,mask::rw-,other::---"
            << QStringList{"group", "owner still"};
        QTest::newRow("the same, where the file system keeps no ACLs")
            << uint(kUser) << uint(kColleague) << Group::ColleaguesOwn << 0600 << "u:U:rw-"
            << "acl" << sharedByTwo << usersAlone << uint(kUser) << Group::Team
            << "user::rw-,group::---,other::---" << QStringList{"group", "acl", "owner gone"};
        QTest::newRow("the user over a colleague's file of the team's group")
            << uint(kUser) << uint(kColleague) << Group::Team << 0660 << ""
            << "" << team << team << uint(kUser) << Group::Team
            << "user::rw-,user:C:rw-,group::rw-,mask::rw-,other::---" << QStringList{"owner still"};
        QTest::newRow("the same, where the file system keeps no ACLs")
            << uint(kUser) << uint(kColleague) << Group::Team << 0660 << ""
            << "acl" << team << team << uint(kUser) << Group::Team
            << "user::rw-,group::rw-,other::---" << QStringList{"acl", "owner untold"};
        QTest::newRow("root over a colleague's file the user may not open")
            << 0u << uint(kColleague) << Group::ColleaguesOwn << 0600 << ""
            << "" << colleaguesAlone << colleaguesAlone << uint(kColleague) << Group::ColleaguesOwn
            << "user::rw-,group::---,other::---" << QStringList();
    }

    void aFileOfAnotherOwnerKeepsItsOwnersAccess()
    {
        QFETCH(uint, writer);
        QFETCH(uint, owner);
        QFETCH(Group, group);
        QFETCH(int, mode);
        QFETCH(QString, acl);
        QFETCH(QString, refused);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(uint, ownerAfter);
        QFETCH(Group, groupAfter);
        QFETCH(QString, aclAfter);
        QFETCH(QStringList, notes);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        TeamFiles files;
        QVERIFY(files.isMade());
        const QString unmade = files.makeOldFiles(owner, gidOf(group), mode, acl, before);
        if (!unmade.isEmpty())
            QSKIP(qPrintable(unmade));

        QString saved;
        QString reported;
        {
            g_refused = FileCalls::Acl;
            if (!refused.isEmpty())
                FileCalls::setHook(refuseCall);
            const auto unhooked = qScopeGuard([] { FileCalls::setHook(nullptr); });
            const std::unique_ptr<ActingAs> acting = actAs(writer);
            QVERIFY(!acting || acting->acts());
            saved = toldOfWrite(rig.core(),
                                [&] { return rig.core().saveExperimentToFile(files.data()); });
            reported = toldOfWrite(
                rig.core(), [&] { return rig.core().generateReport(reportOptions(files.pdf())); });
        }
        files.show(saved, reported);
        const auto notesOf = [&](const QString &file) {
            QStringList said;
            for (const QString &kind : notes)
                said.append(noteFor(kind, file, gidOf(group), owner, writer));
            return said.join(' ');
        };
        const QString told = "\"%1\" was written. %2";
        QCOMPARE(saved,
                 notes.isEmpty() ? QString() : told.arg(files.data(), notesOf(files.data())));
        QCOMPARE(reported, notes.isEmpty() ? QString()
                                           : told.arg(files.pdf(), notesOf(files.pdf()) + ' ' +
                                                                       notesOf(files.csv())));
        QVERIFY(contentOf(files.data()).size() > 100);
        QVERIFY(contentOf(files.pdf()).startsWith("%PDF"));
        QVERIFY(contentOf(files.csv()) != "old");
        for (const QString &file : files.all()) {
            checkFile(file, after, aclAfter, ownerAfter, gidOf(groupAfter));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // As the fault was found: what a replaced file lets users do was read
    // when its name was looked up, before a report's pages were painted: a
    // user who narrowed his PDF while the report ran (the colleague's entry
    // of its ACL taken away, the file made his alone) found it as wide as
    // before once it ended. A new file takes the old one's owner, group and
    // ACL as they stand when it takes its name: a change made while the
    // pages are painted, and one made just before the copy takes the name,
    // are kept. Through the model's printer as Core drives it, and Core's
    // save.
    void accessChangedWhileWrittenIsKept_data()
    {
        QTest::addColumn<uint>("writer");
        // "data", "pdf" or "csv".
        QTest::addColumn<QString>("file");
        // "painted": as the report's first page is painted; "named": just
        // before the copy takes the file's name.
        QTest::addColumn<QString>("when");
        // "narrowed": the colleague's entry taken away and the file made the
        // user's alone; "own group": given the user's own group.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Group>("groupAfter");
        QTest::addColumn<QString>("aclAfter");
        const QString usersAlone = "user rw, colleague -, member -, other -";
        const QString alone = "user::rw-,group::---,other::---";
        QTest::newRow("the user narrows his PDF while its pages are painted")
            << uint(kUser) << "pdf"
            << "painted"
            << "narrowed" << usersAlone << Group::Team << alone;
        QTest::newRow("the user narrows his PDF just before it takes its name")
            << uint(kUser) << "pdf"
            << "named"
            << "narrowed" << usersAlone << Group::Team << alone;
        QTest::newRow("the user narrows his data file just before it takes its name")
            << uint(kUser) << "data"
            << "named"
            << "narrowed" << usersAlone << Group::Team << alone;
        QTest::newRow("root's report: the user gives the CSV his own group while it is painted")
            << 0u << "csv"
            << "painted"
            << "own group"
            << "user rw, colleague rw, member -, other -" << Group::UsersOwn
            << "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---";
    }

    void accessChangedWhileWrittenIsKept()
    {
        QFETCH(uint, writer);
        QFETCH(QString, file);
        QFETCH(QString, when);
        QFETCH(QString, change);
        QFETCH(QString, after);
        QFETCH(Group, groupAfter);
        QFETCH(QString, aclAfter);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        TeamFiles files;
        QVERIFY(files.isMade());
        const QString shared = "user rw, colleague rw, member r, other -";
        const QString sharedAcl = "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---";
        const QString unmade = files.makeOldFiles(kUser, kTeam, 0640, "u:C:rw-", shared);
        if (!unmade.isEmpty())
            QSKIP(qPrintable(unmade));
        const QString changed = file == "data"  ? files.data()
                                : file == "pdf" ? files.pdf()
                                                : files.csv();
        const QByteArray changedName = QFile::encodeName(changed);
        int changes = 0;
        bool changedAll = true;
        const std::function<void()> changeIt = [&] {
            ++changes;
            changedAll = asTheUser([&] {
                if (change == "own group")
                    return ::chown(changedName.constData(), uid_t(-1), kUser) == 0;
                return ::removexattr(changedName.constData(), "system.posix_acl_access") == 0 &&
                       ::chmod(changedName.constData(), 0600) == 0;
            });
        };

        QString saved;
        QString reported;
        {
            g_renamed = QFile::encodeName(QFileInfo(changed).fileName());
            g_onRename = when == "named" ? changeIt : nullptr;
            FileCalls::setHook(changeAtRename);
            const auto unhooked = qScopeGuard([] {
                FileCalls::setHook(nullptr);
                g_onRename = nullptr;
            });
            const std::unique_ptr<ActingAs> acting = actAs(writer);
            QVERIFY(!acting || acting->acts());
            saved = toldOfWrite(rig.core(),
                                [&] { return rig.core().saveExperimentToFile(files.data()); });
            reported =
                reportThroughPrinter(rig, files.pdf(), when == "painted" ? changeIt : nullptr);
        }
        files.show(saved, reported);
        QCOMPARE(changes, 1);
        QVERIFY(changedAll);
        QCOMPARE(saved, QString());
        QCOMPARE(reported, QString());
        QVERIFY(contentOf(files.data()).size() > 100);
        QVERIFY(contentOf(files.pdf()).startsWith("%PDF"));
        QVERIFY(contentOf(files.csv()) != "old");
        for (const QString &written : files.all()) {
            const bool isChanged = written == changed;
            checkFile(written, isChanged ? after : shared, isChanged ? aclAfter : sharedAcl, kUser,
                      isChanged ? gidOf(groupAfter) : kTeam);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // As the fault was found: the user's PDF, shared with a colleague through
    // its ACL and with the team through its group, was made his alone and
    // moved into a private folder while its report was painted; the new PDF
    // took the access the old one had when the report began, and the
    // colleague and the team could read it. A copy whose file has left its
    // name by the time it takes it (moved away, removed, a link put in its
    // place) gets what a file made there then would get, from the folder's
    // default ACL or the umask, as though the name had been free from the
    // start; the file moved away stays as the user left it. On a file system
    // that keeps ACLs and on one that keeps none, as the user himself.
    void aFileGoneWhileWrittenLeavesItsNameANewFilesAccess_data()
    {
        QTest::addColumn<PrivateMounts::Kind>("fileSystem");
        // "data", "pdf" or "csv".
        QTest::addColumn<QString>("file");
        // "moved": made the user's alone and moved into his private folder;
        // "moved as it is": moved there, its access as it was; "linked":
        // moved there, a link to it put in its place; "removed".
        QTest::addColumn<QString>("change");
        // "written": while the report is painted, or the save writes;
        // "named": once the copies were given their old files' access,
        // just before they take their names.
        QTest::addColumn<QString>("when");
        // The folder's default ACL, on a file system that keeps one.
        QTest::addColumn<QString>("folderDefault");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("aclAfter");
        const QString usersAlone = "user rw, colleague -, member -, other -";
        const QString alone = "user::rw-,group::---,other::---";
        for (const PrivateMounts::Kind fileSystem : kFileSystems) {
            const char *on = PrivateMounts::nameOf(fileSystem);
            const bool acls = fileSystem == PrivateMounts::WithAcls;
            QTest::addRow("the user makes his PDF his alone and moves it away while its report is "
                          "painted, %s",
                          on)
                << fileSystem << "pdf"
                << "moved"
                << "written"
                << "" << usersAlone << alone;
            QTest::addRow("the user moves his CSV away and links to it in its place while its "
                          "report is painted, %s",
                          on)
                << fileSystem << "csv"
                << "linked"
                << "written"
                << "" << usersAlone << alone;
            QTest::addRow("the user moves his PDF away as it is just before it takes its name, %s",
                          on)
                << fileSystem << "pdf"
                << "moved as it is"
                << "named"
                << "" << usersAlone << alone;
            QTest::addRow("the user removes his data file while it is saved, in a folder whose "
                          "default ACL lets the member read, %s",
                          on)
                << fileSystem << "data"
                << "removed"
                << "written"
                << "u::rw,g::-,o::-,u:M:r"
                << (acls ? "user rw, colleague -, member r, other -" : usersAlone)
                << (acls ? "user::rw-,user:M:r--,group::---,mask::r--,other::---" : alone);
        }
    }

    void aFileGoneWhileWrittenLeavesItsNameANewFilesAccess()
    {
        QFETCH(PrivateMounts::Kind, fileSystem);
        QFETCH(QString, file);
        QFETCH(QString, change);
        QFETCH(QString, when);
        QFETCH(QString, folderDefault);
        QFETCH(QString, after);
        QFETCH(QString, aclAfter);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        if (PrivateMounts::folder(fileSystem).isEmpty())
            QSKIP(qPrintable(PrivateMounts::whyNot(fileSystem)));
        const bool acls = fileSystem == PrivateMounts::WithAcls;
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        TeamFiles files(PrivateMounts::folder(fileSystem));
        QVERIFY(files.isMade());
        const QString shared = acls ? "user rw, colleague rw, member r, other -"
                                    : "user rw, colleague r, member r, other -";
        const QString sharedAcl = acls ? "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---"
                                       : "user::rw-,group::r--,other::---";
        const QString unmade =
            files.makeOldFiles(kUser, kTeam, 0640, acls ? "u:C:rw-" : "", shared);
        QVERIFY2(unmade.isEmpty(), qPrintable(unmade));
        if (acls && !folderDefault.isEmpty())
            QCOMPARE(setAcl({"-d", "-m", entriesFor(folderDefault)}, files.folder()), QString());
        const QString privateFolder = files.privateFolder();
        QVERIFY(!privateFolder.isEmpty());
        const QString gone = file == "data"  ? files.data()
                             : file == "pdf" ? files.pdf()
                                             : files.csv();
        const QString movedTo = privateFolder + '/' + QFileInfo(gone).fileName();
        bool changed = false;
        // As the user, who writes.
        const std::function<void()> changeIt = [&] {
            const QByteArray name = QFile::encodeName(gone);
            const QByteArray moved = QFile::encodeName(movedTo);
            if (change == "removed") {
                changed = ::unlink(name.constData()) == 0;
                return;
            }
            changed = (change == "moved as it is" ||
                       ((::removexattr(name.constData(), "system.posix_acl_access") == 0 ||
                         errno == ENODATA || errno == EOPNOTSUPP) &&
                        ::chmod(name.constData(), 0600) == 0)) &&
                      ::rename(name.constData(), moved.constData()) == 0 &&
                      (change != "linked" || ::symlink(moved.constData(), name.constData()) == 0);
        };

        QString saved;
        QString reported;
        {
            const bool named = when == "named";
            g_onWrite = file == "data" && !named ? changeIt : nullptr;
            FileCalls::setHook(changeAtFirstWrite);
            const mode_t umask = ::umask(077);
            const auto restored = qScopeGuard([umask] {
                FileCalls::setHook(nullptr);
                g_onWrite = nullptr;
                g_onCommitting = nullptr;
                ::umask(umask);
            });
            const std::unique_ptr<ActingAs> acting = actAs(kUser);
            QVERIFY(acting->acts());
            g_onCommitting = file == "data" && named ? changeIt : nullptr;
            saved = toldOfWrite(rig.core(),
                                [&] { return rig.core().saveExperimentToFile(files.data()); });
            g_onCommitting = file != "data" && named ? changeIt : nullptr;
            const bool painted = file != "data" && !named;
            reported = reportThroughPrinter(rig, files.pdf(),
                                            painted ? changeIt : std::function<void()>());
        }
        files.show(saved, reported);
        QVERIFY(changed);
        QCOMPARE(saved, QString());
        QCOMPARE(reported, QString());
        QVERIFY(contentOf(files.data()).size() > 100);
        QVERIFY(contentOf(files.pdf()).startsWith("%PDF"));
        QVERIFY(contentOf(files.csv()) != "old");
        QVERIFY(!QFileInfo(gone).isSymLink());
        for (const QString &written : files.all()) {
            const bool isGone = written == gone;
            checkFile(written, isGone ? after : shared, isGone ? aclAfter : sharedAcl, kUser,
                      kTeam);
            if (QTest::currentTestFailed())
                return;
        }
        if (change != "removed") {
            QCOMPARE(contentOf(movedTo), QByteArray("old"));
            QCOMPARE(aclOf(movedTo), change == "moved as it is"
                                         ? sharedAcl
                                         : QString("user::rw-,group::---,other::---"));
        }
        QCOMPARE(files.leftOver(), QString());
    }

    // As the fault was found: the user moved his PDF, shared with a
    // colleague and the team, into his private folder once the report had
    // kept it under a second name, and the report's CSV could not take its
    // place: undoing the report put that second name back at the PDF's
    // name, the file the user had moved away there again for all who may
    // enter the team's folder (and one he removed, or another file he put
    // in its place, lost). The old file undone to is what stands in the
    // name just before the copy takes it: nothing where the user moved or
    // removed it, the file he put there otherwise, and no second name of
    // the file gone is left. As the user, through Core's report, and with
    // the writer killed as it undoes, its work ended by the user's next save.
    void anUndoneReportNeverBringsBackAFileMovedAway_data()
    {
        QTest::addColumn<PrivateMounts::Kind>("fileSystem");
        // "moved": made the user's alone and moved into his private folder;
        // "removed"; "replaced": another file of the user's, his alone, moved
        // to its name.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("killed");
        for (const PrivateMounts::Kind fileSystem : kFileSystems) {
            const char *on = PrivateMounts::nameOf(fileSystem);
            QTest::addRow("the user moves his PDF away once it has a second name, the CSV "
                          "failing, %s",
                          on)
                << fileSystem << "moved" << false;
            QTest::addRow("the user removes his PDF once it has a second name, the CSV failing, %s",
                          on)
                << fileSystem << "removed" << false;
            QTest::addRow("the user puts another file in his PDF's place once it has a second "
                          "name, the CSV failing, %s",
                          on)
                << fileSystem << "replaced" << false;
            QTest::addRow("the user moves his PDF away once it has a second name, the CSV "
                          "failing, the writer killed as it puts the PDF back, %s",
                          on)
                << fileSystem << "moved" << true;
            QTest::addRow("the user puts another file in his PDF's place once it has a second "
                          "name, the CSV failing, the writer killed as it puts the PDF back, %s",
                          on)
                << fileSystem << "replaced" << true;
        }
    }

    void anUndoneReportNeverBringsBackAFileMovedAway()
    {
        QFETCH(PrivateMounts::Kind, fileSystem);
        QFETCH(QString, change);
        QFETCH(bool, killed);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        if (PrivateMounts::folder(fileSystem).isEmpty())
            QSKIP(qPrintable(PrivateMounts::whyNot(fileSystem)));
        const bool acls = fileSystem == PrivateMounts::WithAcls;
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        TeamFiles files(PrivateMounts::folder(fileSystem));
        QVERIFY(files.isMade());
        const QString shared = acls ? "user rw, colleague rw, member r, other -"
                                    : "user rw, colleague r, member r, other -";
        const QString sharedAcl = acls ? "user::rw-,user:C:rw-,group::r--,mask::rw-,other::---"
                                       : "user::rw-,group::r--,other::---";
        const QString unmade =
            files.makeOldFiles(kUser, kTeam, 0640, acls ? "u:C:rw-" : "", shared);
        QVERIFY2(unmade.isEmpty(), qPrintable(unmade));
        const QString privateFolder = files.privateFolder();
        QVERIFY(!privateFolder.isEmpty());
        const QString movedTo = privateFolder + "/rep.pdf";
        const QString another = files.folder() + "/another.pdf";
        const QString usersAlone = "user rw, colleague -, member -, other -";
        const QString aloneAcl = "user::rw-,group::---,other::---";
        if (change == "replaced") {
            QCOMPARE(makeOld(another, kUser, kTeam, 0600, ""), QString());
            QVERIFY(writeFile(another, "another"));
        }
        bool changed = false;
        // As the user, who writes.
        const std::function<void()> changeIt = [&] {
            const QByteArray name = QFile::encodeName(files.pdf());
            if (change == "removed")
                changed = ::unlink(name.constData()) == 0;
            else if (change == "replaced")
                changed = ::rename(QFile::encodeName(another).constData(), name.constData()) == 0;
            else
                changed = (::removexattr(name.constData(), "system.posix_acl_access") == 0 ||
                           errno == ENODATA || errno == EOPNOTSUPP) &&
                          ::chmod(name.constData(), 0600) == 0 &&
                          ::rename(name.constData(), QFile::encodeName(movedTo).constData()) == 0;
        };

        QString told;
        {
            g_csvRenameFailed = false;
            g_onCommitting = changeIt;
            FileCalls::setHook(changeThenFailCsv);
            const mode_t umask = ::umask(077);
            const auto restored = qScopeGuard([umask] {
                FileCalls::setHook(nullptr);
                g_onCommitting = nullptr;
                g_killedWhileUndoing.clear();
                ::umask(umask);
            });
            if (killed) {
                g_killedWhileUndoing = "rep.pdf";
                QVERIFY(killedWriting(kUser, changeThenFailCsv, [&] {
                    return WholeFile::writeTogether(
                        {{files.pdf(), "new report"}, {files.csv(), "new export"}});
                }));
                // What the writer's process changed is seen in the files.
                changed =
                    change == "moved" ? QFileInfo::exists(movedTo) : !QFileInfo::exists(another);
                FileCalls::setHook(nullptr);
            }
            const std::unique_ptr<ActingAs> acting = actAs(kUser);
            QVERIFY(acting->acts());
            if (killed)
                told = toldOfWrite(rig.core(),
                                   [&] { return rig.core().saveExperimentToFile(files.next()); });
            else
                told = toldOfWrite(rig.core(), [&] {
                    return rig.core().generateReport(reportOptions(files.pdf()));
                });
        }
        files.show(QString(), told);
        QVERIFY(changed);
        if (killed)
            QCOMPARE(told, QString());
        else
            QCOMPARE(told, QString("not written: \"%1\" could not be written. %2")
                               .arg(files.csv(), qt_error_string(EIO)));
        QCOMPARE(contentOf(files.csv()), QByteArray("old"));
        checkFile(files.csv(), shared, sharedAcl, kUser, kTeam);
        if (change == "replaced") {
            QCOMPARE(contentOf(files.pdf()), QByteArray("another"));
            checkFile(files.pdf(), usersAlone, aloneAcl, kUser, kTeam);
        } else {
            QVERIFY(!QFileInfo::exists(files.pdf()));
        }
        if (change == "moved") {
            QCOMPARE(contentOf(movedTo), QByteArray("old"));
            struct stat moved = {};
            QCOMPARE(::stat(QFile::encodeName(movedTo).constData(), &moved), 0);
            // No second name of it anywhere.
            QCOMPARE(moved.st_nlink, nlink_t(1));
            QCOMPARE(aclOf(movedTo), aloneAcl);
        }
        QCOMPARE(files.leftOver(), QString());
    }

    // As the fault was found: a colleague who may write the user's PDF and
    // CSV through their group wrote a report over them in a folder of mode
    // 1777 (as /tmp): the system refused the copy the PDF's name, as the
    // sticky bit lets only a file's owner and the folder's rename another
    // file over it, but the second names kept to put the old files back
    // stayed, hidden, as the colleague could not remove them either; each
    // try left two more, and the PDF's content stayed readable under them
    // once the user removed it. Where the sticky bit will refuse the copy its
    // name, the write is refused at once, before a page is painted or a
    // byte written, with the system's reason, and leaves nothing behind.
    void aWriteTheStickyBitRefusesLeavesNothing_data()
    {
        QTest::addColumn<PrivateMounts::Kind>("fileSystem");
        QTest::addColumn<bool>("report");
        // The files that are the colleague's own, which he may replace.
        QTest::addColumn<QStringList>("colleagues");
        // Whether the user's PDF takes the name of the colleague's once the
        // report's files were looked up (as the folder's owner may put it
        // there).
        QTest::addColumn<bool>("takenMeanwhile");
        for (const PrivateMounts::Kind fileSystem : kFileSystems) {
            const char *on = PrivateMounts::nameOf(fileSystem);
            QTest::addRow("the colleague's report over the user's PDF and CSV that their group may "
                          "write, in a folder of mode 1777, %s",
                          on)
                << fileSystem << true << QStringList() << false;
            QTest::addRow("the colleague's report over his own PDF and the user's CSV, in a folder "
                          "of mode 1777, %s",
                          on)
                << fileSystem << true << QStringList{"pdf"} << false;
            QTest::addRow("the colleague's report over his own PDF and CSV, the user's PDF taking "
                          "the place of his while the report is written, in a folder of mode "
                          "1777, %s",
                          on)
                << fileSystem << true << QStringList{"pdf", "csv"} << true;
            QTest::addRow("the colleague's save over the user's data file that their group may "
                          "write, in a folder of mode 1777, %s",
                          on)
                << fileSystem << false << QStringList() << false;
        }
    }

    void aWriteTheStickyBitRefusesLeavesNothing()
    {
        QFETCH(PrivateMounts::Kind, fileSystem);
        QFETCH(bool, report);
        QFETCH(QStringList, colleagues);
        QFETCH(bool, takenMeanwhile);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        if (PrivateMounts::folder(fileSystem).isEmpty())
            QSKIP(qPrintable(PrivateMounts::whyNot(fileSystem)));
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        TeamFiles files(PrivateMounts::folder(fileSystem), 01777, 0);
        QVERIFY(files.isMade());
        const QString team = "user rw, colleague rw, member rw, other -";
        const QString unmade = files.makeOldFiles(kUser, kTeam, 0660, "", team);
        QVERIFY2(unmade.isEmpty(), qPrintable(unmade));
        const auto isColleagues = [&](const QString &file) {
            return colleagues.contains(file == files.pdf() ? "pdf" : "csv");
        };
        for (const QString &own : {files.pdf(), files.csv()}) {
            if (isColleagues(own))
                QCOMPARE(::chown(QFile::encodeName(own).constData(), kColleague, kTeam), 0);
        }
        const QString usersPdf = files.folder() + "/users.pdf";
        if (takenMeanwhile)
            QCOMPARE(makeOld(usersPdf, kUser, kTeam, 0660, ""), QString());
        bool taken = false;

        QString told;
        {
            g_writes = 0;
            if (takenMeanwhile)
                g_onWrite = [&] {
                    taken = asRoot([&] {
                        return ::rename(QFile::encodeName(usersPdf).constData(),
                                        QFile::encodeName(files.pdf()).constData()) == 0;
                    });
                };
            FileCalls::setHook(changeAtFirstWrite);
            const auto unhooked = qScopeGuard([] {
                FileCalls::setHook(nullptr);
                g_onWrite = nullptr;
            });
            const std::unique_ptr<ActingAs> acting = actAs(kColleague);
            QVERIFY(acting->acts());
            told = toldOfWrite(rig.core(), [&] {
                return report ? rig.core().generateReport(reportOptions(files.pdf()))
                              : rig.core().saveExperimentToFile(files.data());
            });
        }
        files.show(report ? QString() : told, report ? told : QString());
        const QString refused = !report                                        ? files.data()
                                : isColleagues(files.pdf()) && !takenMeanwhile ? files.csv()
                                                                               : files.pdf();
        QCOMPARE(told, QString("not written: \"%1\" could not be written. %2")
                           .arg(refused, qt_error_string(EPERM)));
        QCOMPARE(files.leftOver(), QString());
        QCOMPARE(taken, takenMeanwhile);
        // Refused before a byte is written, where the files are as they
        // were looked up.
        QCOMPARE(g_writes == 0, !takenMeanwhile);
        for (const QString &old : files.all()) {
            QCOMPARE(contentOf(old), QByteArray("old"));
            const bool isTaken = takenMeanwhile && old == files.pdf();
            const uid_t owner =
                isColleagues(old) && !isTaken && old != files.data() ? kColleague : kUser;
            checkFile(old, team, "user::rw-,group::rw-,other::---", owner, kTeam);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // As the fault was found: a colleague's save over the user's data file,
    // killed just before its rename, was finished by the colleague's next
    // save in that folder (of another file): the file became the
    // colleague's, the user keeping an entry of his own, and no note said
    // so, where the save itself would have said whose the file is now and
    // what its old owner may still do with it. The save that finishes
    // another one tells what that one would have told, through Core's note;
    // the same for a report killed between its PDF's rename and its CSV's,
    // and for a report that finishes the save as it begins and is stopped.
    void aWriteFinishedAfterAKillTellsWhatItWouldHave_data()
    {
        QTest::addColumn<PrivateMounts::Kind>("fileSystem");
        QTest::addColumn<bool>("report");
        // The next write: "save", or "stopped report".
        QTest::addColumn<QString>("next");
        // As noteFor names them, in the order they are told.
        QTest::addColumn<QStringList>("notes");
        for (const PrivateMounts::Kind fileSystem : kFileSystems) {
            const char *on = PrivateMounts::nameOf(fileSystem);
            const QStringList notes = fileSystem == PrivateMounts::WithAcls
                                          ? QStringList{"owner still"}
                                          : QStringList{"acl", "owner untold"};
            QTest::addRow("the colleague's save over the user's data file, killed at its rename, "
                          "finished by his next save, %s",
                          on)
                << fileSystem << false << "save" << notes;
            QTest::addRow("the colleague's report over the user's PDF and CSV, killed between "
                          "their renames, finished by his next save, %s",
                          on)
                << fileSystem << true << "save" << notes;
            QTest::addRow("the colleague's save over the user's data file, killed at its rename, "
                          "finished by his next report, which he stops, %s",
                          on)
                << fileSystem << false << "stopped report" << notes;
        }
    }

    void aWriteFinishedAfterAKillTellsWhatItWouldHave()
    {
        QFETCH(PrivateMounts::Kind, fileSystem);
        QFETCH(bool, report);
        QFETCH(QString, next);
        QFETCH(QStringList, notes);
        if (!asMember(kUser, [] { return QByteArray(); }))
            QSKIP("This process may not act as another user (setresuid needs root).");
        if (PrivateMounts::folder(fileSystem).isEmpty())
            QSKIP(qPrintable(PrivateMounts::whyNot(fileSystem)));
        const bool acls = fileSystem == PrivateMounts::WithAcls;
        CoreRig rig("QUILLON");
        QVERIFY2(rig.isReady(), rig.failure());
        TeamFiles files(PrivateMounts::folder(fileSystem));
        QVERIFY(files.isMade());
        const QString unmade =
            files.makeOldFiles(kUser, kTeam, acls ? 0640 : 0660, acls ? "u:C:rw-" : "",
                               acls ? "user rw, colleague rw, member r, other -"
                                    : "user rw, colleague rw, member rw, other -");
        QVERIFY2(unmade.isEmpty(), qPrintable(unmade));
        QVERIFY(killedAtRename(kColleague, report ? "rep.csv" : "run.qln", [&] {
            return report ? WholeFile::writeTogether(
                                {{files.pdf(), "new report"}, {files.csv(), "new export"}})
                          : WholeFile::write(files.data(), "new data");
        }));

        QString told;
        {
            const std::unique_ptr<ActingAs> acting = actAs(kColleague);
            QVERIFY(acting->acts());
            if (next == "save") {
                told = toldOfWrite(rig.core(),
                                   [&] { return rig.core().saveExperimentToFile(files.next()); });
            } else {
                // Stopped once its files were looked up, the dead writer's
                // save ended, and its record made.
                QSignalSpy noted(&rig.core(), &Core::writeNote);
                QSignalSpy failed(&rig.core(), &Core::writeError);
                QSignalSpy ended(&rig.core(), &Core::reportFinished);
                Core &core = rig.core();
                g_onWrite = [&core] { core.stopReport(); };
                FileCalls::setHook(changeAtFirstWrite);
                const auto unhooked = qScopeGuard([] {
                    FileCalls::setHook(nullptr);
                    g_onWrite = nullptr;
                });
                QCOMPARE(core.startReport(reportOptions(files.pdf())), 0);
                WAIT_COMPARE(ended.count(), 1);
                QCOMPARE(ended.first().first().toInt(), int(Core::ReportStopped));
                QCOMPARE(failed.count(), 0);
                told = noted.isEmpty() ? QString() : noted.first().first().toString();
            }
        }
        files.show(next == "save" ? told : QString(), next == "save" ? QString() : told);
        const auto notesOf = [&](const QString &file) {
            QStringList said;
            for (const QString &kind : notes)
                said.append(noteFor(kind, file, kTeam, kUser, kColleague));
            return said.join(' ');
        };
        const QString finished =
            report ? notesOf(files.pdf()) + ' ' + notesOf(files.csv()) : notesOf(files.data());
        const QString written =
            next == "save" ? QString("\"%1\" was written. ").arg(files.next()) : QString();
        QCOMPARE(told, written + "A save cut short earlier was finished now: " + finished);
        if (report) {
            QCOMPARE(contentOf(files.pdf()), QByteArray("new report"));
            QCOMPARE(contentOf(files.csv()), QByteArray("new export"));
        } else {
            QCOMPARE(contentOf(files.data()), QByteArray("new data"));
        }
        QCOMPARE(files.leftOver(), QString());
    }
};

int main(int argc, char *argv[])
{
    // Before any thread starts, which would not see the file systems.
    PrivateMounts::enter();
    QTEST_MAIN_IMPL(TestReplacedAccess)
}

#include "tst_replacedaccess.moc"
