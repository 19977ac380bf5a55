#include "ReplacedAccess.h"

#include <sys/stat.h>

ReplacedAccess::ReplacedAccess(mode_t oldMode, const QByteArray &oldAcl, bool aclRead)
    : m_acl(AccessAcl::fromMode(oldMode))
    , m_special(oldMode & (S_ISUID | S_ISGID | S_ISVTX))
{
    const std::optional<AccessAcl> acl =
        aclRead && !oldAcl.isEmpty() ? AccessAcl::parse(oldAcl) : std::nullopt;
    m_known = aclRead && (oldAcl.isEmpty() || acl);
    if (acl)
        m_acl = *acl;
    else if (!m_known)
        m_acl = AccessAcl::fromMode(oldMode & S_IRWXU);
}

void ReplacedAccess::narrowForAnotherGroup()
{
    // A named user is given his own entry before any group is asked, in
    // the new file as in the old. A member of the new group who was no
    // member of the old one was given what the named groups he is in gave
    // him, or else what the others were: the owning group's entry gives no
    // more than the old one, the others' and every named group's. A member
    // of the old group who is none of the new one now falls to the named
    // groups he is in, or else to the others: theirs gives no more than the
    // old group's within the mask.
    const unsigned group = m_acl.permissionsOf(AccessAcl::Tag::OwningGroup);
    const unsigned others = m_acl.permissionsOf(AccessAcl::Tag::Others);
    const unsigned mask = m_acl.permissionsOf(AccessAcl::Tag::Mask);
    m_acl.setPermissionsOf(AccessAcl::Tag::OwningGroup,
                           group & others & commonTo(AccessAcl::Tag::Group));
    m_acl.setPermissionsOf(AccessAcl::Tag::Others, others & group & mask);
    // A program run from it would take the new group's rights.
    m_special &= ~mode_t(S_ISGID);
}

void ReplacedAccess::narrowForAnotherOwner(uid_t oldOwner, gid_t oldGroup, uid_t writer,
                                           const std::vector<gid_t> &writerGroups)
{
    // A program run from it would take the new owner's rights.
    m_special &= ~mode_t(S_ISUID);
    // Where who else was let in is not known, the new file stays its
    // writer's alone.
    if (!m_known)
        return;
    m_acl.passOwnership(oldOwner, writer,
                        m_acl.permissionsFor(writer, writerGroups, oldOwner, oldGroup));
}

void ReplacedAccess::narrowToMode()
{
    // Without their own entries the named users and groups fall to the
    // owning group, where they are in it, or else to the others: the mode
    // gives each of the two no more than every named entry within the
    // mask, and the owning group no more than its entry within the mask.
    const unsigned named = commonTo(AccessAcl::Tag::User) & commonTo(AccessAcl::Tag::Group);
    const unsigned mask = m_acl.permissionsOf(AccessAcl::Tag::Mask);
    const unsigned owner = m_acl.permissionsOf(AccessAcl::Tag::Owner);
    const unsigned group = m_acl.permissionsOf(AccessAcl::Tag::OwningGroup) & mask & named;
    const unsigned others = m_acl.permissionsOf(AccessAcl::Tag::Others) & named;
    m_acl = AccessAcl::fromMode(mode_t((owner << 6) | (group << 3) | others));
}

mode_t ReplacedAccess::mode() const
{
    return m_acl.modeBits() | m_special;
}

unsigned ReplacedAccess::commonTo(AccessAcl::Tag tag) const
{
    unsigned common = 07;
    for (const AccessAcl::Entry &entry : m_acl.entries()) {
        if (entry.tag == tag)
            common &= entry.permissions & m_acl.permissionsOf(AccessAcl::Tag::Mask);
    }
    return common;
}
