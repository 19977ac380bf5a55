#pragma once

#include <QByteArray>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

// The path of what a file call (FileCalls' hook) is about to touch: `name`
// in the folder held as `folder`, as the system names that folder now.
inline QByteArray calledPath(int folder, const char *name)
{
    QByteArray path;
    if (folder != AT_FDCWD) {
        char held[PATH_MAX];
        const ssize_t length = ::readlink(
            ("/proc/self/fd/" + QByteArray::number(folder)).constData(), held, sizeof(held));
        if (length > 0)
            path = QByteArray(held, int(length));
    }
    if (!name)
        return path;
    return name[0] == '/' || path.isEmpty() ? QByteArray(name) : path + '/' + name;
}
