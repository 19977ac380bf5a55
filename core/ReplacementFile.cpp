#include "ReplacementFile.h"

#include "AccessAcl.h"
#include "FileCalls.h"
#include "FolderWriters.h"
#include "NewFileAccess.h"
#include "ReplacedAccess.h"
#include "SystemUsers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;
// Looks at what stands in a file's place before its copy takes it all the
// same, where it changes at every look.
constexpr int kLooksBeforeRename = 10;

// What the symbolic link held as `link` holds, or an empty text when it
// cannot be read (errno says why): the link looked at, and no other that
// took its name since.
QByteArray linkText(int link)
{
    QByteArray destination(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", destination.data(), size_t(destination.size()));
    if (length < 0)
        return QByteArray();
    destination.resize(int(length));
    return destination;
}

// Whether a link of `owner`'s may be trusted where no other user may have
// put it: it is the user's own, or root's. Another user may point a link of
// his at any file of the user's, and point it elsewhere after the user said
// yes to where it led, wherever it is: he chooses which file a write through
// it replaces. No user can change root's, nor the user's; but one who may
// write into the folder where it is, or into a folder above it, may have
// moved it there from where the user made it (a team's folder), alone or in
// a folder of the user's, and its owner does not tell who placed it.
bool isTrustedOwner(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// The steps of a path, in order.
QList<QByteArray> stepsOf(const QByteArray &path)
{
    QList<QByteArray> steps;
    for (const QByteArray &step : path.split('/')) {
        if (!step.isEmpty() && step != ".")
            steps.append(step);
    }
    return steps;
}

// The path of the folder that `name` names its file in, as written (empty
// for the current folder); null for a name that does not end in a file's
// own name ("", ".", "..").
QByteArray folderPathOf(const QByteArray &name)
{
    const int slash = name.lastIndexOf('/');
    const QByteArray last = name.mid(slash + 1);
    if (last.isEmpty() || last == "." || last == "..")
        return QByteArray();
    const QByteArray folder = name.left(slash + 1);
    return folder.isNull() ? QByteArray("") : folder;
}

} // namespace

ReplacementFile::ReplacementFile(const QString &fileName)
    : m_name(QFile::encodeName(fileName))
{
}

ReplacementFile::~ReplacementFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    if (m_nameFolderFd >= 0)
        ::close(m_nameFolderFd);
    closeOld();
}

bool ReplacementFile::fail(int error)
{
    m_errno = error;
    m_error = qt_error_string(error);
    return false;
}

bool ReplacementFile::resolve(const ReplacementFile *beside)
{
    // A loop of links, a path through a file or a folder that may not be
    // searched: the system's reason. A file that does not exist yet is
    // made.
    struct stat found;
    bool exists = false;
    RefusedLink refused;
    const bool walked = walk(found, exists, refused, beside);
    // A folder is never replaced by a file, nor is a pipe, a socket or a
    // device: refused before anything is written. The system has no reason
    // of its own for the others, as it would replace them.
    if (walked && exists && S_ISDIR(found.st_mode))
        return fail(EISDIR);
    if (walked && exists && !S_ISREG(found.st_mode))
        return fail(ENOTSUP);
    if (!refused.path.isEmpty())
        return refuse(refused);
    if (!walked)
        return false;
    // A read-only file is the user's decision: it is not replaced.
    if (exists && ::faccessat(m_folderFd, m_fileName.constData(), W_OK, 0) != 0)
        return fail(errno);
    // Nor is another user's in a sticky folder that is not the user's
    // either, whatever its permissions say: the system would refuse the copy
    // its name once it is written (a report's pages painted). Told at once,
    // with the system's own reason.
    if (exists && stickyKeepsOut(found))
        return fail(EPERM);
    struct stat folder;
    if (::fstat(m_folderFd, &folder) != 0)
        return fail(errno);
    m_folderDevice = folder.st_dev;
    m_folderInode = folder.st_ino;
    noteOld(exists ? &found : nullptr);
    m_oldIsFile = exists;
    return true;
}

bool ReplacementFile::stickyKeepsOut(const struct stat &file) const
{
    struct stat folder;
    if (::fstat(m_folderFd, &folder) != 0 || !(folder.st_mode & S_ISVTX))
        return false;
    const uid_t user = ::geteuid();
    return folder.st_uid != user && file.st_uid != user &&
           !SystemUsers::mayActOnFileOf(file.st_uid, file.st_gid);
}

