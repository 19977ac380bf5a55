#include "AvailableMemory.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>

#include "ParallelChunks.h"

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sys/resource.h>
#endif

namespace {

// A cgroup (version 1) without a limit reports one beyond any memory.
constexpr qint64 kNoLimit = qint64(1) << 60;
// The threads that reading and showing a file start beside ParallelChunks'
// (the decoding, the digest, the document's release, the freed memory's).
constexpr int kOtherThreads = 4;
// The address space the C library's allocator keeps for a heap of the
// threads (HEAP_MAX_SIZE on a 64-bit system).
constexpr qint64 kHeapReserve = qint64(64) << 20;
// A thread's stack when the system tells none.
constexpr qint64 kDefaultStack = qint64(8) << 20;

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of the line "<name><separator><number>" of `text`; -1 when
// absent. In kilobytes where the line says "kB".
qint64 namedNumber(const QByteArray &text, const QByteArray &name)
{
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith(name) || line.size() <= name.size())
            continue;
        const char after = line.at(name.size());
        if (after != ':' && after != ' ')
            continue;
        const QList<QByteArray> words = line.mid(name.size() + 1).simplified().split(' ');
        bool number = false;
        const qint64 value = words.value(0).toLongLong(&number);
        if (!number)
            return -1;
        return words.value(1) == "kB" ? value * 1024 : value;
    }
    return -1;
}

// A file holding one number, or "max" (no limit: -1).
qint64 numberFile(const QString &path)
{
    bool number = false;
    const qint64 value = fileText(path).trimmed().toLongLong(&number);
    return number && value < kNoLimit ? value : -1;
}

// The stack of a thread started with the process's defaults.
qint64 threadStackBytes()
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    pthread_attr_t defaults;
    size_t bytes = 0;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &bytes);
        pthread_attr_destroy(&defaults);
    }
    if (bytes > 0)
        return qint64(bytes);
#endif
    return kDefaultStack;
}

// A path of /proc/self/mountinfo, whose space, tab, line break and backslash
// are written as octal escapes ("\040").
QString unescapedPath(const QByteArray &field)
{
    QByteArray path;
    path.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        const QByteArray digits = field.mid(i + 1, 3);
        const bool octal = c == '\\' && digits.size() == 3 &&
                           std::all_of(digits.cbegin(), digits.cend(),
                                       [](char digit) { return digit >= '0' && digit <= '7'; });
        if (octal) {
            path += char(digits.toInt(nullptr, 8));
            i += 3;
        } else {
            path += c;
        }
    }
    return QString::fromUtf8(path);
}

AvailableMemory::Limit resourceLimit(int resource, qint64 used)
{
    AvailableMemory::Limit figures;
#ifdef Q_OS_LINUX
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        figures.limit = qint64(limit.rlim_cur);
#else
    Q_UNUSED(resource)
#endif
    figures.used = used;
    return figures;
}

// Where a control group hierarchy is mounted: its mount point and the group
// it shows there.
struct Mount
{
    QString point;
    QString root;
};

// The mount of the version 2 hierarchy (`version2`), or of the version 1
// hierarchy of the memory controller, from /proc/self/mountinfo's lines
// "<id> <parent> <device> <root> <point> <options> ... - <type> <source> <super options>".
Mount mountOf(const QByteArray &mountinfo, bool version2)
{
    const QList<QByteArray> lines = mountinfo.split('\n');
    for (const QByteArray &line : lines) {
        const int dash = line.indexOf(" - ");
        if (dash < 0)
            continue;
        const QList<QByteArray> fields = line.left(dash).split(' ');
        const QList<QByteArray> after = line.mid(dash + 3).split(' ');
        if (fields.size() < 5 || after.isEmpty())
            continue;
        const bool matches =
            version2 ? after.at(0) == "cgroup2"
                     : after.at(0) == "cgroup" && after.value(2).split(',').contains("memory");
        if (matches)
            return {unescapedPath(fields.at(4)), unescapedPath(fields.at(3))};
    }
    return {};
}

