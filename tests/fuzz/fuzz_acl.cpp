// Any bytes as a file's access ACL, as the system gives its extended
// attribute: read without a fault, and what is read is a sound ACL: the
// bytes are its header and whole entries, one each of the owner, the owning
// group and the others, a mask where users or groups are named, and no entry
// lets write beyond its permissions, nor a named one beyond the mask. Written
// again, it is the same bytes. What a file that replaces one with that ACL is
// given (ReplacedAccess) lets no user do more than the old file did, as the
// system checks access, where it keeps the old file's group or not, its owner
// or not (it is then the writer's, whose groups are some of those the ACL
// names), and holds an ACL or not; where it keeps the ACL and the group but
// not the owner, the old owner may do all he could. Where the bytes are no
// sound ACL, it lets in the owner alone. Taken as a folder's default ACL,
// what a file made there takes from them is a sound ACL that lets no user
// do more than they did, nor any class of users more than the file's mode.

#include "AccessAcl.h"
#include "ReplacedAccess.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkSound(const AccessAcl &acl, size_t size)
{
    if (size < 4 || size_t(acl.entries().size()) * 8 + 4 != size)
        fault("read entries that are not the bytes' own");
    int counts[6] = {};
    unsigned mask = 07;
    for (const AccessAcl::Entry &entry : acl.entries()) {
        ++counts[int(entry.tag)];
        if (entry.tag == AccessAcl::Tag::Mask)
            mask = entry.permissions;
    }
    const bool named = counts[int(AccessAcl::Tag::User)] + counts[int(AccessAcl::Tag::Group)] > 0;
    if (counts[int(AccessAcl::Tag::Owner)] != 1 || counts[int(AccessAcl::Tag::OwningGroup)] != 1 ||
        counts[int(AccessAcl::Tag::Others)] != 1 || counts[int(AccessAcl::Tag::Mask)] > 1 ||
        (named && counts[int(AccessAcl::Tag::Mask)] != 1))
        fault("read an ACL that is not sound");
    for (const AccessAcl::Entry &entry : acl.entries()) {
        const bool bounded = entry.tag == AccessAcl::Tag::User ||
                             entry.tag == AccessAcl::Tag::Group ||
                             entry.tag == AccessAcl::Tag::OwningGroup;
        const bool expected = entry.tag != AccessAcl::Tag::Mask && (entry.permissions & 02) &&
                              (!bounded || (mask & 02));
        if (entry.permissions > 07 || acl.allowsWrite(entry) != expected)
            fault("an entry lets write beyond its permissions or the mask");
    }
}

// A file as the system checks access to it: its owner, its group and its
// ACL.
struct File
{
    uid_t owner;
    gid_t group;
    AccessAcl acl;
};

// A user asking for access: his number and his groups.
struct Asker
{
    uid_t uid;
    std::vector<gid_t> groups;
};

// Whether the system lets `asker` have all of `want` on `file`, as the
// system's own check goes: the owner's entry for the owner; a named user's
// entry within the mask; else the first group entry of a group he is in
// that allows all of it, within the mask, and none where he is in a group
// none of whose entries does; else the others' entry.
bool allows(const File &file, const Asker &asker, unsigned want)
{
    const AccessAcl &acl = file.acl;
    const unsigned mask = acl.permissionsOf(AccessAcl::Tag::Mask);
    if (asker.uid == file.owner)
        return (acl.permissionsOf(AccessAcl::Tag::Owner) & want) == want;
    for (const AccessAcl::Entry &entry : acl.entries()) {
        if (entry.tag == AccessAcl::Tag::User && entry.id == asker.uid)
            return (entry.permissions & mask & want) == want;
    }
    const auto isIn = [&](gid_t group) {
        return std::find(asker.groups.begin(), asker.groups.end(), group) != asker.groups.end();
    };
    bool inAGroup = false;
    for (const AccessAcl::Entry &entry : acl.entries()) {
        const bool matches = (entry.tag == AccessAcl::Tag::OwningGroup && isIn(file.group)) ||
                             (entry.tag == AccessAcl::Tag::Group && isIn(gid_t(entry.id)));
        inAGroup = inAGroup || matches;
        if (matches && (entry.permissions & want) == want)
            return (mask & want) == want;
    }
    return !inAGroup && (acl.permissionsOf(AccessAcl::Tag::Others) & want) == want;
}