bool ReplacementFile::holdFolder(int fd)
{
    if (fd < 0)
        return false;
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = fd;
    return true;
}

bool ReplacementFile::holdFolderBelow(int fd, const QByteArray &path)
{
    if (!holdFolder(fd))
        return false;
    m_walked.push_back({FolderWriters(fd), path});
    return true;
}

bool ReplacementFile::holdFolderAbove(int fd)
{
    if (!holdFolder(fd))
        return false;
    if (m_walked.size() > 1)
        m_walked.pop_back();
    // The folder went up to is the one the walk came down from, unless a
    // folder on the way was moved meanwhile: then where it now lies was
    // never looked at.
    struct stat held;
    if (::fstat(fd, &held) != 0 || !m_walked.back().writers.isFolder(held.st_dev, held.st_ino))
        m_walked.back() = {FolderWriters(fd), m_walked.back().path, true};
    return true;
}

bool ReplacementFile::holdRoot(int fd)
{
    if (!holdFolder(fd))
        return false;
    m_walked.clear();
    m_walked.push_back({FolderWriters(fd), QByteArray()});
    return true;
}

bool ReplacementFile::holdNameFolder(const QByteArray &path)
{
    if (m_nameFolderFd >= 0)
        ::close(m_nameFolderFd);
    m_nameFolderFd = ::fcntl(m_folderFd, F_DUPFD_CLOEXEC, 0);
    m_nameFolder = path;
    m_nameWalked = m_walked;
    return m_nameFolderFd >= 0;
}

bool ReplacementFile::refusesLink(uid_t owner, const WalkedPath &walked, RefusedLink &refused)
{
    if (!isTrustedOwner(owner)) {
        refused.why = RefusedLink::OthersLink;
        return true;
    }
    if (walked.back().writers.othersMayWrite()) {
        refused.why = RefusedLink::OpenFolder;
        return true;
    }
    // Each folder on the way stays where the user found it only where the
    // folder holding it keeps it there; the first that another user may
    // have moved is named.
    for (size_t i = 0; i < walked.size(); ++i) {
        if (walked[i].strayed ||
            (i > 0 && !walked[i - 1].writers.keepsInPlace(walked[i].writers))) {
            refused.why = RefusedLink::MovableFolder;
            refused.folder = walked[i].path.isEmpty() ? QByteArrayLiteral("/") : walked[i].path;
            return true;
        }
    }
    return false;
}

bool ReplacementFile::sharesFolderPathWith(const ReplacementFile &other) const
{
    const QByteArray folder = folderPathOf(m_name);
    return !folder.isNull() && folder == folderPathOf(other.m_name);
}

