#pragma once

#include <QByteArray>

#include <sys/types.h>

struct stat;

// What a file lets users do: its owner, its group, its mode and its access
// ACL, read through a descriptor held on the file and never by its name.
struct FileAccess
{
    uid_t owner = 0;
    gid_t group = 0;
    // The permission, set-ID and sticky bits.
    mode_t mode = 0;
    // The access ACL's bytes, none where the mode says all (or the file
    // system keeps no ACLs); whether they could be read, and why not.
    QByteArray acl;
    bool aclRead = true;
    int aclError = 0;

    // Of the file held as `fd` (by O_PATH too), whose status is `status`.
    static FileAccess of(int fd, const struct stat &status);
    // Of the file held as `fd`, its status read now: false (errno) where it
    // cannot be.
    static bool read(int fd, FileAccess &access);

    bool operator==(const FileAccess &other) const;
    bool operator!=(const FileAccess &other) const { return !(*this == other); }
};
