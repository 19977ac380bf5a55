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