// The users who may ask: the owner, some named users and one no entry
// names, each in every set of the old group, the new one and some named
// groups.
std::vector<Asker> askersOf(const AccessAcl &acl, uid_t owner, gid_t oldGroup, gid_t newGroup)
{
    std::vector<uid_t> uids{owner, 0xfffffffe};
    std::vector<gid_t> gids{oldGroup, newGroup};
    for (const AccessAcl::Entry &entry : acl.entries()) {
        if (entry.tag == AccessAcl::Tag::User && uids.size() < 5)
            uids.push_back(entry.id);
        if (entry.tag == AccessAcl::Tag::Group && gids.size() < 5)
            gids.push_back(entry.id);
    }
    std::vector<Asker> askers;
    for (const uid_t uid : uids) {
        for (unsigned set = 0; set < (1u << gids.size()); ++set) {
            Asker asker{uid, {}};
            for (size_t i = 0; i < gids.size(); ++i) {
                if (set & (1u << i))
                    asker.groups.push_back(gids[i]);
            }
            askers.push_back(asker);
        }
    }
    return askers;
}

// Checks that no asker may do with `now` what he may not with `before`. The
// new owner, where the owner changed, asks in his own groups alone: the
// owner's entry is his whatever groups he is in.
void checkNoOneGains(const File &before, const File &now, const std::vector<Asker> &askers,
                     const Asker &writer)
{
    for (const Asker &asker : askers) {
        if (now.owner != before.owner && asker.uid == now.owner && asker.groups != writer.groups)
            continue;
        for (unsigned want = 1; want <= 07; ++want) {
            if (allows(now, asker, want) && !allows(before, asker, want))
                fault("a replacement lets a user do what the old file did not");
        }
    }
}

// Checks that the old owner, in any of the askers' groups, may do with `now`
// all he could with `before`.
void checkOwnerKeepsAll(const File &before, const File &now, const std::vector<Asker> &askers)
{
    for (const Asker &asker : askers) {
        if (asker.uid != before.owner)
            continue;
        for (unsigned want = 1; want <= 07; ++want) {
            if (allows(before, asker, want) && !allows(now, asker, want))
                fault("a replacement of another owner takes from the old owner what he could do");
        }
    }
}

// The writers who may take a file over: one of the users the ACL names, or
// one it does not, in none of its groups, in the old one, or in a named one.
std::vector<Asker> writersOf(const AccessAcl &acl, gid_t oldGroup)
{
    uid_t named = 0xfffffffd;
    gid_t group = oldGroup;
    for (const AccessAcl::Entry &entry : acl.entries()) {
        if (entry.tag == AccessAcl::Tag::User)
            named = entry.id;
        if (entry.tag == AccessAcl::Tag::Group)
            group = entry.id;
    }
    std::vector<Asker> writers;
    for (const uid_t uid : {named, uid_t(0xfffffffe)}) {
        for (const std::vector<gid_t> &groups :
             {std::vector<gid_t>(), std::vector<gid_t>{oldGroup}, std::vector<gid_t>{group}})
            writers.push_back({uid, groups});
    }
    return writers;
}

