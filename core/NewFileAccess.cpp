#include "NewFileAccess.h"

#include "AccessAcl.h"

#include <QFile>

#include <optional>

namespace {

// The mode a file is made with, before the folder's default ACL or the
// umask takes from it.
constexpr mode_t kMadeMode = 0666;
// What is given where what a new file gets cannot be told.
constexpr mode_t kOwnersAlone = 0600;

// The process's umask as the system tells it, never by setting it (which
// every other thread would see meanwhile).
std::optional<mode_t> processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool read = false;
        const uint mask = line.mid(6).trimmed().toUInt(&read, 8);
        if (read && mask <= 0777)
            return mode_t(mask);
    }
    return std::nullopt;
}

} // namespace

FileAccess NewFileAccess::in(int folder, uid_t owner, gid_t group)
{
    FileAccess access;
    access.owner = owner;
    access.group = group;
    access.mode = kOwnersAlone;
    QByteArray inherited;
    if (!AccessAcl::readDefault(folder, inherited))
        return access;
    if (inherited.isEmpty()) {
        const std::optional<mode_t> mask = processUmask();
        if (mask)
            access.mode = kMadeMode & ~*mask;
        return access;
    }
    // The umask does not count where the folder's default ACL gives the
    // file its entries.
    const std::optional<AccessAcl> acl = AccessAcl::parse(inherited);
    if (!acl)
        return access;
    const AccessAcl made = acl->madeWithMode(kMadeMode);
    access.mode = made.modeBits();
    if (!made.isMinimal())
        access.acl = made.toBytes();
    return access;
}
