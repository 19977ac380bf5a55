#pragma once

#include <QByteArray>

#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

// Who may make, rename and remove names in a folder besides the user (this
// process's effective user) and root: its owner, and whoever its access ACL,
// or its mode where it has none, lets write: another user named there, the
// others, and the members of each group allowed to. A group's members are
// those the system's group database lists and the users whose primary group
// it is; a group whose members cannot be told has others. Root may write
// anywhere and is no other user here.
class FolderWriters
{
public:
    // Reads the folder held open as `folder`, through that descriptor and
    // never by its path again: its status, and its access ACL.
    explicit FolderWriters(int folder);

    // Whether a user other than the user and root may write into the
    // folder (a sticky folder too: the kernel lets no one rename another's
    // names there, but who placed a name cannot be told). A folder whose
    // status or ACL cannot be read, or whose ACL is no sound one, counts as
    // open to them.
    bool othersMayWrite() const;
    // Whether no other user may have moved `folder`, which this folder
    // holds, there: no other user may write into this folder, or this one
    // is a sticky folder of the user's or root's and no other user may
    // write into `folder` either (moving a folder to another one changes
    // its ".."), which only its owner may then have put there.
    bool keepsInPlace(const FolderWriters &folder) const;
    // The folder's identity, as read.
    bool isFolder(dev_t device, ino_t inode) const;

private:
    // Whether the ACL, or the mode where there is none, lets another user
    // write (the owner aside).
    bool permissionsLetOthersWrite() const;
    static bool isOtherUser(uid_t uid, uid_t user);
    static bool groupHasOthers(gid_t group, uid_t user);
    static bool isOtherUser(const char *name, uid_t user);
    static bool isPrimaryGroupOfOthers(gid_t group, uid_t user);

    struct stat m_status = {};
    bool m_statusRead = false;
    // The access ACL's bytes, empty where the folder has none (or its file
    // system keeps none), when the mode tells all; whether it was read.
    QByteArray m_acl;
    bool m_aclRead = false;
    // What othersMayWrite() found, once asked: the group database is read
    // once for a folder, however many links a walk meets in it.
    mutable std::optional<bool> m_othersMayWrite;
};
