/*
 * Sets up, for one test program, a private mount namespace with a tmpfs and a ramfs in it, and
 * records the result in one process-wide Mounted record that folder() and whyNot() read. enter()
 * takes the namespace and makes its mounts private, creates a base folder under TMPDIR or /tmp,
 * then mounts each kind in a subfolder of it. A kind has either a folder or a reason in whyNot,
 * and its reason is cleared only once its mount succeeds. removeFolders, registered with atexit,
 * unmounts and removes the folders when the program ends.
 */
#include "PrivateMounts.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Mounted
{
    QByteArray base;
    QString folders[2];
    // Calls made before enter() get this reason instead of an empty folder with no explanation.
    QString whyNot[2] = {QStringLiteral("PrivateMounts::enter() was not called."),
                         QStringLiteral("PrivateMounts::enter() was not called.")};
};

Mounted &mounted()
{
    // Built on first use and shared by every call in the process.
    static Mounted state;
    return state;
}

// Both tables are indexed by Kind: WithAcls (0) is tmpfs in "acls", WithoutAcls (1) is ramfs in
// "plain".
const char *const kFileSystems[2] = {"tmpfs", "ramfs"};
const char *const kFolders[2] = {"acls", "plain"};

// The folders where they were mounted go once the program ends: in its
// namespace they are unmounted first, and elsewhere they were empty all
// along.
void removeFolders()
{
    Mounted &state = mounted();
    for (int kind = 0; kind < 2; ++kind) {
        const QByteArray folder = state.base + '/' + kFolders[kind];
        ::umount2(folder.constData(), MNT_DETACH);
        ::rmdir(folder.constData());
    }
    ::rmdir(state.base.constData());
}

QString failure(const char *step)
{
    // Reads errno when called, so it must come straight after the call that failed.
    return QStringLiteral("No file system could be mounted for this program alone (%1: %2).")
        .arg(QString::fromLatin1(step), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

void PrivateMounts::enter()
{
    Mounted &state = mounted();
    QString why;
    if (::unshare(CLONE_NEWNS) != 0)
        why = failure("a mount namespace of its own, which needs root's rights");
    // Nothing mounted here reaches the system's own namespace.
    else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        why = failure("its mounts made private");
    // The namespace reason, empty on success, goes to both kinds; each is cleared again only
    // below, by its own mount.
    for (QString &kind : state.whyNot)
        kind = why;
    if (!why.isEmpty())
        return;
    const char *temporary = std::getenv("TMPDIR");
    // mkdtemp replaces the trailing XXXXXX in place, so the path is kept in a writable QByteArray.
    QByteArray base =
        QByteArray(temporary && *temporary ? temporary : "/tmp") + "/valtrix-mounts-XXXXXX";
    if (!::mkdtemp(base.data())) {
        for (QString &kind : state.whyNot)
            kind = failure("a folder for them");
        return;
    }
    state.base = base;
    // Registered only once the base folder exists, since removeFolders builds its paths from
    // state.base.
    std::atexit(removeFolders);
    // Every user of a test may reach what is mounted there.
    ::chmod(base.constData(), 0755);
    for (int kind = 0; kind < 2; ++kind) {
        const QByteArray folder = base + '/' + kFolders[kind];
        if (::mkdir(folder.constData(), 0755) != 0 ||
            ::mount("none", folder.constData(), kFileSystems[kind], MS_NOSUID | MS_NODEV,
                    kind == WithAcls ? "size=64m,mode=0755" : "mode=0755") != 0) {
            state.whyNot[kind] = failure(kFileSystems[kind]);
            // A failed kind keeps its reason and leaves the other kind to be tried.
            continue;
        }
        state.folders[kind] = QString::fromLocal8Bit(folder);
        state.whyNot[kind].clear();
    }
}

QString PrivateMounts::folder(Kind kind)
{
    return mounted().folders[kind];
}

QString PrivateMounts::whyNot(Kind kind)
{
    return mounted().whyNot[kind];
}

const char *PrivateMounts::nameOf(Kind kind)
{
    return kind == WithAcls ? "on tmpfs, with ACLs" : "on ramfs, without ACLs";
}
