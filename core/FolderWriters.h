#pragma once

#include <sys/types.h>

struct stat;

// Who may make, rename and remove names in a folder besides the user (this
// process's effective user) and root: its owner, whoever its mode lets
// write, and the members of its group where the group may write. A group's
// members are those the system's group database lists and the users whose
// primary group it is; a group whose members cannot be told has others.
// Root may write anywhere and is no other user here.
class FolderWriters
{
public:
    // Whether a user other than the user and root may write into the folder
    // of status `folder` (a sticky folder too: the kernel lets no one rename
    // another's names there, but who placed a name cannot be told).
    static bool othersMayWrite(const struct stat &folder);

private:
    static bool groupHasOthers(gid_t group, uid_t user);
    static bool isOtherUser(const char *name, uid_t user);
    static bool isPrimaryGroupOfOthers(gid_t group, uid_t user);
};