// The limits of the group at `path` of a hierarchy mounted at `mount`, and of
// every group above it there.
QVector<AvailableMemory::Limit> groupLimits(const QString &root, const Mount &mount, QString path,
                                            bool version2)
{
    QVector<AvailableMemory::Limit> limits;
    if (mount.point.isEmpty())
        return limits;
    // The group as the mount shows it: below the group mounted there.
    if (mount.root != QLatin1String("/") && path.startsWith(mount.root))
        path = path.mid(mount.root.size());
    QString group = QDir::cleanPath(QLatin1Char('/') + path);
    while (true) {
        const QString folder = QDir::cleanPath(root + QLatin1Char('/') + mount.point + group);
        AvailableMemory::Limit figures;
        const QByteArray stat = fileText(folder + QStringLiteral("/memory.stat"));
        if (version2) {
            figures.limit = numberFile(folder + QStringLiteral("/memory.max"));
            figures.used = numberFile(folder + QStringLiteral("/memory.current"));
            figures.reclaimable = qMax<qint64>(0, namedNumber(stat, "inactive_file"));
        } else {
            figures.limit = numberFile(folder + QStringLiteral("/memory.limit_in_bytes"));
            figures.used = numberFile(folder + QStringLiteral("/memory.usage_in_bytes"));
            figures.reclaimable = qMax<qint64>(0, namedNumber(stat, "total_inactive_file"));
        }
        if (figures.limit >= 0)
            limits.append(figures);
        if (group == QLatin1String("/"))
            break;
        group = QDir::cleanPath(group + QStringLiteral("/.."));
    }
    return limits;
}

} // namespace

qint64 AvailableMemory::bytes() const
{
    qint64 least = machine;
    const auto take = [&least](const Limit &figures, qint64 reserve) {
        if (figures.limit < 0)
            return;
        // A use not told: the limit alone bounds what is left.
        const qint64 used = qMax<qint64>(0, figures.used - figures.reclaimable);
        const qint64 left = qMax<qint64>(0, figures.limit - used - reserve);
        least = least < 0 ? left : qMin(least, left);
    };
    take(addressSpace, addressSpaceReserve);
    take(data, 0);
    for (const Limit &group : groups)
        take(group, 0);
    return least;
}

AvailableMemory AvailableMemory::read(const QString &root)
{
    AvailableMemory figures;
    const QString proc = root + QStringLiteral("/proc/");
    figures.machine = namedNumber(fileText(proc + QStringLiteral("meminfo")), "MemAvailable");
    const QByteArray status = fileText(proc + QStringLiteral("self/status"));
#ifdef Q_OS_LINUX
    figures.addressSpace = resourceLimit(RLIMIT_AS, namedNumber(status, "VmSize"));
    figures.data = resourceLimit(RLIMIT_DATA, namedNumber(status, "VmData"));
    if (figures.addressSpace.limit >= 0)
        figures.addressSpaceReserve =
            (ParallelChunks::MostChunks + kOtherThreads) * threadStackBytes() + kHeapReserve;
#endif
    // "<id>:<controllers>:<path>": version 2's has the id 0 and no
    // controllers; version 1's memory controller is named.
    const QByteArray mountinfo = fileText(proc + QStringLiteral("self/mountinfo"));
    const QList<QByteArray> lines = fileText(proc + QStringLiteral("self/cgroup")).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        const QString path =
            QString::fromUtf8(line.mid(fields.at(0).size() + fields.at(1).size() + 2));
        const bool version2 = fields.at(0) == "0" && fields.at(1).isEmpty();
        if (!version2 && !fields.at(1).split(',').contains("memory"))
            continue;
        figures.groups += groupLimits(root, mountOf(mountinfo, version2), path, version2);
    }
    return figures;
}
