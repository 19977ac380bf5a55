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

    const std::vector<Entry> &entries() const { return m_entries; }
    // Whether the entry lets its users write, within the mask.
    bool allowsWrite(const Entry &entry) const;

private:
    std::vector<Entry> m_entries;
    // Where there is no mask (an ACL that says no more than the mode), no
    // entry is bounded.
    unsigned m_mask = 07;
};
