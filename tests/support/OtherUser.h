#pragma once

#include <QByteArray>

#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// What `work` says, run in a child process as the user `uid` with the
// group `gid` and the further groups `groups`, as `setpriv --reuid --regid
// --groups` would: the rights of a user who is not root, which root's own
// would hide. Nothing when this process may not become another user (only
// root may).
template <typename Work>
std::optional<QByteArray> saidAsUserInGroups(uid_t uid, gid_t gid, const std::vector<gid_t> &groups,
                                             const Work &work)
{
    int said[2];
    if (::pipe2(said, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[0]);
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(1);
        const QByteArray text = work();
        ::_exit(::write(said[1], text.constData(), size_t(text.size())) == text.size() ? 0 : 1);
    }
    ::close(said[1]);
    QByteArray text;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(said[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, int(got));
    ::close(said[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

// The same as the user `uid` with that user's group alone, as `setpriv
// --reuid --regid --clear-groups` would.
template <typename Work>
std::optional<QByteArray> saidAsUser(uid_t uid, const Work &work)
{
    return saidAsUserInGroups(uid, gid_t(uid), {}, work);
}

// While it lives, this whole process (every thread) acts as the user `uid`
// with the group `gid` and the further groups `groups`, for work that must
// run in this process (a save through Core, a report's printer), keeping
// root's saved rights to come back. acts() is false where this process may
// not act as another user (only root may); it then acts as itself.
class ActingAs
{
public:
    ActingAs(uid_t uid, gid_t gid, const std::vector<gid_t> &groups)
    {
        const int count = ::getgroups(0, nullptr);
        m_groups.resize(size_t(count > 0 ? count : 0));
        if (count >= 0 && ::getgroups(count, m_groups.data()) == count &&
            ::setgroups(groups.size(), groups.data()) == 0) {
            m_grouped = true;
            m_acts = ::setresgid(gid_t(-1), gid, gid_t(-1)) == 0 &&
                     ::setresuid(uid_t(-1), uid, uid_t(-1)) == 0;
        }
    }
    ~ActingAs()
    {
        if (m_grouped && (::setresuid(uid_t(-1), m_uid, uid_t(-1)) != 0 ||
                          ::setresgid(gid_t(-1), m_gid, gid_t(-1)) != 0 ||
                          ::setgroups(m_groups.size(), m_groups.data()) != 0))
            ::abort();
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool acts() const { return m_acts; }

private:
    const uid_t m_uid = ::geteuid();
    const gid_t m_gid = ::getegid();
    std::vector<gid_t> m_groups;
    bool m_grouped = false;
    bool m_acts = false;
};
