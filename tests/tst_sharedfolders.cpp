#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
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

QByteArray bootId()
{
    QFile file("/proc/sys/kernel/random/boot_id");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("-");
}

// A record of a writer that is gone (it says that it held a lock, which no
// one holds).
QByteArray recordText(char state, const RecordedFile &file)
{
    const auto number = [](unsigned long long value) {
        return QByteArray::number(value).rightJustified(20, '0');
    };
    return "valtrix replacement record 2\nstate " + QByteArray(1, state) + "\nhost " +
           QHostInfo::localHostName().toUtf8().toHex() + "\nboot " + bootId() +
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

} // namespace

Q_DECLARE_METATYPE(Planted)

// A folder shared with other users holds what they leave there: a save of
// the user's into it acts only on records beyond doubt the user's own and
// about that folder, and never touches any other file.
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
};

QTEST_GUILESS_MAIN(TestSharedFolders)
#include "tst_sharedfolders.moc"
