#include "LineHolders.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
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

// A line as it is known: the device of its terminal and of its devpts instance.
struct KnownLine
{
    QString node;
    QByteArray name; // the node's last part, the terminal's number
    dev_t instance = 0;
    dev_t terminal = 0;
};

QVector<KnownLine> knownAs(const QVector<LineHolders::Line> &lines)
{
    QVector<KnownLine> known;
    for (const LineHolders::Line &line : lines) {
        struct stat own;
        const QByteArray node = QFile::encodeName(line.node);
        if ((line.descriptor >= 0 ? ::fstat(line.descriptor, &own)
                                  : ::stat(node.constData(), &own)) != 0)
            continue;
        known.append({line.node, node.mid(node.lastIndexOf('/') + 1), own.st_dev, own.st_rdev});
    }
    return known;
}

// Which of `lines` the process `pid` has open.
QSet<QString> heldBy(const QByteArray &pid, const QVector<KnownLine> &lines)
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
        // Only a file named as a line's terminal is looked at: stat() asks a
        // file's own file system, which may be slow to answer or hang (a
        // network's, one served by a process).
        const QByteArray path(target, int(length));
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        const auto named = [&name](const KnownLine &line) { return line.name == name; };
        if (std::none_of(lines.begin(), lines.end(), named))
            continue;
        // The file the process has open, wherever its name leads here.
        struct stat file;
        if (::stat(link.constData(), &file) != 0 || !S_ISCHR(file.st_mode))
            continue;
        for (const KnownLine &line : lines) {
            if (file.st_rdev == line.terminal && file.st_dev == line.instance)
                held.insert(line.node);
        }
    }
    ::closedir(descriptors);
    return held;
}

} // namespace

QMap<QString, QStringList> LineHolders::otherProcesses(const QVector<Line> &lines)
{
    QMap<QString, QStringList> holders;
    const QVector<KnownLine> known = knownAs(lines);
    if (known.isEmpty())
        return holders;
    const QByteArray own = QByteArray::number(qint64(::getpid()));
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return holders;
    while (const dirent *process = ::readdir(processes)) {
        const QByteArray pid(process->d_name);
        if (!isNumber(process->d_name) || pid == own)
            continue;
        const QSet<QString> held = heldBy(pid, known);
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
