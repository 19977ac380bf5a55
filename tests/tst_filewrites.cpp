#include "CalledPath.h"
#include "Core.h"
#include "CoreRig.h"
#include "FileCalls.h"
#include "FileSizeLimit.h"
#include "ModelRegistry.h"
#include "OtherUser.h"
#include "ReportTestPrinter.h"
#include "ReportViewer.h"
#include "VfCsvFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What this process synced, in order: the paths of the synced descriptors.
QStringList &syncedPaths()
{
    static QStringList paths;
    return paths;
}

} // namespace

// Every fsync of the process passes here on its way to the system's, so that
// a test can see what was put on the disk and in which order.
extern "C" int fsync(int fd)
{
    char path[PATH_MAX];
    const ssize_t length = readlink(
        QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), path, sizeof(path) - 1);
    if (length > 0)
        syncedPaths().append(QFile::decodeName(QByteArray(path, int(length))));
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return system(fd);
}

namespace {

// Far less than any report, CSV export or data file of two runs.
constexpr rlim_t kRoomLeft = 16;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeOld(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The folders that the calls of a write named only, without opening them,
// as the system names them.
QSet<QByteArray> &foldersHeldUnopened()
{
    static QSet<QByteArray> folders;
    return folders;
}

int noteFoldersHeldUnopened(FileCalls::Call, int folder, const char *)
{
    const int flags = folder >= 0 ? ::fcntl(folder, F_GETFL) : 0;
    if (flags > 0 && (flags & O_PATH) != 0)
        foldersHeldUnopened().insert(calledPath(folder, nullptr));
    return 0;
}

// Writes `name` and says whether it was written, and the folders on the way
// that were held unopened.
QByteArray writtenHoldingFolders(const QString &name)
{
    foldersHeldUnopened().clear();
    FileCalls::setHook(noteFoldersHeldUnopened);
    QString error;
    const bool written = WholeFile::write(name, "new", &error);
    FileCalls::setHook(nullptr);
    QList<QByteArray> held = foldersHeldUnopened().values();
    std::sort(held.begin(), held.end());
    return (written ? QByteArray("written") : error.toUtf8()) +
           "; held unopened: " + held.join(", ");
}

// A report whose export beside the PDF is far larger than the PDF, so that a
// disk can have room for the PDF but not for the export.
class ReportWithLargeExport : public ReportTestPrinter
{
public:
    static constexpr int kExportBytes = 4 << 20;

    QString exportFileName() const { return VfCsvFile::besidePdf(reportFileName()); }
    QStringList outputFileNames() const override { return {reportFileName(), exportFileName()}; }
    int print() override
    {
        const int printed = ReportTestPrinter::print();
        writeBesidePdf(exportFileName(), QByteArray(kExportBytes, ';'));
        return printed;
    }
};

// A report of a few pages, each holding a picture that no compression makes
// smaller: megabytes of PDF in an instant.
class ReportOfLargePages : public ReportTestPrinter
{
public:
    static constexpr int kPages = 8;
    static constexpr int kSide = 512;
    // The PDF, some 2 MB, is written a megabyte at a time.
    static constexpr qint64 kPartSize = 1 << 20;

    int print() override
    {
        if (beginPainting() != 0)
            return -1;
        QImage noise(kSide, kSide, QImage::Format_RGB32);
        quint32 seed = 1;
        for (int page = 0; page < kPages; ++page) {
            for (int y = 0; y < kSide; ++y) {
                auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
                for (int x = 0; x < kSide; ++x)
                    line[x] = seed = seed * 1664525u + 1013904223u;
            }
            if (page > 0)
                newPage();
            m_painter->drawImage(0, 0, noise);
        }
        return 0;
    }
};

// The size of the largest regular file this process holds open in `folder`,
// named or not (a copy made unnamed has no name until it is whole).
qint64 largestFileHeldIn(const QString &folder)
{
    const QString path = QFileInfo(folder).canonicalFilePath() + '/';
    qint64 largest = -1;
    const QDir descriptors("/proc/self/fd");
    for (const QString &fd :
         descriptors.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        struct stat held;
        if (target.startsWith(path) &&
            ::stat(QFile::encodeName(descriptors.filePath(fd)).constData(), &held) == 0 &&
            S_ISREG(held.st_mode))
            largest = qMax(largest, qint64(held.st_size));
    }
    return largest;
}

} // namespace

// Every file the application writes for the user (report, CSV export, data
// file) replaces the old one only when it was written whole. On a disk that
// fills up the old files stay byte for byte, the operation fails, and the
// message gives the system's reason.
class TestFileWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(CoreRig::models().size() >= 9); }

    // The one writer of every file: a write that comes up short (the disk
    // filled up midway) and one that cannot start both keep the old file and
    // give the system's reason, never "Unknown error".
    // A tail made while the content is written (a data file's digest) and
    // content made a part at a time as it is written are held to the same.
    void shortWritesKeepTheOldFile_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("parts");
        QTest::newRow("room for a part") << 2000 << QByteArray() << 1;
        QTest::newRow("no room") << 0 << QByteArray() << 1;
        QTest::newRow("room for a part, with a tail") << 2000 << QByteArray("\ntail") << 1;
        QTest::newRow("room for all but the tail") << 4002 << QByteArray("\ntail") << 1;
        QTest::newRow("made in parts, room for some") << 2000 << QByteArray() << 4;
        QTest::newRow("made in parts, no room for one") << 500 << QByteArray() << 4;
        QTest::newRow("made in parts, room for all but the last") << 3999 << QByteArray() << 4;
    }

    void shortWritesKeepTheOldFile()
    {
        QFETCH(int, room);
        QFETCH(QByteArray, tail);
        QFETCH(int, parts);
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        writeOld(path, "old");
        QByteArray content;
        for (int i = 0; i < 4000; ++i)
            content += char('a' + i % 26);
        // Parts are no longer given once one was refused.
        int refused = 0;
        const auto inParts = [&](const WholeFile::PartWriter &write) {
            const int size = content.size() / parts;
            for (int i = 0; i < parts; ++i) {
                if (!write(content.mid(i * size, i + 1 < parts ? size : -1)))
                    ++refused;
            }
        };
        const auto write = [&](const QString &target, QString *error) {
            if (parts > 1)
                return WholeFile::write(target, inParts, error);
            return tail.isEmpty() ? WholeFile::write(target, content, error)
                                  : WholeFile::write(
                                        target, content, [&] { return tail; }, error);
        };
        QString error;
        bool written;
        {
            const FileSizeLimit full(room);
            written = write(path, &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, FileSizeLimit::reason());
        QCOMPARE(contentOf(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"file"});
        // Every part from the one that did not fit on is refused.
        if (parts > 1)
            QCOMPARE(refused, parts - room / (content.size() / parts));

        refused = 0;
        QVERIFY(write(path, &error));
        QCOMPARE(contentOf(path), content + tail);
        QCOMPARE(refused, 0);
        error.clear();
        QVERIFY(!write(dir.filePath("missing/file"), &error));
        QVERIFY(!error.isEmpty());
    }

    // Each folder on the way to a file is opened as a folder is read, which
    // mounts a file system mounted on demand there (an automount point), and
    // not only held by its name (O_PATH), which would hold the empty folder
    // the mount hides. (A test cannot make an automount point without the
    // system's automounter: the folders' descriptors show how they were
    // opened.) A folder that the user may search but not read is held by
    // its name, once the open tried first mounted what it had to, and the
    // write goes on through it.
    void foldersOnTheWayAreOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heldUnopened");
        QTest::newRow("folders") << "a/b/file" << QString();
        QTest::newRow("through a link to a folder") << "link/file" << QString();
        QTest::newRow("up a folder and down") << "a/../a/b/file" << QString();
        QTest::newRow("from the current folder") << "./a/b/file" << QString();
        QTest::newRow("through a folder that may be searched, not read") << "gate/inside/file"
                                                                         << "gate";
    }

    void foldersOnTheWayAreOpened()
    {
        QFETCH(QString, name);
        QFETCH(QString, heldUnopened);
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        QVERIFY(QDir(root).mkpath("a/b") && QDir(root).mkpath("gate/inside"));
        QVERIFY(QFile::link("a/b", root + "/link"));
        // The link's folder is writable by no other user (its link would
        // not be followed), but may be searched by one.
        QCOMPARE(::chmod(QFile::encodeName(root).constData(), 0755), 0);
        for (const char *folder : {"/a", "/a/b", "/gate/inside"})
            QCOMPARE(::chmod(QFile::encodeName(root + folder).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(root + "/gate").constData(), 0711), 0);
        const QString expected =
            "written; held unopened: " + (heldUnopened.isEmpty() ? "" : root + '/' + heldUnopened);
        const QString path = name.startsWith("./") ? name : root + '/' + name;

        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root));
        if (heldUnopened.isEmpty()) {
            const QByteArray said = writtenHoldingFolders(path);
            QVERIFY(QDir::setCurrent(current));
            QCOMPARE(QString::fromUtf8(said), expected);
            QCOMPARE(contentOf(root + "/a/b/file"), QByteArray("new"));
            return;
        }
        // The folder that may not be read is another user's: root reads
        // every folder.
        constexpr uid_t kOtherUser = 65534;
        const std::optional<QByteArray> said =
            saidAsUser(kOtherUser, [&path] { return writtenHoldingFolders(path); });
        QVERIFY(QDir::setCurrent(current));
        if (!said)
            QSKIP("This process may not act as another user (setresuid needs root).");
        QCOMPARE(QString::fromUtf8(*said), expected);
        QCOMPARE(contentOf(root + "/gate/inside/file"), QByteArray("new"));
    }

    // A name that is a symbolic link of the user's stands for the file it
    // leads to, through links on the way too: that file is replaced and the
    // links stay. A loop of links is refused with
    // the system's reason, and the links stay as they were.
    void symbolicLinks_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("reason");
        QTest::newRow("to a file") << QStringList{"name", "file"} << "file" << QString();
        QTest::newRow("through a link")
            << QStringList{"name", "link", "link", "file"} << "file" << QString();
        QTest::newRow("to a missing file") << QStringList{"name", "new"} << "new" << QString();
        QTest::newRow("through a linked folder")
            << QStringList{"name", "linked/file", "linked", "."} << "file" << QString();
        QTest::newRow("loop") << QStringList{"name", "other", "other", "name"} << QString()
                              << qt_error_string(ELOOP);
        QTest::newRow("to itself")
            << QStringList{"name", "name"} << QString() << qt_error_string(ELOOP);
    }

    void symbolicLinks()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, replaced);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        writeOld(dir.filePath("file"), "old");
        for (int i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFile::link(links.at(i + 1), dir.filePath(links.at(i))));
        QString error;
        QCOMPARE(WholeFile::write(dir.filePath("name"), "new", &error), reason.isEmpty());
        QCOMPARE(error, reason);
        for (int i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFileInfo(dir.filePath(links.at(i))).isSymLink());
        if (!replaced.isEmpty())
            QCOMPARE(contentOf(dir.filePath(replaced)), QByteArray("new"));
        if (replaced != "file")
            QCOMPARE(contentOf(dir.filePath("file")), QByteArray("old"));
    }

    // Only what this program provably made is ever removed: files of the
    // user's named like copies of an older version or of this one, and
    // records it cannot read, stay; a dead writer's copy goes with its record
    // at the next write in the folder, a living writer's stays.
    void onlyOwnCopiesOfDeadWritersAreRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.drv");
        writeOld(path, "old");
        const QStringList others{"data.drv.valtrix-copy-a1B2c3", ".valtrix-a1B2c3D4e5F6.0",
                                 ".valtrix-a1B2c3D4e5F6.0.old", ".valtrix-a1B2c3D4e5F6.job",
                                 ".valtrix-short.job"};
        for (const QString &other : others)
            writeOld(dir.filePath(other), "someone else's");
        const auto files = [&] {
            return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        };
        QStringList expected = others + QStringList{"data.drv"};
        expected.sort();

        // A writer that stops for good just before it takes its turn to put
        // its copy in the file's place (the second turn of its write, after
        // the one in which it tidied the folder): alive, then killed.
        const pid_t writer = ::fork();
        if (writer == 0) {
            FileCalls::setHook([](FileCalls::Call call, int, const char *file) {
                static int turns = 0;
                if (call == FileCalls::Open && file && QByteArray(file) == ".valtrix-turn.lock" &&
                    ++turns == 2)
                    ::raise(SIGSTOP);
                return 0;
            });
            ::_exit(WholeFile::write(path, "the stopped writer's") ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(writer, &status, WUNTRACED), writer);
        QVERIFY(WIFSTOPPED(status));
        QCOMPARE(files().size(), expected.size() + 2);

        QVERIFY(WholeFile::write(path, "new"));
        QCOMPARE(contentOf(path), QByteArray("new"));
        QCOMPARE(files().size(), expected.size() + 2);
        for (const QString &other : others)
            QCOMPARE(contentOf(dir.filePath(other)), QByteArray("someone else's"));

        ::kill(writer, SIGKILL);
        QCOMPARE(::waitpid(writer, &status, 0), writer);
        QVERIFY(WholeFile::write(path, "newer"));
        QCOMPARE(contentOf(path), QByteArray("newer"));
        QCOMPARE(files(), expected);
    }

    // A second writer of the same file tidies the folder at every moment of
    // the first one's write: before the first one's record has its name,
    // while its copy is made, just before its rename. Neither takes the
    // other's copy, on folders with and without unnamed files and locks.
    void writersMeetAtAnyMoment_data()
    {
        QTest::addColumn<bool>("unnamedFiles");
        QTest::addColumn<bool>("locks");
        QTest::newRow("unnamed files and locks") << true << true;
        QTest::newRow("unnamed files, no locks") << true << false;
        QTest::newRow("named copies, locks") << false << true;
        QTest::newRow("named copies, no locks") << false << false;
    }

    void writersMeetAtAnyMoment()
    {
        QFETCH(bool, unnamedFiles);
        QFETCH(bool, locks);
        static QString s_path;
        static int s_meetAt;
        static int s_calls;
        static bool s_unnamedFiles;
        static bool s_locks;
        static bool s_secondWritten;
        static bool s_firstInPlace;
        s_unnamedFiles = unnamedFiles;
        s_locks = locks;
        const FileCalls::Hook hook = [](FileCalls::Call call, int folder, const char *file) {
            struct stat own;
            if (call == FileCalls::Open && !s_unnamedFiles && file &&
                ::fstatat(folder, file, &own, 0) == 0 && S_ISDIR(own.st_mode))
                return EOPNOTSUPP;
            if (call == FileCalls::Lock && !s_locks)
                return ENOLCK;
            // The second writer runs inside a call of the first, on its
            // thread: it cannot wait for the first one's turn to end.
            if (call == FileCalls::Wait)
                return ENOLCK;
            if (++s_calls == s_meetAt)
                s_secondWritten = WholeFile::write(s_path, "second");
            else if (s_calls < s_meetAt && call == FileCalls::Rename && file &&
                     QByteArray(file) == "data.drv")
                s_firstInPlace = true;
            return 0;
        };
        for (s_meetAt = 1;; ++s_meetAt) {
            QTemporaryDir dir;
            s_path = dir.filePath("data.drv");
            writeOld(s_path, "old");
            s_calls = 0;
            s_secondWritten = false;
            s_firstInPlace = false;
            FileCalls::setHook(hook);
            const bool firstWritten = WholeFile::write(s_path, "first");
            FileCalls::setHook(nullptr);
            if (s_calls < s_meetAt)
                break;
            const QString moment = QString("at call %1").arg(s_meetAt);
            QVERIFY2(firstWritten && s_secondWritten, qPrintable(moment));
            // The later of the two renames wins.
            QCOMPARE(contentOf(s_path), QByteArray(s_firstInPlace ? "second" : "first"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{"data.drv"});
        }
    }

    // Whatever name the file system takes for the file can be saved, with
    // its report beside it: the copies' names do not grow with the file's.
    void longNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("255 bytes") << QString(251, 'n') + ".drv";
        QTest::newRow("80 CJK characters") << QString(80, QChar(0x6587)) + ".drv";
        QTest::newRow("83 CJK characters") << QString(83, QChar(0x6587)) + ".pdf";
    }

    void longNames()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(QFile::encodeName(name).size() <= 255);
        writeOld(path, "old");
        QString error;
        QVERIFY2(WholeFile::write(path, "new", &error), qPrintable(error));
        QCOMPARE(contentOf(path), QByteArray("new"));
        const QString beside = dir.filePath(QString(name).replace(name.size() - 3, 3, "csv"));
        QVERIFY2(WholeFile::writeTogether({{path, "newer"}, {beside, "beside"}}, &error),
                 qPrintable(error));
        QCOMPARE(contentOf(path), QByteArray("newer"));
        QCOMPARE(contentOf(beside), QByteArray("beside"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Only regular files are replaced: a folder, a pipe or a device, under
    // the name or where a link leads, is refused before anything is written,
    // with the system's reason, and stays what it was.
    void onlyRegularFilesAreReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << qt_error_string(EISDIR);
        QTest::newRow("pipe") << "pipe" << qt_error_string(ENOTSUP);
        QTest::newRow("link to a pipe") << "link to pipe" << qt_error_string(ENOTSUP);
        QTest::newRow("link to a device") << "link to device" << qt_error_string(ENOTSUP);
    }

    void onlyRegularFilesAreReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString name = dir.filePath("name");
        const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
        if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("name"));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0666), 0);
        else if (kind == "link to pipe")
            QVERIFY(::mkfifo(pipe.constData(), 0666) == 0 && QFile::link("pipe", name));
        else
            QVERIFY(QFile::link("/dev/null", name));
        const QStringList before =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString error;
        QVERIFY(!WholeFile::write(name, "new", &error));
        QCOMPARE(error, reason);
        QVERIFY(!WholeFile::writeTogether({{dir.filePath("other"), "new"}, {name, "new"}}, &error));
        QCOMPARE(error, reason);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
        struct stat own;
        QCOMPARE(::stat(QFile::encodeName(name).constData(), &own), 0);
        QVERIFY(!S_ISREG(own.st_mode));
    }

    // A folder that cannot be synced once the file took its place: the
    // file is written, and the user is told that its name may not outlive
    // a power cut, not that it failed.
    void unsyncedFolderIsNoFailure()
    {
        CoreRig rig("DRAVO 2");
        QVERIFY(rig.isReady());
        QTemporaryDir dir;
        const QString path = dir.filePath("run.drv");
        writeOld(path, "old");
        QSignalSpy failed(&rig.core(), &Core::writeError);
        QSignalSpy noted(&rig.core(), &Core::writeNote);
        FileCalls::setHook([](FileCalls::Call call, int, const char *) {
            // The sync after the rename: the record's own is only an aid.
            static int folderSyncs = 0;
            return call == FileCalls::SyncFolder && ++folderSyncs % 2 == 0 ? EIO : 0;
        });
        const int saved = rig.core().saveExperimentToFile(path);
        FileCalls::setHook(nullptr);
        QCOMPARE(saved, 0);
        QVERIFY(contentOf(path) != "old");
        QCOMPARE(failed.count(), 0);
        QCOMPARE(noted.count(), 1);
        const QString note = noted.first().first().toString();
        QVERIFY2(
            note.startsWith(QString("\"%1\" was written.").arg(QDir::toNativeSeparators(path))),
            qPrintable(note));
        QVERIFY2(note.contains(qt_error_string(EIO)), qPrintable(note));
    }

    // A write that put its files in place but failed all the same (its
    // folder moved meanwhile, or another program's file put in the place of
    // the PDF once it took it) told that failure alone: what the files in
    // place could not keep of their old files' access was dropped. It is
    // told with the failure.
    void aFailureOnceInPlaceTellsWhatTheFilesCouldNotKeep_data()
    {
        QTest::addColumn<bool>("report");
        // "folder moved": the folder renamed just before the last copy takes
        // its name; "pdf replaced": another file put in the PDF's place
        // then.
        QTest::addColumn<QString>("change");
        QTest::newRow("a save whose folder is moved") << false << "folder moved";
        QTest::newRow("a report whose folder is moved") << true << "folder moved";
        QTest::newRow("a report whose PDF another program replaces once in place")
            << true << "pdf replaced";
    }

    void aFailureOnceInPlaceTellsWhatTheFilesCouldNotKeep()
    {
        QFETCH(bool, report);
        QFETCH(QString, change);
        QTemporaryDir dir;
        static QString s_folder;
        static QString s_change;
        static QByteArray s_last;
        s_folder = dir.filePath("folder");
        s_change = change;
        s_last = report ? "rep.csv" : "x.txt";
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QStringList files = report ? QStringList{s_folder + "/rep.pdf", s_folder + "/rep.csv"}
                                         : QStringList{s_folder + "/x.txt"};
        for (const QString &file : files) {
            writeOld(file, "old");
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        }
        // The copies' modes cannot be set: each tells it once in place.
        FileCalls::setHook([](FileCalls::Call call, int, const char *name) {
            if (call == FileCalls::Rename && s_last == name) {
                const QByteArray folder = QFile::encodeName(s_folder);
                if (s_change == "folder moved")
                    ::rename(folder.constData(), (folder + ".away").constData());
                else if (QFile::copy(s_folder + "/rep.pdf", s_folder + "/other"))
                    ::rename((folder + "/other").constData(), (folder + "/rep.pdf").constData());
            }
            return call == FileCalls::Mode ? EPERM : 0;
        });
        QString error;
        const bool written =
            report ? WholeFile::writeTogether(
                         {{files.at(0), "new report"}, {files.at(1), "new export"}}, &error)
                   : WholeFile::write(files.at(0), "new", &error);
        FileCalls::setHook(nullptr);
        QVERIFY(!written);
        QStringList notes;
        for (const QString &file : files) {
            if (change == "pdf replaced" && file.endsWith(".pdf"))
                continue;
            notes.append(QString("\"%1\" could not be given the permissions of the file it "
                                 "replaced (Operation not permitted): only its owner may read or "
                                 "write it.")
                             .arg(file));
        }
        const QString failure =
            change == "folder moved"
                ? QString("The folder \"%1\" was moved or replaced while it was written into: "
                          "what was written is in the folder that had that name when the write "
                          "began, not where the name leads now.")
                      .arg(s_folder)
                : QString("Another program replaced it meanwhile, after \"%1\" of this write "
                          "took its place: the files in place may not all be of one write.")
                      .arg(files.at(1));
        QCOMPARE(error, failure + ' ' + notes.join(' '));
    }

    // A folder on a file system mounted read-only is said to be read-only,
    // not to lack permission.
    void readOnlyFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("mounted");
        QVERIFY(QDir(dir.path()).mkdir("mounted"));
        const pid_t child = ::fork();
        if (child == 0) {
            // Mounting needs a namespace of its own, which some systems do
            // not give to users.
            const uid_t uid = ::getuid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                ::_exit(77);
            QFile setgroups("/proc/self/setgroups");
            if (setgroups.open(QIODevice::WriteOnly))
                setgroups.write("deny");
            setgroups.close();
            QFile map("/proc/self/uid_map");
            if (!map.open(QIODevice::WriteOnly) ||
                map.write("0 " + QByteArray::number(uid) + " 1") < 0)
                ::_exit(77);
            map.close();
            if (::mount("none", QFile::encodeName(folder).constData(), "tmpfs", MS_RDONLY,
                        nullptr) != 0)
                ::_exit(77);
            const QString path = folder + "/run.drv";
            const bool told =
                Core::writeProblem(path, "Read-only file system") ==
                QString("The folder \"%1\" is read-only.").arg(QDir::toNativeSeparators(folder));
            ::_exit(told && !WholeFile::write(path, "new") ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77)
            QSKIP("This system gives no mount namespace to a user.");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // The file's bytes reach the disk before it takes the old one's place,
    // and the folder after, so that a power cut keeps the new name.
    void theFolderIsSyncedAfterTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        writeOld(path, "old");
        syncedPaths().clear();
        QVERIFY(WholeFile::write(path, "new"));
        QVERIFY(!syncedPaths().isEmpty());
        QCOMPARE(syncedPaths().last(), QFileInfo(dir.path()).canonicalFilePath());
        QVERIFY(syncedPaths().size() >= 2);
        QVERIFY(syncedPaths().first().startsWith(QFileInfo(dir.path()).canonicalFilePath() + '/'));
    }

    // A report's PDF and its export are replaced together or not at all: a
    // disk with room for the PDF but not for the export keeps both old files
    // byte for byte, and says which file failed and why.
    void reportFilesAreReplacedTogether_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("failed");
        QTest::newRow("no room") << qint64(kRoomLeft) << false << "old.pdf";
        QTest::newRow("room for the PDF only")
            << qint64(ReportWithLargeExport::kExportBytes / 2) << false << "old.csv";
        QTest::newRow("room for both") << qint64(RLIM_INFINITY) << true << "";
    }

    void reportFilesAreReplacedTogether()
    {
        QFETCH(qint64, room);
        QFETCH(bool, written);
        QFETCH(QString, failed);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("old.pdf");
        const QString csv = dir.filePath("old.csv");
        writeOld(pdf, "%PDF-1.4 an old report\n");
        writeOld(csv, "\"old\";\r\n");
        ReportWithLargeExport printer;
        printer.setReportOptions(
            QString::fromUtf8(QJsonDocument(QJsonObject{{"fileName", pdf}}).toJson()));
        QCOMPARE(printer.print(), 0);
        int result;
        {
            const FileSizeLimit full(static_cast<rlim_t>(room));
            result = printer.endPainting();
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.csv", "old.pdf"}));
        if (written) {
            QCOMPARE(result, 0);
            QVERIFY(contentOf(pdf).startsWith("%PDF"));
            QCOMPARE(contentOf(csv).size(), ReportWithLargeExport::kExportBytes);
            return;
        }
        QCOMPARE(result, -1);
        QCOMPARE(printer.failedFileName(), dir.filePath(failed));
        QCOMPARE(printer.failedReason(), FileSizeLimit::reason());
        QCOMPARE(contentOf(pdf), QByteArray("%PDF-1.4 an old report\n"));
        QCOMPARE(contentOf(csv), QByteArray("\"old\";\r\n"));
    }

    // A report's pages go to their file as they are painted: the PDF is never
    // held whole, however many pages it has.
    void reportPagesReachTheirFileAsPainted()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        ReportOfLargePages printer;
        printer.setReportOptions(
            QString::fromUtf8(QJsonDocument(QJsonObject{{"fileName", pdf}}).toJson()));
        QCOMPARE(printer.print(), 0);
        // Painted, but not yet ended: the PDF's copy holds its pages.
        QVERIFY2(largestFileHeldIn(dir.path()) >= ReportOfLargePages::kPartSize,
                 "the pages painted were not written");
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(printer.endPainting(), 0);
        const QByteArray written = contentOf(pdf);
        QVERIFY(written.startsWith("%PDF"));
        QVERIFY(written.trimmed().endsWith("%%EOF"));
    }

    // A report that does not end written leaves the old file as it was and
    // none of its copies: stopped, let go unfinished, or out of room with
    // its pages half written (which says so as a disk that filled up does).
    void unfinishedReportLeavesOldFile_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("stopped") << "stopped";
        QTest::newRow("let go") << "let go";
        QTest::newRow("out of room midway") << "out of room midway";
    }

    void unfinishedReportLeavesOldFile()
    {
        QFETCH(QString, end);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("old.pdf");
        writeOld(pdf, "%PDF-1.4 an old report\n");
        auto printer = std::make_unique<ReportOfLargePages>();
        printer->setReportOptions(
            QString::fromUtf8(QJsonDocument(QJsonObject{{"fileName", pdf}}).toJson()));
        if (end == "out of room midway") {
            const FileSizeLimit full(ReportOfLargePages::kPartSize / 2);
            QCOMPARE(printer->print(), 0);
            QCOMPARE(printer->endPainting(), -1);
            QCOMPARE(printer->failedFileName(), pdf);
            QCOMPARE(printer->failedReason(), FileSizeLimit::reason());
        } else {
            QCOMPARE(printer->print(), 0);
            if (end == "stopped") {
                printer->requestStop();
                QCOMPARE(printer->endPainting(), -1);
                QVERIFY(printer->stopped());
            }
            printer.reset();
        }
        QCOMPARE(contentOf(pdf), QByteArray("%PDF-1.4 an old report\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
    }

    // The page asks before a save replaces a data file, naming the file the
    // save writes: the model's extension is added unless the name ends with
    // it, in the same case.
    void existingDataFilesAreTheOnesTheSaveWrites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("saved");
        QTest::newRow("typed without extension") << "run"
                                                 << "run.drv"
                                                 << "run.drv";
        QTest::newRow("typed with extension") << "run.drv"
                                              << "run.drv"
                                              << "run.drv";
        QTest::newRow("as a file URL") << "file://DIR/run"
                                       << "run.drv"
                                       << "run.drv";
        QTest::newRow("upper-case extension") << "run.DRV"
                                              << ""
                                              << "run.DRV";
        QTest::newRow("mixed-case extension") << "run.Drv"
                                              << ""
                                              << "run.Drv";
        QTest::newRow("no such file") << "new"
                                      << ""
                                      << "new.drv";
    }

    void existingDataFilesAreTheOnesTheSaveWrites()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(QString, saved);
        CoreRig rig("DRAVO 2");
        QVERIFY2(rig.isReady(), rig.failure());
        QTemporaryDir dir;
        const QString old = dir.filePath("run.drv");
        writeOld(old, "an old data file");
        const QString name =
            typed.startsWith("file:") ? typed.replace("DIR", dir.path()) : dir.filePath(typed);
        QCOMPARE(rig.core().existingDataFiles(name, false),
                 existing.isEmpty()
                     ? QStringList()
                     : QStringList{QDir::toNativeSeparators(dir.filePath(existing))});
        QCOMPARE(rig.core().saveExperimentToFile(name), 0);
        QCOMPARE(contentOf(old) != "an old data file", !existing.isEmpty());
        QStringList files{"run.drv", saved};
        files.removeDuplicates();
        files.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
    }

    // One row per model, every one that exports CSV asked for it too.
    void fullDiskKeepsOldFiles_data()
    {
        QTest::addColumn<QString>("model");
        for (const QString &model : CoreRig::models())
            QTest::newRow(qPrintable(model)) << model;
    }

    void fullDiskKeepsOldFiles()
    {
        QFETCH(QString, model);
        CoreRig rig(model.toLatin1());
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("old.pdf");
        const QString data =
            dir.filePath("old" + ModelRegistry::instance().byProductName(model)->extension);
        const QList<QPair<QString, QByteArray>> old{{pdf, "%PDF-1.4 an old report\n"},
                                                    {dir.filePath("old.csv"), "\"old\";\r\n"},
                                                    {data, "an old data file"}};
        for (const auto &file : old)
            writeOld(file.first, file.second);
        const QJsonObject options{{"fileName", QUrl::fromLocalFile(pdf).toString()},
                                  {"ckbTable", true},
                                  {"ckbCsv", true}};

        QSignalSpy why(&rig.core(), &Core::writeError);
        int report;
        int saved;
        {
            const FileSizeLimit full(kRoomLeft);
            report = rig.core().generateReport(QString::fromUtf8(QJsonDocument(options).toJson()));
            saved = rig.core().saveExperimentToFile(data);
        }
        QCOMPARE(report, -1);
        QCOMPARE(saved, -1);
        QVERIFY(viewer.opened.isEmpty());
        const auto problem = [](const QString &path) {
            return QString("\"%1\" could not be written. %2")
                .arg(QDir::toNativeSeparators(path), FileSizeLimit::reason());
        };
        QCOMPARE(why.count(), 2);
        QCOMPARE(why.at(0).first().toString(), problem(pdf));
        QCOMPARE(why.at(1).first().toString(), problem(data));
        for (const auto &file : old)
            QCOMPARE(contentOf(file.first), file.second);
        // No temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), old.size());
    }
};

QTEST_MAIN(TestFileWrites)
#include "tst_filewrites.moc"
