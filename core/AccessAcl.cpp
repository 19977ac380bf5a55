/*
 * Reads, edits and writes a file's POSIX access ACL in the binary form the kernel stores in the
 * extended attribute: a 4-byte version, then 8-byte entries of a 2-byte tag bit, 2-byte
 * permissions and 4-byte id, all little-endian. parse checks that form and keeps the mask's
 * permissions in m_mask beside the entry list; toBytes writes the list back in the same layout.
 * The other methods answer questions from the entries (mode bits, a user's permissions) or return
 * changed lists (ownership passed, a mode applied), mirroring how the system bounds named and
 * group entries by the mask.
 */
#include "AccessAcl.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/xattr.h>

namespace {

constexpr quint32 kVersion = 2;
constexpr int kHeaderSize = 4;
constexpr int kEntrySize = 8;
constexpr unsigned kWrite = 02;
// The id of an entry that names no one, as the system writes it.
constexpr quint32 kNoId = 0xffffffff;
const char *const kAttribute = "system.posix_acl_access";
const char *const kDefaultAttribute = "system.posix_acl_default";

// Reads `size` bytes from `at`, lowest byte first: bytes 02 00 give 2.
quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

void appendLittleEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

std::optional<AccessAcl::Tag> tagOf(quint32 number)
{
    switch (number) {
    case 0x01:
        return AccessAcl::Tag::Owner;
    case 0x02:
        return AccessAcl::Tag::User;
    case 0x04:
        return AccessAcl::Tag::OwningGroup;
    case 0x08:
        return AccessAcl::Tag::Group;
    case 0x10:
        return AccessAcl::Tag::Mask;
    case 0x20:
        return AccessAcl::Tag::Others;
    default:
        return std::nullopt;
    }
}

// Counts the set read, write and execute bits: 05 gives 2, 07 gives 3.
int bitsOf(unsigned permissions)
{
    return int((permissions & 04) != 0) + int((permissions & 02) != 0) +
           int((permissions & 01) != 0);
}

// The inverse of tagOf: a tag is written as 1 shifted left by its enum value.
quint32 numberOf(AccessAcl::Tag tag)
{
    return quint32(1) << int(tag);
}

// The extended attribute of the file held as `fd` named `name`, into
// `value`: its size, or -1 (errno says why). A file held only by its name
// (O_PATH: a folder that may be searched but not read, a file on the way)
// has no attributes of its own to the system: they are read through the
// process's own name for the descriptor, which leads to the file held and
// to no other.
ssize_t attributeOf(int fd, const char *name, QByteArray &value)
{
    const ssize_t size = ::fgetxattr(fd, name, value.data(), size_t(value.size()));
    if (size >= 0 || errno != EBADF)
        return size;
    // Large enough for "/proc/self/fd/" and any int descriptor.
    char self[32];
    std::snprintf(self, sizeof(self), "/proc/self/fd/%d", fd);
    return ::getxattr(self, name, value.data(), size_t(value.size()));
}

} // namespace

// Rejects a size that is not the header plus whole entries, a version other than 2, an unknown tag
// or permissions above 07.
std::optional<AccessAcl> AccessAcl::parse(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize || (bytes.size() - kHeaderSize) % kEntrySize != 0 ||
        littleEndian(bytes, 0, 4) != kVersion)
        return std::nullopt;
    AccessAcl acl;
    // Indexed by the tag's enum value, so the structure rules below can be checked once every
    // entry is read.
    int counts[6] = {};
    for (int at = kHeaderSize; at < bytes.size(); at += kEntrySize) {
        const std::optional<Tag> tag = tagOf(littleEndian(bytes, at, 2));
        const unsigned permissions = littleEndian(bytes, at + 2, 2);
        if (!tag || permissions > 07)
            return std::nullopt;
        ++counts[int(*tag)];
        if (*tag == Tag::Mask)
            acl.m_mask = permissions;
        acl.m_entries.push_back({*tag, permissions, littleEndian(bytes, at + 4, 4)});
    }
    const bool named = counts[int(Tag::User)] + counts[int(Tag::Group)] > 0;
    // Exactly one owner, owning group and others entry, at most one mask, and a mask whenever any
    // named user or group entry exists.
    if (counts[int(Tag::Owner)] != 1 || counts[int(Tag::OwningGroup)] != 1 ||
        counts[int(Tag::Others)] != 1 || counts[int(Tag::Mask)] > 1 ||
        (named && counts[int(Tag::Mask)] == 0))
        return std::nullopt;
    return acl;
}