bool ReplacementFile::walk(struct stat &found, bool &exists, RefusedLink &refused,
                           const ReplacementFile *beside)
{
    // Step by step as the system goes, so that every link on the way is
    // seen, in the name or in a folder of its path: `path`, the held
    // folder's, has none ("" for the root).
    QByteArray path;
    QList<QByteArray> steps = stepsOf(m_name);
    m_fileName.clear();
    if (beside) {
        // Its path was walked for the file beside, and is not again.
        if (beside->m_nameFolderFd < 0 || steps.isEmpty())
            return fail(EBADF);
        path = beside->m_nameFolder;
        steps = {steps.last()};
        if (!holdFolder(::fcntl(beside->m_nameFolderFd, F_DUPFD_CLOEXEC, 0)))
            return fail(errno);
        m_walked = beside->m_nameWalked;
    } else {
        // A name of the current folder is walked from the root too, that
        // the folders above it are looked at as any on the way.
        if (!m_name.startsWith('/')) {
            QByteArray current(PATH_MAX, '\0');
            if (!::getcwd(current.data(), size_t(current.size())))
                return fail(errno);
            steps = stepsOf(current.left(int(qstrlen(current.constData())))) + steps;
        }
        if (!holdRoot(FileCalls::step(AT_FDCWD, "/")))
            return fail(errno);
    }
    // The name's own steps are the last of `steps`, links' steps coming
    // before them: the folder held as its last is taken is where its path
    // leads.
    int ownSteps = steps.size();
    // Where the walk stopped, named for a refused link's message.
    const auto stopAt = [&](const QByteArray &step, int error) {
        m_target = path + '/' + step;
        for (const QByteArray &rest : qAsConst(steps))
            m_target += '/' + rest;
        return fail(error);
    };
    for (int links = 0; !steps.isEmpty();) {
        if (steps.size() == ownSteps && --ownSteps == 0 && !holdNameFolder(path))
            return fail(errno);
        const QByteArray step = steps.takeFirst();
        if (step == "..") {
            if (path.isEmpty())
                continue;
            if (!holdFolderAbove(FileCalls::step(m_folderFd, "..")))
                return stopAt(step, errno);
            path = path.left(path.lastIndexOf('/'));
            continue;
        }
        const int fd = FileCalls::step(m_folderFd, step.constData());
        struct stat own;
        if (fd < 0 || ::fstat(fd, &own) != 0) {
            const int reason = errno;
            if (fd >= 0)
                ::close(fd);
            // The file itself need not be there yet: it is made.
            if (reason == ENOENT && steps.isEmpty()) {
                m_fileName = step;
                break;
            }
            return stopAt(step, reason);
        }
        if (S_ISLNK(own.st_mode)) {
            const QByteArray destination = linkText(fd);
            const int reason = errno;
            ::close(fd);
            if (++links > kMaxLinks)
                return stopAt(step, ELOOP);
            if (destination.isEmpty())
                return stopAt(step, reason);
            // Followed on all the same, to name the file it leads to.
            if (refused.path.isEmpty() && refusesLink(own.st_uid, m_walked, refused))
                refused.path = path + '/' + step;
            steps = stepsOf(destination) + steps;
            if (destination.startsWith('/')) {
                path.clear();
                if (!holdRoot(FileCalls::step(AT_FDCWD, "/")))
                    return stopAt(QByteArray(), errno);
            }
            continue;
        }
        if (steps.isEmpty()) {
            // What the file lets users do is read from the file looked at.
            m_oldAccess = FileAccess::of(fd, own);
            ::close(fd);
            found = own;
            exists = true;
            m_fileName = step;
            break;
        }
        if (!S_ISDIR(own.st_mode)) {
            ::close(fd);
            return stopAt(step, ENOTDIR);
        }
        path += '/' + step;
        holdFolderBelow(fd, path);
    }
    m_folder = path.isEmpty() ? QByteArrayLiteral("/") : path;
    // A name that ends in a folder ("..", a link to one) is that folder.
    if (m_fileName.isEmpty()) {
        m_target = m_folder;
        return fail(EISDIR);
    }
    m_target = path + '/' + m_fileName;
    return true;
}

bool ReplacementFile::refuse(const RefusedLink &link)
{
    m_errno = EACCES;
    const QString path = QDir::toNativeSeparators(QFile::decodeName(link.path));
    const QString target = QDir::toNativeSeparators(QFile::decodeName(m_target));
    switch (link.why) {
    case RefusedLink::OthersLink:
        m_error = QCoreApplication::translate("ReplacementFile",
                                              "\"%1\" is another user's link to \"%2\": it is not "
                                              "followed, as that user may make it lead elsewhere.")
                      .arg(path, target);
        break;
    case RefusedLink::OpenFolder:
        m_error = QCoreApplication::translate(
                      "ReplacementFile",
                      "\"%1\" is a link to \"%2\" in a folder that other users may write into: "
                      "it is not followed, as one of them may make it lead elsewhere.")
                      .arg(path, target);
        break;
    case RefusedLink::MovableFolder:
        m_error = QCoreApplication::translate(
                      "ReplacementFile",
                      "\"%1\" is a link to \"%2\" below \"%3\", a folder that other users may "
                      "move: it is not followed, as one of them may have moved that folder there "
                      "from elsewhere.")
                      .arg(path, target, QDir::toNativeSeparators(QFile::decodeName(link.folder)));
        break;
    }
    return false;
}

void ReplacementFile::noteOld(const struct stat *old)
{
    m_oldDevice = old ? old->st_dev : 0;
    m_oldInode = old ? old->st_ino : 0;
    m_oldOwner = old ? old->st_uid : 0;
    m_oldChange = old ? FileStamp::changeOf(*old) : FileStamp();
}

