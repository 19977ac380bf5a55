#include "ReplacementRecord.h"

#include "FileCalls.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "valtrix replacement record 1\n";
constexpr char kStateKey[] = "state ";
constexpr char kPrefix[] = ".valtrix-";
constexpr char kRecordSuffix[] = ".job";
constexpr char kUnnamedSuffix[] = ".new";
constexpr int kTokenCharacters = 12;
constexpr int kNameAttempts = 100;
constexpr int kNumberWidth = 20;
// Far more than a record of the few files replaced together.
constexpr qint64 kLargestRecord = 1 << 20;
constexpr char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray newToken()
{
    QByteArray token;
    const int alphabet = int(sizeof(kTokenAlphabet)) - 1;
    for (int i = 0; i < kTokenCharacters; ++i)
        token += kTokenAlphabet[QRandomGenerator::global()->bounded(alphabet)];
    return token;
}

bool isToken(const QByteArray &text)
{
    if (text.size() != kTokenCharacters)
        return false;
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray fixedNumber(unsigned long long value)
{
    return QByteArray::number(value).rightJustified(kNumberWidth, '0');
}

QByteArray fileContent(const char *path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

QByteArray hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof(name) - 1);
    return QByteArray(name);
}

// This boot of the computer; "-" where the system does not say.
QByteArray bootId()
{
    const QByteArray id = fileContent("/proc/sys/kernel/random/boot_id");
    return id.isEmpty() ? QByteArrayLiteral("-") : id;
}