// Splits the mode into its three octal digits: 0754 gives owner 7, owning group 5, others 4, with
// no mask and no named entries.
AccessAcl AccessAcl::fromMode(mode_t mode)
{
    AccessAcl acl;
    acl.m_entries = {{Tag::Owner, unsigned(mode >> 6) & 07, kNoId},
                     {Tag::OwningGroup, unsigned(mode >> 3) & 07, kNoId},
                     {Tag::Others, unsigned(mode) & 07, kNoId}};
    return acl;
}

bool AccessAcl::read(int fd, QByteArray &bytes)
{
    return readAttribute(fd, kAttribute, bytes);
}

bool AccessAcl::readDefault(int fd, QByteArray &bytes)
{
    return readAttribute(fd, kDefaultAttribute, bytes);
}

bool AccessAcl::readAttribute(int fd, const char *name, QByteArray &bytes)
{
    // Most ACLs fit 256 bytes, so the usual case reads in one call.
    bytes.resize(256);
    // The ACL may grow between a look at its size and its reading.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = attributeOf(fd, name, bytes);
        if (size >= 0) {
            bytes.resize(int(size));
            return true;
        }
        // A missing attribute or a file system without extended attributes both mean no ACL: an
        // empty result, not a failure.
        if (errno == ENODATA || errno == ENOTSUP) {
            bytes.clear();
            return true;
        }
        if (errno != ERANGE)
            break;
        // A zero-size buffer makes the call return the attribute's current size without copying
        // it.
        QByteArray none;
        const ssize_t needed = attributeOf(fd, name, none);
        if (needed < 0)
            break;
        // Grows to at least double, so a size that keeps changing still ends within the eight
        // attempts: 256 and a needed 300 give 512.
        bytes.resize(int(std::max<ssize_t>(needed, ssize_t(bytes.size()) * 2)));
    }
    // Saved because clear() may change errno before the caller reads it.
    const int reason = errno;
    bytes.clear();
    errno = reason;
    return false;
}

QByteArray AccessAcl::toBytes() const
{
    QByteArray bytes;
    appendLittleEndian(bytes, kVersion, 4);
    for (const Entry &entry : m_entries) {
        appendLittleEndian(bytes, numberOf(entry.tag), 2);
        appendLittleEndian(bytes, entry.permissions, 2);
        appendLittleEndian(bytes, entry.id, 4);
    }
    return bytes;
}

// Named users, the owning group and named groups get write only if the mask allows it too; the
// mask entry itself grants nothing.
bool AccessAcl::allowsWrite(const Entry &entry) const
{
    if (!(entry.permissions & kWrite))
        return false;
    switch (entry.tag) {
    case Tag::User:
    case Tag::OwningGroup:
    case Tag::Group:
        return m_mask & kWrite;
    case Tag::Mask:
        return false;
    case Tag::Owner:
    case Tag::Others:
        return true;
    }
    return true;
}

bool AccessAcl::isMinimal() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry &entry) {
        return entry.tag == Tag::Owner || entry.tag == Tag::OwningGroup || entry.tag == Tag::Others;
    });
}

// Named users and groups may have many entries, so they have no single answer here and give 0.
unsigned AccessAcl::permissionsOf(Tag tag) const
{
    if (tag == Tag::Mask)
        return m_mask;
    if (tag == Tag::User || tag == Tag::Group)
        return 0;
    for (const Entry &entry : m_entries) {
        if (entry.tag == tag)
            return entry.permissions;
    }
    return 0;
}

// Changes only the owner, owning group and others entries, and keeps the value within 07.
void AccessAcl::setPermissionsOf(Tag tag, unsigned permissions)
{
    if (tag == Tag::User || tag == Tag::Group || tag == Tag::Mask)
        return;
    for (Entry &entry : m_entries) {
        if (entry.tag == tag)
            entry.permissions = permissions & 07;
    }
}