int ReplacementFile::linkOld(const QByteArray &backup, bool &refused)
{
    refused = false;
    // The file looked at is the one linked, whatever takes the name
    // meanwhile: another user's put there since is never given a name this
    // user could not take away again.
    const int old =
        FileCalls::openAt(m_folderFd, m_fileName.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (old < 0)
        return errno;
    struct stat held;
    int error = 0;
    if (::fstat(old, &held) != 0)
        error = errno;
    else if (!S_ISREG(held.st_mode))
        error = ENOENT;
    else if ((refused = stickyKeepsOut(held)))
        error = EPERM;
    else if (FileCalls::linkHeld(old, m_folderFd, backup.constData()) != 0)
        error = errno;
    ::close(old);
    return error;
}

void ReplacementFile::seeOldAgain(const QByteArray &backup)
{
    struct stat old;
    bool exists = false;
    if (!backup.isEmpty()) {
        exists = holdOld(backup, old) && S_ISREG(old.st_mode);
        // Only a file is kept to be put back: a second name of anything
        // else (a link that took the file's place meanwhile) goes at once.
        if (!exists)
            FileCalls::unlinkAt(m_folderFd, backup.constData());
    }
    if (!exists)
        exists = holdOld(m_fileName, old);
    noteOld(exists ? &old : nullptr);
}

bool ReplacementFile::holdOld(const QByteArray &name, struct stat &old)
{
    closeOld();
    m_oldIsFile = false;
    m_oldFd = FileCalls::openAt(m_folderFd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (m_oldFd >= 0 && ::fstat(m_oldFd, &old) == 0) {
        // Only a file's access is kept: that of anything else that took its
        // place (a link) is not the file's.
        m_oldIsFile = S_ISREG(old.st_mode);
        if (m_oldIsFile)
            m_oldAccess = FileAccess::of(m_oldFd, old);
        else
            closeOld();
        return true;
    }
    const int reason = errno;
    closeOld();
    if (reason == ENOENT || ::fstatat(m_folderFd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // Who else a file that cannot be held lets in cannot be told.
    m_oldIsFile = S_ISREG(old.st_mode);
    if (m_oldIsFile)
        m_oldAccess = {old.st_uid, old.st_gid, old.st_mode & 07777, QByteArray(), false, reason};
    return true;
}

void ReplacementFile::closeOld()
{
    if (m_oldFd >= 0)
        ::close(m_oldFd);
    m_oldFd = -1;
}

bool ReplacementFile::lookAtPlacedCopy(bool &replaced)
{
    struct stat now;
    if (FileCalls::look(m_folderFd, m_fileName.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return fail(errno);
        replaced = true;
        return true;
    }
    replaced = now.st_dev != m_folderDevice || now.st_ino != m_copyInode;
    return true;
}

bool ReplacementFile::folderIsStillNamed() const
{
    // The one look by the folder's path once it was found, and only a look:
    // where it leads now is compared with the folder written into. A path
    // that leads nowhere, through a file, round in links or where this user
    // may not go leads elsewhere; a look that fails for any other reason
    // (the disk's) tells nothing of where it leads.
    struct stat held;
    struct stat named;
    if (::fstat(m_folderFd, &held) != 0)
        return true;
    if (FileCalls::look(AT_FDCWD, m_folder.constData(), &named, 0) != 0)
        return errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != EACCES;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool ReplacementFile::open(const QByteArray &copyName)
{
    m_copy = copyName;
    m_errno = 0;
    m_accessNote.clear();
    m_replaces = m_oldInode != 0;
    const mode_t mode = m_replaces ? S_IRUSR | S_IWUSR : 0666;
    if (!openUnnamedCopy(mode)) {
        if (m_errno != 0)
            return false;
        m_fd = FileCalls::openAt(m_folderFd, m_copy.constData(),
                                 O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode);
        if (m_fd < 0)
            return fail(errno);
        m_copyNamed = true;
    }
    struct stat copy;
    if (::fstat(m_fd, &copy) != 0)
        return fail(errno);
    m_copyInode = copy.st_ino;
    m_madeOwner = copy.st_uid;
    m_madeGroup = copy.st_gid;
    return true;
}

void ReplacementFile::keepOldAccess()
{
    if (m_fd < 0)
        return;
    // A copy made for a new file is given the access of one that took its
    // name meanwhile, which it replaces.
    if (m_oldIsFile) {
        giveOldAccess(m_oldAccess);
        return;
    }
    // The file it was made to replace has left its name (moved away,
    // removed, a link put in its place): what that file let users do as it
    // was read before is no longer the user's choice for this name, and
    // the copy, made its owner's alone, is given what a file made there now
    // gets, as though the name had been free from the start, its owner and
    // group those it was made with. (One made for a new file has it already,
    // unless it was given another's since.)
    if (m_replaces || m_accessGiven)
        giveOldAccess(NewFileAccess::in(m_folderFd, m_madeOwner, m_madeGroup));
}

bool ReplacementFile::oldStandsStill() const
{
    struct stat now;
    const bool fileStands =
        FileCalls::look(m_folderFd, m_fileName.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(now.st_mode);
    if (!fileStands)
        return !m_oldIsFile;
    // The file held keeps its inode from going to another; one that could
    // not be held is told by the identity it had.
    struct stat held;
    if (m_oldFd >= 0)
        return ::fstat(m_oldFd, &held) == 0 && held.st_dev == now.st_dev &&
               held.st_ino == now.st_ino;
    return m_oldIsFile && m_oldDevice == now.st_dev && m_oldInode == now.st_ino;
}

bool ReplacementFile::dropBackup(const QByteArray &backup)
{
    struct stat held;
    struct stat named;
    if (m_oldFd < 0 || ::fstat(m_oldFd, &held) != 0 ||
        ::fstatat(m_folderFd, backup.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return true;
    return FileCalls::unlinkAt(m_folderFd, backup.constData()) == 0 || errno == ENOENT ||
           fail(errno);
}

void ReplacementFile::shutCopy()
{
    if (m_accessGiven)
        FileCalls::changeMode(m_fd, 0);
}

void ReplacementFile::keepAccessOfWhatStandsNow()
{
    // The file whose access the copy was given may have left its name since
    // (while the record's state went to the disk, or the files before it
    // took their places), or another may have taken it: looked at once more
    // just before the copy takes it, and again after each change, so that
    // the rename follows the look that found what the copy has the access
    // of. A name that changes at every look is taken after a few.
    if (!m_accessGiven)
        return;
    for (int look = 0; look < kLooksBeforeRename && !oldStandsStill(); ++look) {
        shutCopy();
        seeOldAgain();
        keepOldAccess();
    }
}

void ReplacementFile::giveOldAccess(const FileAccess &old)
{
    m_accessNote.clear();
    struct stat copy;
    if (::fstat(m_fd, &copy) != 0)
        return;
    ReplacedAccess access(old.mode, old.acl, old.aclRead);
    // Only root (or a process given the right to) may give a file to
    // another user; its group goes with it.
    int ownerRefused = 0;
    if (copy.st_uid != old.owner) {
        if (FileCalls::changeOwner(m_fd, old.owner, old.group) == 0)
            copy.st_gid = old.group;
        else
            ownerRefused = errno;
    }
    if (ownerRefused != 0)
        access.narrowForAnotherOwner(old.owner, old.group, copy.st_uid, SystemUsers::ownGroups());
    if (copy.st_gid != old.group && !keepOldGroup(old.group, copy.st_gid))
        access.narrowForAnotherGroup();
    if (access.needsAcl() && !keepOldAcl(access))
        access.narrowToMode();
    giveMode(access, old);
    if (ownerRefused != 0)
        noteAnotherOwner(old, copy.st_uid, ownerRefused);
    m_accessGiven = true;
    m_givenAccess = old;
    if (!FileAccess::read(m_fd, m_placedAccess))
        m_accessGiven = false;
}

void ReplacementFile::noteAnotherOwner(const FileAccess &old, uid_t owner, int reason)
{
    noteAccess(QCoreApplication::translate("ReplacementFile",
                                           "\"%1\" belongs to the user \"%2\" now, no longer to "
                                           "\"%3\", to whom it could not be given back (%4): %5")
                   .arg(nativeName(), SystemUsers::userName(owner),
                        SystemUsers::userName(old.owner), qt_error_string(reason),
                        oldOwnersPart(old)));
}

QString ReplacementFile::oldOwnersPart(const FileAccess &old) const
{
    const QString name = SystemUsers::userName(old.owner);
    // What the old owner may read and write now, as the copy lets him, of
    // what he could.
    FileAccess now;
    std::optional<AccessAcl> acl;
    if (FileAccess::read(m_fd, now) && now.aclRead)
        acl = now.acl.isEmpty() ? AccessAcl::fromMode(now.mode) : AccessAcl::parse(now.acl);
    const unsigned before = (old.mode >> 6) & 06;
    unsigned kept = 0;
    if (acl) {
        // His groups as the system's database lists them. Where it knows no
        // such user, he may be in any group: that tells nothing only where
        // no group's entry lets him do other than the others'.
        const std::optional<std::vector<gid_t>> groups = SystemUsers::groupsOf(old.owner);
        const unsigned mask = acl->permissionsOf(AccessAcl::Tag::Mask);
        const unsigned others = acl->permissionsOf(AccessAcl::Tag::Others) & before;
        const bool named = std::any_of(
            acl->entries().begin(), acl->entries().end(), [&](const AccessAcl::Entry &entry) {
                return entry.tag == AccessAcl::Tag::User && entry.id == old.owner;
            });
        const bool groupsTell = std::any_of(
            acl->entries().begin(), acl->entries().end(), [&](const AccessAcl::Entry &entry) {
                const bool group =
                    entry.tag == AccessAcl::Tag::OwningGroup || entry.tag == AccessAcl::Tag::Group;
                return group && (entry.permissions & mask & before) != others;
            });
        if (!groups && !named && groupsTell)
            return QCoreApplication::translate(
                       "ReplacementFile", "what \"%1\" may do with it now depends on the groups "
                                          "\"%1\" is in, which the system does not list.")
                .arg(name);
        kept = before & acl->permissionsFor(old.owner, groups.value_or(std::vector<gid_t>()),
                                            now.owner, now.group);
    }
    if (kept == before)
        return QCoreApplication::translate("ReplacementFile",
                                           "\"%1\" may still do with it what it could before.")
            .arg(name);
    if (kept == 0)
        return QCoreApplication::translate("ReplacementFile", "\"%1\" can no longer open it.")
            .arg(name);
    if (kept == 04)
        return QCoreApplication::translate("ReplacementFile", "\"%1\" may now only read it.")
            .arg(name);
    return QCoreApplication::translate("ReplacementFile", "\"%1\" may now only write it.")
        .arg(name);
}

bool ReplacementFile::keepOldGroup(gid_t oldGroup, gid_t group)
{
    if (FileCalls::changeGroup(m_fd, oldGroup) == 0)
        return true;
    const QString reason = qt_error_string(errno);
    noteAccess(QCoreApplication::translate(
                   "ReplacementFile",
                   "\"%1\" could not keep the group \"%2\" of the file it replaced (%3): it is "
                   "of the group \"%4\" now, and lets that group and the others do no more than "
                   "both could do before.")
                   .arg(nativeName(), SystemUsers::groupName(oldGroup), reason,
                        SystemUsers::groupName(group)));
    return false;
}

bool ReplacementFile::keepOldAcl(const ReplacedAccess &access)
{
    const QByteArray acl = access.aclBytes();
    if (FileCalls::setAcl(m_fd, acl.constData(), size_t(acl.size())) == 0)
        return true;
    noteAccess(QCoreApplication::translate(
                   "ReplacementFile",
                   "\"%1\" could not keep the access ACL of the file it replaced (%2): the users "
                   "and groups that the ACL named have no access of their own now, and its group "
                   "and the others may do no more than each of them could do before.")
                   .arg(nativeName(), qt_error_string(errno)));
    return false;
}

void ReplacementFile::giveMode(const ReplacedAccess &access, const FileAccess &old)
{
    // The copy stays as it was made, its owner's alone, where what the old
    // file let others do is not known, or where it may still hold an ACL
    // that its folder's default ACL gave it: the mode's group bits, its
    // mask, would let in the users that ACL names. An ACL given stands for
    // the mode's permissions already: only the set-ID and sticky bits may
    // be missing where the mode cannot be set.
    int reason = 0;
    if (!access.isKnown())
        reason = old.aclRead ? EINVAL : old.aclError;
    else if (!access.needsAcl() && !dropInheritedAcl())
        reason = errno;
    else if (FileCalls::changeMode(m_fd, access.mode()) != 0 && !access.needsAcl())
        reason = errno;
    // What the old file's mode let users do where its ACL is not known.
    const mode_t meant = access.isKnown() ? access.mode() : old.mode;
    struct stat copy;
    if (reason != 0 && ::fstat(m_fd, &copy) == 0)
        noteUngivenMode(reason, copy.st_mode, meant);
}

void ReplacementFile::noteUngivenMode(int reason, mode_t mode, mode_t meant)
{
    // A file system that keeps one mode for all its files (FAT) may refuse
    // any other: the copy has the old file's then. (An ACL that cannot be
    // read on a file whose mode lets only its owner in, its mask letting
    // no named user in, said no more either.)
    if ((mode & 0777) == (meant & 0777))
        return;
    const QString error = qt_error_string(reason);
    if ((mode & 077) == 0) {
        noteAccess(QCoreApplication::translate("ReplacementFile",
                                               "\"%1\" could not be given the permissions of the "
                                               "file it replaced (%2): only its owner may read or "
                                               "write it.")
                       .arg(nativeName(), error));
        return;
    }
    noteAccess(QCoreApplication::translate("ReplacementFile",
                                           "\"%1\" could not be given the permissions of the file "
                                           "it replaced (%2): its permissions are those of mode "
                                           "%3 now.")
                   .arg(nativeName(), error,
                        QString::number(mode & 07777, 8).rightJustified(4, QLatin1Char('0'))));
}

bool ReplacementFile::dropInheritedAcl()
{
    QByteArray inherited;
    if (!AccessAcl::read(m_fd, inherited))
        return false;
    return inherited.isEmpty() || FileCalls::setAcl(m_fd, nullptr, 0) == 0 || errno == ENODATA;
}

QString ReplacementFile::nativeName() const
{
    return QDir::toNativeSeparators(QFile::decodeName(m_name));
}

void ReplacementFile::noteAccess(const QString &note)
{
    if (!m_accessNote.isEmpty())
        m_accessNote += QLatin1Char(' ');
    m_accessNote += note;
}

bool ReplacementFile::openUnnamedCopy(mode_t mode)
{
#ifdef O_TMPFILE
    m_fd = FileCalls::openAt(m_folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (m_fd >= 0)
        return true;
    // Kernels and file systems without unnamed files say so in one of these
    // ways; anything else is the folder's own failure.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return fail(errno);
#endif
    return false;
}

FileStamp ReplacementFile::copyModification() const
{
    struct stat copy;
    return ::fstat(m_fd, &copy) == 0 ? FileStamp::modificationOf(copy) : FileStamp();
}

bool ReplacementFile::write(const QByteArray &bytes)
{
    // A write that comes up short (the disk filled up, a file-size limit
    // was reached) carries no reason of its own: writing the rest then fails
    // at once, with the system's reason.
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = FileCalls::write(m_fd, data, size_t(left));
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    return true;
}

bool ReplacementFile::sync()
{
    return FileCalls::fsync(m_fd) == 0 || fail(errno);
}

bool ReplacementFile::nameCopy(const QByteArray &copyName)
{
    if (m_copyNamed)
        return true;
    m_copy = copyName;
    if (FileCalls::linkHeld(m_fd, m_folderFd, m_copy.constData()) != 0)
        return fail(errno);
    m_copyNamed = true;
    return true;
}

bool ReplacementFile::commit()
{
    if (!m_copyNamed)
        return fail(ENOENT);
    keepAccessOfWhatStandsNow();
    if (FileCalls::renameAt(m_folderFd, m_copy.constData(), m_fileName.constData()) != 0)
        return fail(errno);
    keepAccessChangedMeanwhile();
    return true;
}

void ReplacementFile::keepAccessChangedMeanwhile()
{
    // The old file, held, is changed through its name until the rename:
    // a change made after keepOldAccess() looked at it is kept too.
    FileAccess now;
    if (!m_accessGiven || m_oldFd < 0 || !FileAccess::read(m_oldFd, now) || now == m_givenAccess)
        return;
    // The user may have changed the new file once it was in place: his
    // change stands.
    FileAccess placed;
    if (!FileAccess::read(m_fd, placed) || placed != m_placedAccess)
        return;
    // Shut first, so that no step on the way lets in anyone whom neither
    // the access given nor the one to give lets in.
    FileCalls::changeMode(m_fd, 0);
    giveOldAccess(now);
}
