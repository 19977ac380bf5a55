#include "ReplacementFile.h"

#include "FileCalls.h"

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

// Where the symbolic link `link` leads, or an empty text when it cannot be
// read (errno says why).
QByteArray linkDestination(const QByteArray &link)
{
    QByteArray destination(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), destination.data(), destination.size());
    if (length < 0)
        return QByteArray();
    destination.resize(int(length));
    return destination.startsWith('/') ? destination : folderOf(link) + '/' + destination;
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
    QByteArray path = m_name;
    for (int links = 0;; ++links) {
        struct stat own;
        if (::lstat(path.constData(), &own) != 0 || !S_ISLNK(own.st_mode))
            break;
        if (links == kMaxLinks)
            return fail(ELOOP);
        path = linkDestination(path);
        if (path.isEmpty())
            return fail(errno);
    }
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

bool ReplacementFile::nameCopy()
{
    if (m_copyNamed)
        return true;
    if (FileCalls::linkUnnamed(m_fd, m_copy.constData()) != 0)
        return fail(errno);
    m_copyNamed = true;
    return true;
}

bool ReplacementFile::commit()
{
    if (!nameCopy())
        return false;
    return FileCalls::rename(m_copy.constData(), m_target.constData()) == 0 || fail(errno);
}
