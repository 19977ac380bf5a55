#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// The process's own memory figures, as the kernel keeps them.
namespace ProcessMemory {

// A line of /proc/self/status ("VmSize", "VmPeak", "VmRSS", "VmHWM") in
// bytes; -1 when it cannot be read.
inline qint64 statusBytes(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The same in megabytes.
inline double statusMegabytes(const QByteArray &name)
{
    const qint64 bytes = statusBytes(name);
    return bytes < 0 ? -1 : bytes / double(1 << 20);
}

// Starts the process's peak memory (VmHWM) again from what it holds now, so
// that each measured stretch's peak is its own.
inline void restartPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace ProcessMemory
