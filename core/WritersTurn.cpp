#include "WritersTurn.h"

#include "FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kLockName[] = ".valtrix-turn.lock";
// A lock file removed by its holder just as it was opened is made again;
// this many times at most.
constexpr int kAttempts = 100;
// A turn takes a few renames, even on a slow network share: a writer that
// holds it far longer is stopped or hangs, and the others go on without
// their turns rather than wait for it.
constexpr long long kLongestTurnMilliseconds = 30000;

struct OpenFolder
{
    int fd;
    dev_t device;
    ino_t inode;
};

// The user's own empty lock file, which no one else may open.
bool isOwnLock(const struct stat &lock)
{
    return S_ISREG(lock.st_mode) && lock.st_uid == ::geteuid() && (lock.st_mode & 077) == 0 &&
           lock.st_size == 0;
}

bool isStillNamed(int folder, int fd)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(folder, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

WritersTurn::Patience::Patience()
    : m_milliseconds(kLongestTurnMilliseconds)
{
}

WritersTurn::WritersTurn(const QList<int> &folders, Patience &patience)
{
    std::vector<OpenFolder> open;
    for (const int held : folders) {
        const int fd = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
        struct stat folder;
        if (fd < 0 || ::fstat(fd, &folder) != 0) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        open.push_back({fd, folder.st_dev, folder.st_ino});
    }
    std::sort(open.begin(), open.end(), [](const OpenFolder &one, const OpenFolder &other) {
        return std::tie(one.device, one.inode) < std::tie(other.device, other.inode);
    });
    for (size_t i = 0; i < open.size(); ++i) {
        // A folder named two ways is locked once.
        const bool again =
            i > 0 && open[i].device == open[i - 1].device && open[i].inode == open[i - 1].inode;
        if (again || !take(open[i].fd, patience))
            ::close(open[i].fd);
    }
}

WritersTurn::~WritersTurn()
{
    // Removed while held: a writer that waits for it meanwhile finds it gone
    // once it has it, and makes another.
    for (int i = m_locks.size() - 1; i >= 0; --i) {
        const Lock &lock = m_locks.at(i);
        if (isStillNamed(lock.folder, lock.fd))
            FileCalls::unlinkAt(lock.folder, kLockName);
        ::close(lock.fd);
        ::close(lock.folder);
    }
}

bool WritersTurn::waitForLock(int fd, Patience &patience)
{
    if (patience.m_milliseconds <= 0) {
        errno = EWOULDBLOCK;
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool locked = FileCalls::waitForLock(fd, patience.m_milliseconds) == 0;
    const int reason = errno;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    patience.m_milliseconds = locked || reason != EWOULDBLOCK
                                  ? std::max(0LL, patience.m_milliseconds - waited.count())
                                  : 0;
    errno = reason;
    return locked;
}

bool WritersTurn::take(int folder, Patience &patience)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat seen;
        const bool exists = ::fstatat(folder, kLockName, &seen, AT_SYMLINK_NOFOLLOW) == 0;
        if (exists && !isOwnLock(seen))
            return false;
        const int fd = FileCalls::openAt(
            folder, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        struct stat held;
        if (::fstat(fd, &held) != 0 || !isOwnLock(held)) {
            ::close(fd);
            return false;
        }
        if (FileCalls::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool heldByAnother = errno == EWOULDBLOCK;
            if (!heldByAnother || !waitForLock(fd, patience)) {
                // A lock file that no one can lock is of no use to anyone.
                if (!heldByAnother && isStillNamed(folder, fd))
                    FileCalls::unlinkAt(folder, kLockName);
                ::close(fd);
                return false;
            }
        }
        if (isStillNamed(folder, fd)) {
            m_locks.append({folder, fd});
            return true;
        }
        ::close(fd);
    }
    return false;
}
