// Any bytes as a folder's access ACL, as the system gives its extended
// attribute: read without a fault, and what is read is a sound ACL: the
// bytes are its header and whole entries, one each of the owner, the owning
// group and the others, a mask where users or groups are named, and no entry
// lets write beyond its permissions, nor a named one beyond the mask.

#include "AccessAcl.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const std::optional<AccessAcl> acl = AccessAcl::parse(bytes);
    if (!acl)
        return 0;
    if (size < 4 || size_t(acl->entries().size()) * 8 + 4 != size)
        fault("read entries that are not the bytes' own");
    int counts[6] = {};
    unsigned mask = 07;
    for (const AccessAcl::Entry &entry : acl->entries()) {
        ++counts[int(entry.tag)];
        if (entry.tag == AccessAcl::Tag::Mask)
            mask = entry.permissions;
    }
    const bool named = counts[int(AccessAcl::Tag::User)] + counts[int(AccessAcl::Tag::Group)] > 0;
    if (counts[int(AccessAcl::Tag::Owner)] != 1 || counts[int(AccessAcl::Tag::OwningGroup)] != 1 ||
        counts[int(AccessAcl::Tag::Others)] != 1 || counts[int(AccessAcl::Tag::Mask)] > 1 ||
        (named && counts[int(AccessAcl::Tag::Mask)] != 1))
        fault("read an ACL that is not sound");
    for (const AccessAcl::Entry &entry : acl->entries()) {
        const bool bounded = entry.tag == AccessAcl::Tag::User ||
                             entry.tag == AccessAcl::Tag::Group ||
                             entry.tag == AccessAcl::Tag::OwningGroup;
        const bool expected = entry.tag != AccessAcl::Tag::Mask && (entry.permissions & 02) &&
                              (!bounded || (mask & 02));
        if (entry.permissions > 07 || acl->allowsWrite(entry) != expected)
            fault("an entry lets write beyond its permissions or the mask");
    }
    return 0;
}