void checkReplacement(const QByteArray &bytes, const AccessAcl &acl)
{
    constexpr uid_t owner = 1000;
    constexpr gid_t oldGroup = 2000;
    constexpr gid_t newGroup = 2001;
    const mode_t mode = acl.modeBits() | S_ISUID | S_ISGID;
    const File before{owner, oldGroup, acl};
    std::vector<Asker> askers = askersOf(acl, owner, oldGroup, newGroup);
    const std::vector<Asker> writers = writersOf(acl, oldGroup);
    for (const Asker &writer : writers) {
        for (const bool anotherOwner : {false, true}) {
            if (!anotherOwner && &writer != &writers.front())
                continue;
            std::vector<Asker> all = askers;
            all.push_back(writer);
            for (const bool anotherGroup : {false, true}) {
                for (const bool noAcl : {false, true}) {
                    ReplacedAccess access(mode, bytes, true);
                    if (anotherOwner)
                        access.narrowForAnotherOwner(owner, oldGroup, writer.uid, writer.groups);
                    if (anotherGroup)
                        access.narrowForAnotherGroup();
                    if (noAcl)
                        access.narrowToMode();
                    if (!anotherOwner && !anotherGroup && !noAcl && access.aclBytes() != bytes)
                        fault("a replacement that keeps all is not given the old ACL");
                    if (noAcl && access.needsAcl())
                        fault("a replacement that can hold no ACL needs one");
                    if (anotherGroup && (access.mode() & S_ISGID))
                        fault("a replacement of another group keeps the set-group-ID bit");
                    if (anotherOwner && (access.mode() & S_ISUID))
                        fault("a replacement of another owner keeps the set-user-ID bit");
                    const std::optional<AccessAcl> given = AccessAcl::parse(access.aclBytes());
                    if (!given || (access.mode() & 0777) != given->modeBits())
                        fault("a replacement is given an ACL that is not sound, or not its mode's");
                    const File now{anotherOwner ? writer.uid : owner,
                                   anotherGroup ? newGroup : oldGroup, *given};
                    checkNoOneGains(before, now, all, writer);
                    if (anotherOwner && !anotherGroup && !noAcl)
                        checkOwnerKeepsAll(before, now, all);
                }
            }
        }
    }
}

// The same bytes as a folder's default ACL: what a file made there with a
// mode takes from it (as NewFileAccess gives a copy whose file has left its
// name) is a sound ACL of the same entries, which lets no user do more than
// the default ACL did, nor any class of users (the owner, the group's class
// within the mask, the others) more than the mode's bits for it.
void checkNewFile(const AccessAcl &folderDefault)
{
    constexpr uid_t owner = 1000;
    constexpr gid_t group = 2000;
    const File before{owner, group, folderDefault};
    const std::vector<Asker> askers = askersOf(folderDefault, owner, group, group + 1);
    for (const mode_t mode : {mode_t(0666), mode_t(0640), mode_t(0)}) {
        const AccessAcl made = folderDefault.madeWithMode(mode);
        const QByteArray bytes = made.toBytes();
        const std::optional<AccessAcl> read = AccessAcl::parse(bytes);
        if (!read || read->toBytes() != bytes ||
            made.entries().size() != folderDefault.entries().size())
            fault("a new file's ACL is not sound, or not its folder's default's entries");
        checkSound(*read, size_t(bytes.size()));
        if ((made.modeBits() & ~mode & 0777) != 0)
            fault("a new file's ACL lets a class of users do more than its mode");
        const File now{owner, group, *read};
        for (const Asker &asker : askers) {
            for (unsigned want = 1; want <= 07; ++want) {
                if (allows(now, asker, want) && !allows(before, asker, want))
                    fault("a new file lets a user do what its folder's default ACL did not");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const std::optional<AccessAcl> acl = AccessAcl::parse(bytes);
    if (!acl) {
        const ReplacedAccess access(0777, bytes, true);
        if (!bytes.isEmpty() && ((access.mode() & 077) != 0 || access.needsAcl()))
            fault("a replacement of a file whose ACL is no sound one lets others in");
        return 0;
    }
    checkSound(*acl, size);
    if (acl->toBytes() != bytes)
        fault("an ACL written again is not the bytes read");
    checkReplacement(bytes, *acl);
    checkNewFile(*acl);
    return 0;
}
