#include "FolderWriters.h"

#include "AccessAcl.h"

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

FolderWriters::FolderWriters(int folder)
{
    m_statusRead = ::fstat(folder, &m_status) == 0;
    m_aclRead = AccessAcl::read(folder, m_acl);
}

bool FolderWriters::othersMayWrite() const
{
    if (!m_othersMayWrite) {
        const uid_t user = ::geteuid();
        m_othersMayWrite = !m_statusRead || !m_aclRead || isOtherUser(m_status.st_uid, user) ||
                           permissionsLetOthersWrite();
    }
    return *m_othersMayWrite;
}

bool FolderWriters::permissionsLetOthersWrite() const
{
    const uid_t user = ::geteuid();
    if (m_acl.isEmpty()) {
        if (m_status.st_mode & S_IWOTH)
            return true;
        return (m_status.st_mode & S_IWGRP) && groupHasOthers(m_status.st_gid, user);
    }
    // With an ACL the mode's group bits are its mask: the owning group's
    // own entry says what the group may do.
    const std::optional<AccessAcl> acl = AccessAcl::parse(m_acl);
    if (!acl)
        return true;
    for (const AccessAcl::Entry &entry : acl->entries()) {
        if (!acl->allowsWrite(entry))
            continue;
        switch (entry.tag) {
        case AccessAcl::Tag::Owner:
        case AccessAcl::Tag::Mask:
            break;
        case AccessAcl::Tag::User:
            if (isOtherUser(uid_t(entry.id), user))
                return true;
            break;
        case AccessAcl::Tag::OwningGroup:
            if (groupHasOthers(m_status.st_gid, user))
                return true;
            break;
        case AccessAcl::Tag::Group:
            if (groupHasOthers(gid_t(entry.id), user))
                return true;
            break;
        case AccessAcl::Tag::Others:
            return true;
        }
    }
    return false;
}

bool FolderWriters::keepsInPlace(const FolderWriters &folder) const
{
    if (!othersMayWrite())
        return true;
    // A sticky folder's names are renamed only by their owners and the
    // folder's: none of them may be another user. That keeps a folder there
    // once it is there, not how it came: another user who may write into a
    // folder may move it, the user's own too (its ".." is then his to
    // change), into any folder where he may make names, a sticky one
    // among them. Only a folder closed to other users came by its owner.
    const uid_t user = ::geteuid();
    return m_statusRead && (m_status.st_mode & S_ISVTX) && !isOtherUser(m_status.st_uid, user) &&
           !folder.othersMayWrite();
}

bool FolderWriters::isFolder(dev_t device, ino_t inode) const
{
    return m_statusRead && m_status.st_dev == device && m_status.st_ino == inode;
}

bool FolderWriters::isOtherUser(uid_t uid, uid_t user)
{
    return uid != user && uid != 0;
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
    return isOtherUser(entry.pw_uid, user);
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
        others = entry.pw_gid == group && isOtherUser(entry.pw_uid, user);
    ::endpwent();
    // The list ends with ENOENT; any other end leaves it untold.
    return others || error != ENOENT;
}
