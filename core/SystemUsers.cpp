#include "SystemUsers.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Calls `lookUp` with a buffer for the entry's texts that grows while they
// do not fit: the entry found, or null.
template <typename Entry, typename LookUp>
Entry *found(Entry &entry, std::vector<char> &texts, const LookUp &lookUp)
{
    texts.resize(1024);
    for (;;) {
        Entry *result = nullptr;
        const int error = lookUp(&entry, texts.data(), texts.size(), &result);
        if (error != ERANGE || texts.size() >= (size_t(1) << 24))
            return error == 0 ? result : nullptr;
        texts.resize(texts.size() * 2);
    }
}

// Whether the process holds `capability` in its effective set.
bool hasCapability(int capability)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[capability / 32].effective >> (capability % 32)) & 1u;
}

QByteArray procText(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().simplified() : QByteArray();
}

// Whether the process's user namespace is the system's own, which maps
// every user and group to itself.
bool mapsEveryone()
{
    const QByteArray everyone = "0 0 4294967295";
    return procText("/proc/self/uid_map") == everyone && procText("/proc/self/gid_map") == everyone;
}

// The number a user (or group) that the process's user namespace does not
// map is shown as.
unsigned overflowId(const char *path)
{
    bool read = false;
    const unsigned id = procText(path).toUInt(&read);
    return read ? id : 65534;
}

} // namespace

QString SystemUsers::userName(uid_t uid)
{
    struct passwd entry;
    std::vector<char> texts;
    const auto byNumber = [uid](auto... into) { return ::getpwuid_r(uid, into...); };
    const struct passwd *user = found(entry, texts, byNumber);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString SystemUsers::groupName(gid_t gid)
{
    struct group entry;
    std::vector<char> texts;
    const auto byNumber = [gid](auto... into) { return ::getgrgid_r(gid, into...); };
    const struct group *group = found(entry, texts, byNumber);
    return group ? QString::fromLocal8Bit(group->gr_name) : QString::number(gid);
}

std::optional<std::vector<gid_t>> SystemUsers::groupsOf(uid_t uid)
{
    struct passwd entry;
    std::vector<char> texts;
    const auto byNumber = [uid](auto... into) { return ::getpwuid_r(uid, into...); };
    const struct passwd *user = found(entry, texts, byNumber);
    if (!user)
        return std::nullopt;
    std::vector<gid_t> groups(16);
    while (groups.size() < (size_t(1) << 20)) {
        int count = int(groups.size());
        if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) >= 0) {
            groups.resize(size_t(count));
            return groups;
        }
        // The list is longer: `count` says how long.
        groups.resize(std::max(size_t(count), groups.size() * 2));
    }
    return std::nullopt;
}

std::vector<gid_t> SystemUsers::ownGroups()
{
    std::vector<gid_t> groups{::getegid()};
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> others(static_cast<size_t>(count));
        const int given = ::getgroups(count, others.data());
        if (given > 0)
            groups.insert(groups.end(), others.begin(), others.begin() + given);
    }
    return groups;
}

bool SystemUsers::mayActOnFileOf(uid_t owner, gid_t group)
{
    if (!hasCapability(CAP_FOWNER))
        return false;
    // The system grants it only over a file whose owner and group the
    // namespace maps; one it does not map reads as the overflow numbers.
    return mapsEveryone() || (owner != overflowId("/proc/sys/kernel/overflowuid") &&
                              group != overflowId("/proc/sys/kernel/overflowgid"));
}
