#include "FileMemoryBound.h"

#include <QFile>
#include <QList>

#include <cmath>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

// A line "<name>: <number> kB" of a /proc file, in bytes; -1 when absent.
qint64 procKilobytes(const QString &path, const QByteArray &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith(name + ':'))
            continue;
        bool number = false;
        const qint64 kilobytes =
            line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong(&number);
        return number ? kilobytes * 1024 : -1;
    }
    return -1;
}

// The least of two limits, either unknown (-1).
qint64 least(qint64 a, qint64 b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

#ifdef Q_OS_LINUX
// What the process may still take under `resource`, of which it holds `used`.
qint64 underLimit(int resource, qint64 used)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || used < 0)
        return -1;
    return qMax<qint64>(0, qint64(limit.rlim_cur) - used);
}
#endif

QString megabytes(qint64 bytes)
{
    return QString::number(qMax<qint64>(1, qint64(std::ceil(bytes / 1048576.0))));
}

} // namespace

QString FileMemoryBound::refusal(qint64 memoryBytes, qint64 fileBytes, qint64 availableBytes)
{
    if (memoryBytes > TimesFileSize * qMax<qint64>(0, fileBytes) + AllowanceBytes) {
        return tr("Opening it would take about %1 MB of memory, more than ten times its size "
                  "(%2 MB).")
            .arg(megabytes(memoryBytes), megabytes(fileBytes));
    }
    if (availableBytes >= 0 && memoryBytes > availableBytes) {
        return tr("Opening it would take about %1 MB of memory, more than the %2 MB this "
                  "computer has free now.")
            .arg(megabytes(memoryBytes), megabytes(availableBytes));
    }
    return QString();
}

QString FileMemoryBound::refusal(qint64 memoryBytes, qint64 fileBytes)
{
    // What the machine has is read only for a file that may take more than
    // any file's page does: the system's figures are read from files.
    return refusal(memoryBytes, fileBytes,
                   memoryBytes > AllowanceBytes ? availableBytes() : qint64(-1));
}

qint64 FileMemoryBound::availableBytes()
{
    qint64 available = procKilobytes(QStringLiteral("/proc/meminfo"), "MemAvailable");
#ifdef Q_OS_LINUX
    const QString status = QStringLiteral("/proc/self/status");
    available = least(available, underLimit(RLIMIT_AS, procKilobytes(status, "VmSize")));
    available = least(available, underLimit(RLIMIT_DATA, procKilobytes(status, "VmData")));
#endif
    return available;
}
