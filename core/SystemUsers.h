#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>
#include <vector>

// Users and groups as the system's database names them, to tell the user
// who may do what with a file.
class SystemUsers
{
public:
    // The name of the user `uid`, or of the group `gid`, or its number where
    // the database names it not.
    static QString userName(uid_t uid);
    static QString groupName(gid_t gid);
    // The groups the database puts the user `uid` in: his primary group and
    // those that list him; nothing where it knows no such user, who may be
    // in any group.
    static std::optional<std::vector<gid_t>> groupsOf(uid_t uid);
    // The groups this process acts in: its effective group and the others
    // it was given.
    static std::vector<gid_t> ownGroups();
    // Whether this process may act on a file of `owner` and of the group
    // `group` where the system asks whose it is, as on a file of its own
    // (CAP_FOWNER, root's: in a user namespace only over the users and
    // groups it maps). Without it, a sticky folder that is not this user's
    // lets him neither rename another user's file there, nor another file
    // over it, nor remove it.
    static bool mayActOnFileOf(uid_t owner, gid_t group);
};
