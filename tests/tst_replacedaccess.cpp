#include "FileCalls.h"
#include "OtherUser.h"
#include "SetFacl.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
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
        .replace(QString(":%1:").arg(kColleague), ":C:")
        .replace(QString(":%1:").arg(kMember), ":M:")
        .replace(QString(":%1:").arg(kOther), ":O:");
}

// The ACL entries of a row, with the users' names as numbers.
QString entriesFor(QString acl)
{
    return acl.replace("u:C:", QString("u:%1:").arg(kColleague))
        .replace("u:M:", QString("u:%1:").arg(kMember))
        .replace("u:O:", QString("u:%1:").arg(kOther));
}

QString groupName(gid_t gid)
{
    const struct group *group = ::getgrgid(gid);
    return group ? QString::fromLocal8Bit(group->gr_name) : QString::number(gid);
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

} // namespace

Q_DECLARE_METATYPE(Group)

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
        const QString groupNote =
            "\"%1\" could not keep the group \"%2\" of the file it replaced (Operation not "
            "permitted): it is of the group \"%3\" now, and lets that group and the others do no "
            "more than both could do before.";
        const QString aclNote =
            "\"%1\" could not keep the access ACL of the file it replaced (Operation not "
            "supported): the users and groups that the ACL named have no access of their own "
            "now, and its group and the others may do no more than each of them could do before.";
        const QString modeNote = "\"%1\" could not be given the permissions of the file it "
                                 "replaced (Operation not permitted): only its owner may read or "
                                 "write it.";
        const auto noteFor = [&](const QString &file) {
            if (note == "group")
                return groupNote.arg(file, groupName(gidOf(group)), groupName(kTeam));
            if (note == "acl")
                return aclNote.arg(file);
            if (note == "mode")
                return modeNote.arg(file);
            return QString();
        };
        QCOMPARE(QString::fromUtf8(outcomes.at(0).mid(7)), noteFor(data));
        QCOMPARE(QString::fromUtf8(outcomes.at(1).mid(10)),
                 note.isEmpty() ? QString() : noteFor(pdf) + ' ' + noteFor(csv));
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            QVERIFY2(accessTo(file) == after,
                     qPrintable(name + ": " + accessTo(file) + ", not " + after));
            QVERIFY2(aclOf(file) == aclAfter,
                     qPrintable(name + ": " + aclOf(file) + ", not " + aclAfter));
            struct stat own = {};
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &own), 0);
            QCOMPARE(own.st_uid, kUser);
            QCOMPARE(own.st_gid, gidOf(groupAfter));
        }
    }
};

QTEST_GUILESS_MAIN(TestReplacedAccess)
#include "tst_replacedaccess.moc"
