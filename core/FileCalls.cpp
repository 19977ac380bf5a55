#include "FileCalls.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<FileCalls::Hook> g_hook{nullptr};

// A file system that cannot sync (EINVAL) has nothing held back: 0.
int syncNow(int fd)
{
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EINVAL ? 0 : -1;
}

int openRetried(int folder, const char *name, int flags)
{
    int fd;
    do {
        fd = ::openat(folder, name, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

void FileCalls::setHook(Hook hook)
{
    g_hook = hook;
}

bool FileCalls::refused(Call call, int folder, const char *name)
{
    const Hook hook = g_hook;
    const int error = hook ? hook(call, folder, name) : 0;
    if (error != 0)
        errno = error;
    return error != 0;
}

int FileCalls::openAt(int folder, const char *name, int flags, mode_t mode)
{
    if (refused(Open, folder, name))
        return -1;
    int fd;
    do {
        fd = ::openat(folder, name, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t FileCalls::write(int fd, const void *data, size_t size)
{
    if (refused(Write, -1, nullptr))
        return -1;
    ssize_t written;
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    return written;
}

ssize_t FileCalls::pwrite(int fd, const void *data, size_t size, off_t offset)
{
    if (refused(Write, -1, nullptr))
        return -1;
    ssize_t written;
    do {
        written = ::pwrite(fd, data, size, offset);
    } while (written < 0 && errno == EINTR);
    return written;
}

int FileCalls::fsync(int fd)
{
    if (refused(Sync, -1, nullptr))
        return -1;
    return syncNow(fd);
}

int FileCalls::syncFolder(int folder)
{
    if (refused(SyncFolder, folder, "."))
        return -1;
    // The held descriptor may name the folder without opening it: the
    // folder itself is opened through it, never by its path.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = syncNow(fd);
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return result;
}

int FileCalls::look(int folder, const char *name, struct stat *status, int flags)
{
    if (refused(Look, folder, name))
        return -1;
    return ::fstatat(folder, name, status, flags);
}

int FileCalls::step(int folder, const char *name)
{
    if (refused(Step, folder, name))
        return -1;
    // A folder is opened as a folder is read, which mounts a file system
    // mounted on demand there; a bare look (O_PATH) would hold the empty
    // folder beneath it. One this user may search but not read is held
    // for its name alone: the open tried first has mounted it by then, as
    // the system mounts before it asks for the permission. Anything else
    // (a file, a link, a pipe) is held as it is, never opened: a link is
    // read from itself, a pipe or a device is not woken.
    int fd = openRetried(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = openRetried(folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == ENOTDIR || errno == ELOOP))
        fd = openRetried(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

int FileCalls::flock(int fd, int operation)
{
    if (refused(Lock, -1, nullptr))
        return -1;
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

int FileCalls::waitForLock(int fd, long long milliseconds)
{
    if (refused(Wait, -1, nullptr))
        return -1;
    // The system's wait has no end: the lock is asked for again, less and
    // less often, until the time is up.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= end) {
            errno = EWOULDBLOCK;
            return -1;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return 0;
}

int FileCalls::linkAt(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    if (refused(Link, toFolder, to))
        return -1;
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int FileCalls::linkHeld(int fd, int folder, const char *name)
{
    char self[32];
    std::snprintf(self, sizeof(self), "/proc/self/fd/%d", fd);
    if (linkAt(AT_FDCWD, self, folder, name, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // Without /proc the descriptor itself, where the system allows it; any
    // other failure is the folder's.
    if (errno != ENOENT)
        return -1;
    return linkAt(fd, "", folder, name, AT_EMPTY_PATH);
}

int FileCalls::renameAt(int folder, const char *from, const char *to)
{
    if (refused(Rename, folder, to))
        return -1;
    return ::renameat(folder, from, folder, to);
}

int FileCalls::unlinkAt(int folder, const char *name)
{
    if (refused(Unlink, folder, name))
        return -1;
    return ::unlinkat(folder, name, 0);
}

int FileCalls::changeOwner(int fd, uid_t owner, gid_t group)
{
    if (refused(Owner, -1, nullptr))
        return -1;
    return ::fchown(fd, owner, group);
}

int FileCalls::changeGroup(int fd, gid_t group)
{
    if (refused(Group, -1, nullptr))
        return -1;
    return ::fchown(fd, uid_t(-1), group);
}

int FileCalls::setAcl(int fd, const void *acl, size_t size)
{
    if (refused(Acl, -1, nullptr))
        return -1;
    const char *const name = "system.posix_acl_access";
    return size > 0 ? ::fsetxattr(fd, name, acl, size, 0) : ::fremovexattr(fd, name);
}

int FileCalls::changeMode(int fd, mode_t mode)
{
    if (refused(Mode, -1, nullptr))
        return -1;
    return ::fchmod(fd, mode);
}