// When the process started, in clock ticks since the boot: with its id, it
// tells a living writer from a later process that got the same id.
QByteArray startTicks(const QByteArray &pid)
{
    const QByteArray stat = fileContent("/proc/" + pid + "/stat");
    const int name = stat.lastIndexOf(')');
    if (name < 0)
        return QByteArray();
    // The fields after the name start with the third; the start is the 22nd.
    const QList<QByteArray> fields = stat.mid(name + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

struct Identity
{
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
};

Identity identityOf(const QByteArray &path)
{
    Identity identity;
    struct stat own;
    if (::lstat(path.constData(), &own) == 0) {
        identity.exists = true;
        identity.regular = S_ISREG(own.st_mode);
        identity.device = own.st_dev;
        identity.inode = own.st_ino;
    }
    return identity;
}

// Removes `path` when it is the regular file with the inode given (any,
// for 0: a copy whose inode was not noted yet has a name of this record's).
// False when it is there still.
bool removeOwn(const QByteArray &path, ino_t inode)
{
    const Identity found = identityOf(path);
    if (found.regular && (inode == 0 || found.inode == inode))
        return FileCalls::unlink(path.constData()) == 0 || errno == ENOENT;
    return true;
}

// What a record holds once read.
struct Parsed
{
    ReplacementRecord::State state = ReplacementRecord::Preparing;
    QByteArray host;
    QByteArray boot;
    QByteArray pid;
    QByteArray start;
    bool locked = false;
    QList<ReplacementRecord::Entry> entries;
};

bool parse(const QByteArray &text, const QByteArray &folder, Parsed &parsed)
{
    if (!text.startsWith(kMagic) || !text.endsWith("\nend\n"))
        return false;
    const QList<QByteArray> lines = text.mid(int(sizeof(kMagic)) - 1).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const QByteArray &key = fields.first();
        if (key == "state" && fields.size() == 2 && fields.at(1).size() == 1)
            parsed.state = ReplacementRecord::State(fields.at(1).at(0));
        else if (key == "host" && fields.size() == 2)
            parsed.host = QByteArray::fromHex(fields.at(1));
        else if (key == "boot" && fields.size() == 2)
            parsed.boot = fields.at(1);
        else if (key == "pid" && fields.size() == 3) {
            parsed.pid = fields.at(1);
            parsed.start = fields.at(2);
        } else if (key == "locked" && fields.size() == 2)
            parsed.locked = fields.at(1) == "1";
        else if (key == "file" && fields.size() == 5) {
            ReplacementRecord::Entry entry;
            entry.copyInode = ino_t(fields.at(1).toULongLong());
            entry.oldDevice = dev_t(fields.at(2).toULongLong());
            entry.oldInode = ino_t(fields.at(3).toULongLong());
            entry.target = QByteArray::fromHex(fields.at(4));
            if (!entry.target.startsWith('/'))
                entry.target = folder + '/' + entry.target;
            parsed.entries.append(entry);
        }
    }
    const char state = parsed.state;
    return !parsed.pid.isEmpty() && !parsed.entries.isEmpty() &&
           (state == ReplacementRecord::Preparing || state == ReplacementRecord::Committing ||
            state == ReplacementRecord::Undoing);
}

// Whether the writer of a record is gone. Its lock says so where the file
// system keeps locks; otherwise its process, when it ran on this computer.
// A writer that cannot be shown dead is taken for living.
bool writerIsDead(int fd, const Parsed &record)
{
    if (record.locked) {
        if (FileCalls::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EWOULDBLOCK)
            return false;
    }
    // Without /proc nothing can be known of a process.
    if (record.host != hostName() || startTicks("self").isEmpty())
        return false;
    if (record.boot != bootId())
        return record.boot != "-";
    const QByteArray start = startTicks(record.pid);
    return start.isEmpty() || start != record.start;
}

QByteArray copyPathOf(const QByteArray &token, const ReplacementRecord::Entry &entry, int index)
{
    return folderOf(entry.target) + '/' + kPrefix + token + '.' + QByteArray::number(index);
}

QByteArray backupPathOf(const QByteArray &token, const ReplacementRecord::Entry &entry, int index)
{
    return copyPathOf(token, entry, index) + ".old";
}

// Ends what a record stands for, by its state (see the class): false when
// something is left to do, for which the record must stay. A copy that
// could not take its place stays with it, and is tried again.
bool settle(ReplacementRecord::State state, const QByteArray &token,
            const QList<ReplacementRecord::Entry> &entries, QList<int> *notRestored)
{
    bool settled = true;
    for (int i = 0; i < entries.size(); ++i) {
        const ReplacementRecord::Entry &entry = entries.at(i);
        const QByteArray copy = copyPathOf(token, entry, i);
        const QByteArray backup = backupPathOf(token, entry, i);
        const bool hadOld = entry.oldInode != 0;
        const Identity target = identityOf(entry.target);
        if (state == ReplacementRecord::Committing) {
            const Identity found = identityOf(copy);
            const bool ownCopy = found.regular && found.inode == entry.copyInode;
            // A file changed by someone else since is left as it is.
            const bool unchanged = hadOld ? target.exists && target.device == entry.oldDevice &&
                                                target.inode == entry.oldInode
                                          : !target.exists;
            if (ownCopy && unchanged &&
                FileCalls::rename(copy.constData(), entry.target.constData()) != 0) {
                settled = false;
                continue;
            }
        } else if (state == ReplacementRecord::Undoing && target.exists &&
                   target.inode == entry.copyInode && entry.copyInode != 0) {
            const Identity saved = identityOf(backup);
            const bool restored =
                hadOld ? saved.regular && saved.inode == entry.oldInode &&
                             FileCalls::rename(backup.constData(), entry.target.constData()) == 0
                       : FileCalls::unlink(entry.target.constData()) == 0;
            if (!restored && notRestored)
                notRestored->append(i);
        }
        settled = removeOwn(copy, entry.copyInode) && settled;
        if (hadOld)
            settled = removeOwn(backup, entry.oldInode) && settled;
    }
    return settled;
}

bool isRecordName(const QByteArray &name, const char *suffix)
{
    const int prefix = int(sizeof(kPrefix)) - 1;
    return name.size() == prefix + kTokenCharacters + int(std::strlen(suffix)) &&
           name.startsWith(kPrefix) && name.endsWith(suffix) &&
           isToken(name.mid(prefix, kTokenCharacters));
}

// Removes a record that was never given its name (where the file system
// has no unnamed files, a record is written under a second name first): it
// is written in one piece, so it is empty or whole. No copy belongs to it
// yet, and a writer that finds it gone makes another: it goes whether its
// writer lives or not.
void removeUnpublished(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_size <= kLargestRecord) {
        QFile file;
        const QByteArray text = file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                                    ? file.readAll()
                                    : QByteArray("unread");
        const Identity named = identityOf(path);
        if ((text.isEmpty() || text.startsWith(kMagic)) && named.inode == held.st_ino &&
            named.device == held.st_dev)
            FileCalls::unlink(path.constData());
    }
    ::close(fd);
}

// Ends a dead writer's record named `name` in `folder`.
void settleIfDead(const QByteArray &folder, const QByteArray &name)
{
    const QByteArray path = folder + '/' + name;
    const QByteArray token = name.mid(int(sizeof(kPrefix)) - 1, kTokenCharacters);
    const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held;
    Parsed record;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_size <= kLargestRecord) {
        QFile file;
        const bool read = file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        const Identity named = identityOf(path);
        if (read && parse(file.readAll(), folder, record) && writerIsDead(fd, record) &&
            named.inode == held.st_ino && named.device == held.st_dev) {
            const bool settled = settle(record.state, token, record.entries, nullptr);
            if (record.state == ReplacementRecord::Committing)
                FileCalls::syncFolder(folder.constData());
            if (settled)
                FileCalls::unlink(path.constData());
        }
    }
    ::close(fd);
}

} // namespace