bool AccessAcl::hasMask() const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const Entry &entry) { return entry.tag == Tag::Mask; });
}

mode_t AccessAcl::modeBits() const
{
    // With a mask the group digit of the mode shows the mask, as the system reports it: owner 6,
    // mask 5, others 4 give 0654.
    const unsigned group = hasMask() ? m_mask : permissionsOf(Tag::OwningGroup);
    return mode_t((permissionsOf(Tag::Owner) << 6) | (group << 3) | permissionsOf(Tag::Others));
}

// Checks in the system's order: the owner, then a named user entry, then every matching group
// entry, then others. User and group entries are cut by m_mask.
unsigned AccessAcl::permissionsFor(uid_t user, const std::vector<gid_t> &groups, uid_t owner,
                                   gid_t group) const
{
    if (user == owner)
        return permissionsOf(Tag::Owner);
    for (const Entry &entry : m_entries) {
        if (entry.tag == Tag::User && entry.id == user)
            return entry.permissions & m_mask;
    }
    const auto isIn = [&groups](gid_t id) {
        return std::find(groups.begin(), groups.end(), id) != groups.end();
    };
    std::optional<unsigned> most;
    for (const Entry &entry : m_entries) {
        const bool matches = (entry.tag == Tag::OwningGroup && isIn(group)) ||
                             (entry.tag == Tag::Group && isIn(gid_t(entry.id)));
        const unsigned allowed = entry.permissions & m_mask;
        // Keeps the match with the most bits; on a tie the earlier entry stays.
        if (matches && (!most || bitsOf(allowed) > bitsOf(*most)))
            most = allowed;
    }
    return most ? *most : permissionsOf(Tag::Others);
}

// Gives `newOwner` the owner entry with `permissions` and keeps the old owner's access as a named
// user entry holding its former owner permissions. Any named entries of either user are dropped
// first so neither is listed twice.
void AccessAcl::passOwnership(uid_t oldOwner, uid_t newOwner, unsigned permissions)
{
    const unsigned kept = permissionsOf(Tag::Owner);
    const bool masked = hasMask();
    // Without a mask, the owning group's entry is the one it would bound.
    unsigned mask = masked ? m_mask : permissionsOf(Tag::OwningGroup);
    std::vector<Entry> entries;
    for (Entry entry : m_entries) {
        if (entry.tag == Tag::Mask ||
            (entry.tag == Tag::User && (entry.id == oldOwner || entry.id == newOwner)))
            continue;
        if (masked &&
            (entry.tag == Tag::User || entry.tag == Tag::OwningGroup || entry.tag == Tag::Group))
            entry.permissions &= m_mask;
        if (entry.tag == Tag::Owner)
            entry.permissions = permissions & 07;
        entries.push_back(entry);
    }
    // Widening the mask by the kept bits keeps the old owner's new named entry from being cut
    // below what it had.
    mask |= kept;
    entries.push_back({Tag::User, kept, quint32(oldOwner)});
    entries.push_back({Tag::Mask, mask, kNoId});
    // In the order the system keeps: by tag, a named entry by its id.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &one, const Entry &other) {
        const bool named = one.tag == Tag::User || one.tag == Tag::Group;
        return one.tag != other.tag ? one.tag < other.tag : named && one.id < other.id;
    });
    m_entries = entries;
    m_mask = mask;
}

// Applies a mode as chmod does: each digit can only take bits away, and with a mask the group
// digit bounds the mask instead of the owning group's entry.
AccessAcl AccessAcl::madeWithMode(mode_t mode) const
{
    AccessAcl made = *this;
    const bool masked = hasMask();
    for (Entry &entry : made.m_entries) {
        if (entry.tag == Tag::Owner)
            entry.permissions &= unsigned(mode >> 6) & 07;
        else if (entry.tag == Tag::Others)
            entry.permissions &= unsigned(mode) & 07;
        else if (entry.tag == (masked ? Tag::Mask : Tag::OwningGroup))
            entry.permissions &= unsigned(mode >> 3) & 07;
    }
    if (masked)
        made.m_mask &= unsigned(mode >> 3) & 07;
    return made;
}
