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
};
