#pragma once

#include <QByteArray>

#include <optional>
#include <sys/types.h>
#include <vector>

// A file's access ACL as the system gives it in its extended attribute
// "system.posix_acl_access": a version (2), then entries of a tag, the
// permissions and an id, each number little-endian. The mask bounds what the
// named users, the named groups and the owning group are allowed; the owner
// and the others are allowed what their entries say.
class AccessAcl
{
public:
    enum class Tag
    {
        Owner,
        User,
        OwningGroup,
        Group,
        Mask,
        Others
    };
    struct Entry
    {
        Tag tag;
        // Read, write and search, as in a mode's three bits.
        unsigned permissions;
        // The user's or group's number; meaningless for the others' tags.
        quint32 id;
    };

    // The entries of `bytes`; nothing where they are no sound ACL: another
    // version, a length that is no whole number of entries, an unknown tag,
    // permissions beyond the three, the owner's, the owning group's or the
    // others' entry missing or given twice, a second mask, or named entries
    // without a mask.
    static std::optional<AccessAcl> parse(const QByteArray &bytes);
    // The ACL that says what the permission bits of `mode` say: the owner's,
    // the owning group's and the others' entries alone.
    static AccessAcl fromMode(mode_t mode);
    // Reads the access ACL of the file or folder held open as `fd` into
    // `bytes`, through that descriptor and never by a path: true with its
    // bytes, or with none where it has none (its mode says all) or its file
    // system keeps none; false (errno says why) where it cannot be read.
    static bool read(int fd, QByteArray &bytes);
    // The same for the default ACL of the folder held open as `fd` (the
    // extended attribute "system.posix_acl_default"), which a file made in
    // it takes.
    static bool readDefault(int fd, QByteArray &bytes);

    // The bytes of the extended attribute, as parse() reads them.
    QByteArray toBytes() const;
    const std::vector<Entry> &entries() const { return m_entries; }
    // Whether the entry lets its users write, within the mask.
    bool allowsWrite(const Entry &entry) const;
    // Whether the ACL says no more than a mode does: no user or group is
    // named and there is no mask.
    bool isMinimal() const;
    // The permissions of the one entry of `tag`: the owner's, the owning
    // group's, the others' or the mask's (7 where there is none); 0 for a
    // named user's or group's, of which there may be several.
    unsigned permissionsOf(Tag tag) const;
    // Sets the permissions of the owner's, the owning group's or the
    // others' entry (of no other).
    void setPermissionsOf(Tag tag, unsigned permissions);
    // The permission bits of a mode that the ACL stands for: the owner's,
    // the mask's (the owning group's where there is none) and the others'.
    mode_t modeBits() const;
    // What the system lets `user`, in the groups `groups`, do at once with a
    // file of `owner` and of the group `group` that has this ACL. Of several
    // entries of groups he is in, the one that allows the most within the
    // mask: the system grants what one of them allows whole, never what
    // two allow together.
    unsigned permissionsFor(uid_t user, const std::vector<gid_t> &groups, uid_t owner,
                            gid_t group) const;
    // Hands the file from `oldOwner` to `newOwner`, whom the owner's entry
    // then allows `permissions`. The old owner keeps what his entry allowed
    // through a named entry of his own, and every entry that the mask
    // bounded allows no more than it did within that mask, the mask letting
    // the old owner in too (one is made where there was none). A named entry
    // of the new owner's goes: the owner's entry is his.
    void passOwnership(uid_t oldOwner, uid_t newOwner, unsigned permissions);
    // What a file made with the permission bits `mode` in a folder of this
    // default ACL takes from it, as the system makes it: every entry, the
    // owner's, the others' and the mask's (the owning group's where there
    // is none) allowing no more than the mode's bits for them.
    AccessAcl madeWithMode(mode_t mode) const;

private:
    bool hasMask() const;
    static bool readAttribute(int fd, const char *name, QByteArray &bytes);

    std::vector<Entry> m_entries;
    // Where there is no mask (an ACL that says no more than the mode), no
    // entry is bounded.
    unsigned m_mask = 07;
};
