/*
 * Builds a FileAccess from a descriptor's status and access ACL, and compares two field by field;
 * read runs fstat itself, while of takes a status already read.
 */
#include "FileAccess.h"

#include "AccessAcl.h"

#include <cerrno>
#include <sys/stat.h>

FileAccess FileAccess::of(int fd, const struct stat &status)
{
    FileAccess access;
    access.owner = status.st_uid;
    access.group = status.st_gid;
    // Masking drops the file-type bits, so only the access bits are compared.
    access.mode = status.st_mode & 07777;
    access.aclRead = AccessAcl::read(fd, access.acl);
    // errno is taken straight after the ACL read, before another call can change it.
    access.aclError = access.aclRead ? 0 : errno;
    return access;
}

bool FileAccess::read(int fd, FileAccess &access)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    access = of(fd, status);
    return true;
}

bool FileAccess::operator==(const FileAccess &other) const
{
    // A failed ACL read never equals one that read no ACL bytes.
    return owner == other.owner && group == other.group && mode == other.mode && acl == other.acl &&
           aclRead == other.aclRead && aclError == other.aclError;
}
