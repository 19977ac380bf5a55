#include "LineHolders.h"

#include <QFile>
#include <QSet>

#include <cctype>
#include <climits>
#include <dirent.h>
#include <unistd.h>

namespace {

bool isNumber(const char *name)
{
    if (!*name)
        return false;
    for (; *name; ++name) {
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    }
    return true;
}

QByteArray readProcFile(const QByteArray &pid, const char *file)
{
    QFile text(QString::fromLatin1("/proc/" + pid + '/' + file));
    return text.open(QIODevice::ReadOnly) ? text.readAll().trimmed() : QByteArray();
}

// A child holds this process's lines only between its fork and its exec,
// where nothing reads them.
bool isOwnChild(const QByteArray &pid)
{
    const QByteArray stat = readProcFile(pid, "stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 && fields.at(1).toLongLong() == qint64(::getpid());
}

// Which of `nodes` the process `pid` has open.
QSet<QString> heldBy(const QByteArray &pid, const QStringList &nodes)
{
    QSet<QString> held;
    const QByteArray folder = "/proc/" + pid + "/fd";
    DIR *descriptors = ::opendir(folder.constData());
    if (!descriptors)
        return held;
    while (const dirent *descriptor = ::readdir(descriptors)) {
        if (!isNumber(descriptor->d_name))
            continue;
        char target[PATH_MAX];
        const QByteArray link = folder + '/' + descriptor->d_name;
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        if (length <= 0 || length >= ssize_t(sizeof target))
            continue;
        const QString node = QFile::decodeName(QByteArray(target, int(length)));
        if (nodes.contains(node))
            held.insert(node);
    }
    ::closedir(descriptors);
    return held;
}

} // namespace

QMap<QString, QStringList> LineHolders::otherProcesses(const QStringList &nodes)
{
    QMap<QString, QStringList> holders;
    if (nodes.isEmpty())
        return holders;
    const QByteArray own = QByteArray::number(qint64(::getpid()));
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return holders;
    while (const dirent *process = ::readdir(processes)) {
        const QByteArray pid(process->d_name);
        if (!isNumber(process->d_name) || pid == own)
            continue;
        const QSet<QString> held = heldBy(pid, nodes);
        if (held.isEmpty() || isOwnChild(pid))
            continue;
        const QString name = QString::fromLatin1(pid) + " (" +
                             QString::fromLocal8Bit(readProcFile(pid, "comm")) + ')';
        for (const QString &node : held)
            holders[node].append(name);
    }
    ::closedir(processes);
    return holders;
}
