#include "ReplacementFile.h"

#include "FileCalls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;

QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// What the symbolic link `link` holds, or an empty text when it cannot be
// read (errno says why).
QByteArray linkText(const QByteArray &link)
{
    QByteArray destination(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), destination.data(), destination.size());
    if (length < 0)
        return QByteArray();
    destination.resize(int(length));
    return destination;
}

// Whether a link of `owner`'s in `folder` may be followed: it is the
// user's own, or no one else may put a link there. Anyone who may write
// into a folder may leave a link in it to a file of the user's, which a
// write through it would replace.
bool mayFollow(uid_t owner, const struct stat &folder)
{
    return owner == ::geteuid() || (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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

} // namespace

ReplacementFile::ReplacementFile(const QString &fileName)
    : m_name(QFile::encodeName(fileName))
{
}

ReplacementFile::~ReplacementFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReplacementFile::fail(int error)
{
    m_errno = error;
    m_error = qt_error_string(error);
    return false;
}

bool ReplacementFile::resolve()
{
    // A loop of links, a path through a file or a folder that may not be
    // searched: the system's reason. A file that does not exist yet is
    // made.
    struct stat followed;
    const bool exists = ::stat(m_name.constData(), &followed) == 0;
    if (!exists && errno != ENOENT)
        return fail(errno);
    // A folder is never replaced by a file, nor is a pipe, a socket or a
    // device: refused before anything is written. The system has no reason
    // of its own for the others, as it would replace them.
    if (exists && S_ISDIR(followed.st_mode))
        return fail(EISDIR);
    if (exists && !S_ISREG(followed.st_mode))
        return fail(ENOTSUP);
    QByteArray path;
    if (!followLinks(path))
        return false;
    // A read-only file is the user's decision: it is not replaced.
    if (::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) != 0)
        return fail(errno);
    m_target = path;
    m_folder = folderOf(path);
    struct stat folder;
    if (::stat(m_folder.constData(), &folder) != 0)
        return fail(errno);
    m_folderDevice = folder.st_dev;
    m_folderInode = folder.st_ino;
    seeOldAgain();
    return true;
}

bool ReplacementFile::followLinks(QByteArray &path)
{
    // Step by step as the system goes, so that every link on the way is
    // seen, in the name or in a folder of its path: `path` has none.
    if (m_name.startsWith('/')) {
        path.clear();
    } else {
        path = QFile::encodeName(QDir::currentPath());
        if (path == "/")
            path.clear();
    }
    QList<QByteArray> steps = stepsOf(m_name);
    QByteArray refusedLink;
    for (int links = 0; !steps.isEmpty();) {
        const QByteArray step = steps.takeFirst();
        if (step == "..") {
            path = path.left(qMax(0, path.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = path + '/' + step;
        struct stat own;
        if (::lstat(next.constData(), &own) != 0 || !S_ISLNK(own.st_mode)) {
            path = next;
            continue;
        }
        if (++links > kMaxLinks)
            return fail(ELOOP);
        const QByteArray destination = linkText(next);
        if (destination.isEmpty())
            return fail(errno);
        struct stat folder;
        if (::stat((path.isEmpty() ? QByteArray("/") : path).constData(), &folder) != 0)
            return fail(errno);
        // Followed on all the same, to name the file it leads to.
        if (refusedLink.isEmpty() && !mayFollow(own.st_uid, folder))
            refusedLink = next;
        if (destination.startsWith('/'))
            path.clear();
        steps = stepsOf(destination) + steps;
    }
    if (path.isEmpty())
        path = "/";
    if (refusedLink.isEmpty())
        return true;
    m_errno = EACCES;
    m_error = QCoreApplication::translate("ReplacementFile",
                                          "\"%1\" is another user's link to \"%2\", in a folder "
                                          "that others can write into: it is not followed.")
                  .arg(QDir::toNativeSeparators(QFile::decodeName(refusedLink)),
                       QDir::toNativeSeparators(QFile::decodeName(path)));
    return false;
}

void ReplacementFile::seeOldAgain(const QByteArray &backup)
{
    struct stat old;
    bool exists = false;
    if (!backup.isEmpty()) {
        exists = ::lstat(backup.constData(), &old) == 0 && S_ISREG(old.st_mode);
        // Only a file is kept to be put back: a second name of anything
        // else (a link that took the file's place meanwhile) goes at once.
        if (!exists)
            FileCalls::unlink(backup.constData());
    }
    if (!exists)
        exists = ::lstat(m_target.constData(), &old) == 0;
    m_oldMode = exists ? old.st_mode & 07777 : 0;
    m_oldDevice = exists ? old.st_dev : 0;
    m_oldInode = exists ? old.st_ino : 0;
    m_oldOwner = exists ? old.st_uid : 0;
}

bool ReplacementFile::lookAtPlacedCopy(bool &replaced)
{
    struct stat now;
    if (FileCalls::lstat(m_target.constData(), &now) != 0) {
        if (errno != ENOENT)
            return fail(errno);
        replaced = true;
        return true;
    }
    replaced = now.st_dev != m_folderDevice || now.st_ino != m_copyInode;
    return true;
}

bool ReplacementFile::open(const QByteArray &copyName)
{
    m_copy = copyName;
    m_errno = 0;
    if (!openUnnamedCopy()) {
        if (m_errno != 0)
            return false;
        m_fd = FileCalls::open(m_copy.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return fail(errno);
        m_copyNamed = true;
    }
    struct stat copy;
    if (::fstat(m_fd, &copy) != 0)
        return fail(errno);
    m_copyInode = copy.st_ino;
    if (m_oldInode != 0)
        ::fchmod(m_fd, m_oldMode);
    return true;
}

bool ReplacementFile::openUnnamedCopy()
{
#ifdef O_TMPFILE
    m_fd = FileCalls::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0)
        return true;
    // Kernels and file systems without unnamed files say so in one of these
    // ways; anything else is the folder's own failure.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return fail(errno);
#endif
    return false;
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
    if (FileCalls::linkUnnamed(m_fd, m_copy.constData()) != 0)
        return fail(errno);
    m_copyNamed = true;
    return true;
}

bool ReplacementFile::commit()
{
    if (!m_copyNamed)
        return fail(ENOENT);
    return FileCalls::rename(m_copy.constData(), m_target.constData()) == 0 || fail(errno);
}
