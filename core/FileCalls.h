#pragma once

#include <sys/types.h>

struct stat;

// The system calls with which files are replaced, in one place: a test can
// make any of them fail with an error of its choice, or stop the process
// just before one, to see that no file is lost or torn whatever happens.
class FileCalls
{
public:
    enum Call
    {
        Open,
        Write,
        Sync,
        SyncFolder,
        // A look at what a name stands for, just before a file takes its
        // place.
        Look,
        Lock,
        // A lock waited for while another holds it.
        Wait,
        Link,
        Rename,
        Unlink
    };
    // Called before each call with the call and the path it is about to
    // touch (null for a descriptor's); a result other than 0 is the errno
    // with which the call then fails, without being made.
    using Hook = int (*)(Call call, const char *path);
    static void setHook(Hook hook);

    // As the system's, retried when a signal interrupted them.
    static int open(const char *path, int flags, mode_t mode = 0);
    static ssize_t write(int fd, const void *data, size_t size);
    static ssize_t pwrite(int fd, const void *data, size_t size, off_t offset);
    // A file system that cannot sync (EINVAL) has nothing held back: 0.
    static int fsync(int fd);
    // Opens the folder and syncs it, so that the names in it outlive a power
    // cut.
    static int syncFolder(const char *folder);
    static int lstat(const char *path, struct stat *status);
    static int flock(int fd, int operation);
    // Waits for the exclusive lock of `fd` until its holder lets it go, or
    // at most `milliseconds`: EWOULDBLOCK then.
    static int waitForLock(int fd, long long milliseconds);
    static int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags);
    // Gives the unnamed file open as `fd` the name `name`.
    static int linkUnnamed(int fd, const char *name);
    static int rename(const char *from, const char *to);
    static int unlink(const char *path);
    // The same for names in the folder open as `folder`: the hook gets the
    // name.
    static int openAt(int folder, const char *name, int flags, mode_t mode = 0);
    static int renameAt(int folder, const char *from, const char *to);
    static int unlinkAt(int folder, const char *name);

private:
    static bool refused(Call call, const char *path);
};
