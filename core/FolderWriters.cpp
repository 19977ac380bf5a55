#include "FolderWriters.h"

#include "AccessAcl.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// The extended attribute of the folder held as `folder` named `name`, into
// `value`: its size, or -1 (errno says why). A folder held only by its name
// (O_PATH, one that may be searched but not read) has no attributes of its
// own to the system: they are read through the process's own name for the
// descriptor, which leads to the folder held and to no other.
ssize_t attributeOf(int folder, const char *name, QByteArray &value)
{
    const ssize_t size = ::fgetxattr(folder, name, value.data(), size_t(value.size()));
    if (size >= 0 || errno != EBADF)
        return size;
    char self[32];
    std::snprintf(self, sizeof(self), "/proc/self/fd/%d", folder);
    return ::getxattr(self, name, value.data(), size_t(value.size()));
}

// Reads the folder's access ACL into `acl`: true with its bytes, or with
// none where it has none (its mode says all) or its file system keeps none;
// false where it cannot be read.
bool readAccessAcl(int folder, QByteArray &acl)
{
    const char *const name = "system.posix_acl_access";
    acl.resize(256);
    // The ACL may grow between a look at its size and its reading.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = attributeOf(folder, name, acl);
        if (size >= 0) {
            acl.resize(int(size));
            return true;
        }
        if (errno == ENODATA || errno == ENOTSUP) {
            acl.clear();
            return true;
        }
        if (errno != ERANGE)
            break;
        QByteArray none;
        const ssize_t needed = attributeOf(folder, name, none);
        if (needed < 0)
            break;
        acl.resize(int(std::max<ssize_t>(needed, ssize_t(acl.size()) * 2)));
    }
    acl.clear();
    return false;
}

// The users' database is read in one order for the whole process.
std::mutex g_usersListed;

} // namespace

FolderWriters::FolderWriters(int folder)
{
    m_statusRead = ::fstat(folder, &m_status) == 0;
    m_aclRead = readAccessAcl(folder, m_acl);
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
