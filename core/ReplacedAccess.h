#pragma once

#include "AccessAcl.h"

#include <QByteArray>

#include <sys/types.h>
#include <vector>

// What a file made to replace another one lets users do: what the old file
// let them, as its access ACL says (its mode, where it has none), narrowed
// where the new file cannot keep the old one's group or cannot hold an ACL,
// so that no user may do more with the new file than with the old one. The
// new file's owner is the old one's, or, where it cannot be (only root may
// give a file to another user), the writer's, who is then given no more than
// the old file let him do, the old owner keeping his own through the ACL.
class ReplacedAccess
{
public:
    // From the old file's mode and its access ACL's bytes (none where its
    // mode says all). Where the ACL could not be read (`aclRead` false) or
    // is no sound one, who else it let in, or kept out, cannot be told: the
    // owner alone is let in.
    ReplacedAccess(mode_t oldMode, const QByteArray &oldAcl, bool aclRead);

    // Whether the old file's access was read whole.
    bool isKnown() const { return m_known; }
    // The new file is of another group than the old one was.
    void narrowForAnotherGroup();
    // The new file is `writer`'s, in the groups `writerGroups`, where the
    // old one was `oldOwner`'s, of the group `oldGroup` (a user saving over
    // a colleague's file that an ACL lets him write).
    void narrowForAnotherOwner(uid_t oldOwner, gid_t oldGroup, uid_t writer,
                               const std::vector<gid_t> &writerGroups);
    // The new file can hold no ACL: its mode alone says what it lets users
    // do.
    void narrowToMode();
    // Whether an ACL is needed to say it (users or groups are named).
    bool needsAcl() const { return !m_acl.isMinimal(); }
    QByteArray aclBytes() const { return m_acl.toBytes(); }
    const AccessAcl &acl() const { return m_acl; }
    // The new file's mode: its permission bits, as the ACL stands for them,
    // with the old mode's set-user-ID, set-group-ID and sticky bits.
    mode_t mode() const;

private:
    // What every entry of `tag` allows, within the mask where it is bounded
    // by it (7 where the ACL has none).
    unsigned commonTo(AccessAcl::Tag tag) const;

    AccessAcl m_acl;
    mode_t m_special = 0;
    bool m_known = true;
};
