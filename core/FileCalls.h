#pragma once

#include <sys/types.h>

struct stat;

// The system calls with which files are replaced, in one place: a test can
// make any of them fail with an error of its choice, stop the process just
// before one, or change the folders meanwhile, to see that no file is lost
// or torn whatever happens.
//
// Every name is one in a folder held open: once a folder was checked, a
// write goes on in that folder whatever its path comes to lead to.
class FileCalls
{
public:
    enum Call
    {
        Open,
        Write,
        Sync,
        SyncFolder,
        // A look at what a name stands for: just before a file takes its
        // place, and at the folder once the files are in place.
        Look,
        Lock,
        // A lock waited for while another holds it.
        Wait,
        Link,
        Rename,
        Unlink,
        // A step on the way to a file, as its name is looked up.
        Step,
        // What a copy lets users do, given once it is whole, before it takes
        // its file's place (and again, where the old file's changed as it
        // took it): its owner, its group, its access ACL and its mode.
        Owner,
        Group,
        Acl,
        Mode
    };
    // Called before each call with the call, the folder it acts in and the
    // name it is about to touch there (-1 and null for a call on an open
    // file); a result other than 0 is the errno with which the call then
    // fails, without being made.
    using Hook = int (*)(Call call, int folder, const char *name);
    static void setHook(Hook hook);

    // As the system's, retried when a signal interrupted them.
    static int openAt(int folder, const char *name, int flags, mode_t mode = 0);
    static ssize_t write(int fd, const void *data, size_t size);
    static ssize_t pwrite(int fd, const void *data, size_t size, off_t offset);
    // A file system that cannot sync (EINVAL) has nothing held back: 0.
    static int fsync(int fd);
    // Syncs the folder held as `folder`, so that the names in it outlive a
    // power cut.
    static int syncFolder(int folder);
    // What `name` in `folder` stands for (fstatat).
    static int look(int folder, const char *name, struct stat *status, int flags);
    // Holds what `name` in `folder` is, a link itself and not where it
    // leads: a descriptor that writes nothing, but that names a folder for
    // the calls here. A folder is opened (a file system mounted on demand
    // there is mounted); anything else is only held.
    static int step(int folder, const char *name);
    static int flock(int fd, int operation);
    // Waits for the exclusive lock of `fd` until its holder lets it go, or
    // at most `milliseconds`: EWOULDBLOCK then.
    static int waitForLock(int fd, long long milliseconds);
    static int linkAt(int fromFolder, const char *from, int toFolder, const char *to, int flags);
    // Gives the file held as `fd` (by O_PATH too; an unnamed one too) the
    // name `name` in `folder`: the file held, whatever has its names now.
    static int linkHeld(int fd, int folder, const char *name);
    static int renameAt(int folder, const char *from, const char *to);
    static int unlinkAt(int folder, const char *name);
    // Gives the file open as `fd` the owner `owner` and the group `group`.
    static int changeOwner(int fd, uid_t owner, gid_t group);
    // Gives the file open as `fd` the group `group`, its owner staying.
    static int changeGroup(int fd, gid_t group);
    // Gives the file open as `fd` the access ACL of the `size` bytes at
    // `acl` (its extended attribute "system.posix_acl_access"), or takes
    // its access ACL away for none.
    static int setAcl(int fd, const void *acl, size_t size);
    static int changeMode(int fd, mode_t mode);

private:
    static bool refused(Call call, int folder, const char *name);
};
