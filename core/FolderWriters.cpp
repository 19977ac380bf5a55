#include "FolderWriters.h"

#include <cerrno>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Looks an entry up into `entry`, with a buffer for its texts that grows
// while the entry does not fit: 0 once found, ENOENT where there is none,
// or the reason it cannot be read.
template <typename Entry, typename LookUp>
int lookUp(Entry &entry, std::vector<char> &texts, const LookUp &call)
{
    if (texts.empty())
        texts.resize(1024);
    for (;;) {
        Entry *result = nullptr;
        const int error = call(&entry, texts.data(), texts.size(), &result);
        if (error == 0)
            return result ? 0 : ENOENT;
        if (error != ERANGE || texts.size() >= (size_t(1) << 24))
            return error;
        texts.resize(texts.size() * 2);
    }
}

// The users' database is read in one order for the whole process.
std::mutex g_usersListed;

} // namespace

bool FolderWriters::othersMayWrite(const struct stat &folder)
{
    const uid_t user = ::geteuid();
    if (folder.st_uid != user && folder.st_uid != 0)
        return true;
    if (folder.st_mode & S_IWOTH)
        return true;
    return (folder.st_mode & S_IWGRP) && groupHasOthers(folder.st_gid, user);
}

bool FolderWriters::groupHasOthers(gid_t group, uid_t user)
{
    struct group entry;
    std::vector<char> texts;
    const auto byNumber = [group](auto... into) { return ::getgrgid_r(group, into...); };
    if (lookUp(entry, texts, byNumber) != 0)
        return true;
    for (char **member = entry.gr_mem; member && *member; ++member) {
        if (isOtherUser(*member, user))
            return true;
    }
    return isPrimaryGroupOfOthers(group, user);
}

bool FolderWriters::isOtherUser(const char *name, uid_t user)
{
    struct passwd entry;
    std::vector<char> texts;
    const auto byName = [name](auto... into) { return ::getpwnam_r(name, into...); };
    if (lookUp(entry, texts, byName) != 0)
        return true;
    return entry.pw_uid != user && entry.pw_uid != 0;
}

bool FolderWriters::isPrimaryGroupOfOthers(gid_t group, uid_t user)
{
    const std::lock_guard<std::mutex> listing(g_usersListed);
    ::setpwent();
    struct passwd entry;
    std::vector<char> texts;
    int error = 0;
    bool others = false;
    while (!others && (error = lookUp(entry, texts, ::getpwent_r)) == 0)
        others = entry.pw_gid == group && entry.pw_uid != user && entry.pw_uid != 0;
    ::endpwent();
    // The list ends with ENOENT; any other end leaves it untold.
    return others || error != ENOENT;
}