ReplacementRecord::~ReplacementRecord()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray ReplacementRecord::text() const
{
    QByteArray text = kMagic;
    text += kStateKey + QByteArray(1, char(m_state)) + '\n';
    text += "host " + hostName().toHex() + '\n';
    text += "boot " + bootId() + '\n';
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray start = startTicks(pid);
    text += "pid " + pid + ' ' + (start.isEmpty() ? QByteArray("-") : start) + '\n';
    text += QByteArray("locked ") + (m_locked ? '1' : '0') + '\n';
    for (const Entry &entry : m_entries) {
        const QByteArray target = folderOf(entry.target) == m_folder
                                      ? entry.target.mid(entry.target.lastIndexOf('/') + 1)
                                      : entry.target;
        text += "file " + fixedNumber(entry.copyInode) + ' ' + fixedNumber(entry.oldDevice) + ' ' +
                fixedNumber(entry.oldInode) + ' ' + target.toHex() + '\n';
    }
    text += "end\n";
    return text;
}

bool ReplacementRecord::writeWhole(int fd) const
{
    const QByteArray bytes = text();
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = FileCalls::write(fd, data, size_t(left));
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return FileCalls::fsync(fd) == 0;
}

bool ReplacementRecord::create(const QByteArray &folder, const QList<Entry> &entries)
{
    m_folder = folder;
    m_entries = entries;
    m_state = Preparing;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_token = newToken();
        const QByteArray name = m_folder + '/' + kPrefix + m_token + kRecordSuffix;
        int fd = -1;
        bool unnamed = false;
#ifdef O_TMPFILE
        fd = FileCalls::open(m_folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        unnamed = fd >= 0;
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
#endif
        const QByteArray hidden = m_folder + '/' + kPrefix + m_token + kUnnamedSuffix;
        if (fd < 0)
            fd = FileCalls::open(hidden.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The lock only tells other writers that this one lives: where the
        // file system keeps no locks, the record says so, and this
        // process's id does it.
        m_locked = FileCalls::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // The record is whole and held before it has its name: no other
        // writer ever sees it otherwise.
        if (!writeWhole(fd)) {
            const int reason = errno;
            ::close(fd);
            if (!unnamed)
                FileCalls::unlink(hidden.constData());
            errno = reason;
            return false;
        }
        bool named;
        if (unnamed) {
            named = FileCalls::linkUnnamed(fd, name.constData()) == 0;
        } else {
            // A writer that tidied the folder meanwhile may have taken the
            // record for an empty one's left behind (ENOENT): a new one then.
            named = FileCalls::rename(hidden.constData(), name.constData()) == 0;
            if (!named && errno == ENOENT)
                errno = EEXIST;
        }
        if (named) {
            m_fd = fd;
            // Best effort: the record matters after a power cut only when
            // some copy took its place, and the folder is synced then.
            FileCalls::syncFolder(m_folder.constData());
            return true;
        }
        const int reason = errno;
        ::close(fd);
        if (!unnamed)
            FileCalls::unlink(hidden.constData());
        if (reason != EEXIST) {
            errno = reason;
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

QByteArray ReplacementRecord::copyPath(int index) const
{
    return copyPathOf(m_token, m_entries.at(index), index);
}

QByteArray ReplacementRecord::backupPath(int index) const
{
    return backupPathOf(m_token, m_entries.at(index), index);
}

bool ReplacementRecord::setCopyInode(int index, ino_t inode)
{
    m_entries[index].copyInode = inode;
    return setState(m_state);
}

bool ReplacementRecord::setState(State state)
{
    const State before = m_state;
    m_state = state;
    // The record keeps its size and lines: written again whole in place, a
    // record torn by a power cut reads as no record of this program's.
    const QByteArray bytes = text();
    errno = 0;
    const bool written =
        FileCalls::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size() &&
        FileCalls::fsync(m_fd) == 0;
    if (!written) {
        if (errno == 0)
            errno = ENOSPC;
        m_state = before;
    }
    return written;
}

void ReplacementRecord::finish(State how, QList<int> *notRestored)
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no other writer takes it for a dead
    // one's in between; kept when something is left to do, for the next
    // writer in the folder.
    if (settle(how, m_token, m_entries, notRestored))
        FileCalls::unlink((m_folder + '/' + kPrefix + m_token + kRecordSuffix).constData());
    ::close(m_fd);
    m_fd = -1;
}

void ReplacementRecord::tidy(const QByteArray &folder)
{
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    QList<QByteArray> records;
    QList<QByteArray> unnamed;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (isRecordName(name, kRecordSuffix))
            records.append(name);
        else if (isRecordName(name, kUnnamedSuffix))
            unnamed.append(name);
    }
    ::closedir(listing);
    for (const QByteArray &name : qAsConst(records))
        settleIfDead(folder, name);
    for (const QByteArray &name : qAsConst(unnamed))
        removeUnpublished(folder + '/' + name);
}
