#include "ReplacementRecord.h"

#include "FileCalls.h"

#include <QFile>
#include <QPair>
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

constexpr char kMagic[] = "valtrix replacement record 4\n";
// The records of the versions before, still read, never written: one whose
// lines of files note no stamps, and one whose copies' names derive from its
// own and whose lines of files name no copy either.
constexpr char kUnstampedMagic[] = "valtrix replacement record 3\n";
constexpr char kDerivedNamesMagic[] = "valtrix replacement record 2\n";
constexpr char kStateKey[] = "state ";
constexpr char kEndLine[] = "end\n";
// What fills a record written again shorter than before (see textOf).
constexpr char kPadding = '#';
// A note's line: the index of its file and the note's UTF-8 in hexadecimal.
// Versions of this record before it read past the line.
constexpr char kNoteKey[] = "note";
constexpr char kPrefix[] = ".valtrix-";
constexpr char kRecordSuffix[] = ".job";
constexpr char kUnnamedSuffix[] = ".new";
constexpr char kBackupSuffix[] = ".old";
constexpr int kTokenCharacters = 12;
constexpr int kNameAttempts = 100;
// In a folder that a writer may write into and search but not list, its
// record takes one of these names, the first free, before a drawn one: the
// next writer there, who may not list it either, finds a dead writer's
// record under them. They are tokens in shape, as a program that lists the
// folder reads every record's name.
constexpr char kKnownTokenStem[] = "record";
constexpr int kKnownNames = 8;
constexpr int kNumberWidth = 20;
// The fields of a file's line: "file", the folder's device and inode, the
// copy's inode, the old file's device, inode and owner, the old file's change
// time (seconds and nanoseconds) and size and the copy's modification time
// and size (not in records of the versions before), the name, then the names
// of the copy and of the backup (not in records of derived names).
constexpr int kDerivedNamesFileFields = 8;
constexpr int kUnstampedFileFields = 10;
constexpr int kFileFields = 16;
// Far more than a record of the few files replaced together.
constexpr qint64 kLargestRecord = 1 << 20;
// No one else may write a record, nor read what it says of the user's files.
constexpr mode_t kRecordMode = 0600;
constexpr char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Drawn from the system's source of randomness, which no one can foretell
// from the tokens seen before.
QByteArray newToken()
{
    QByteArray token;
    const int alphabet = int(sizeof(kTokenAlphabet)) - 1;
    for (int i = 0; i < kTokenCharacters; ++i)
        token += kTokenAlphabet[QRandomGenerator::system()->bounded(alphabet)];
    return token;
}

QByteArray knownToken(int index)
{
    const int stem = int(sizeof(kKnownTokenStem)) - 1;
    return kKnownTokenStem + QByteArray::number(index).rightJustified(kTokenCharacters - stem, '0');
}

// The token of the `attempt`th name tried for a record, or for its file
// before it has its name: one known beforehand in a folder that may not be
// listed (`known`), while there are.
QByteArray tokenFor(bool known, int attempt)
{
    return known && attempt < kKnownNames ? knownToken(attempt) : newToken();
}

bool isKnownName(const QByteArray &name, const char *suffix)
{
    for (int i = 0; i < kKnownNames; ++i) {
        if (name == kPrefix + knownToken(i) + suffix)
            return true;
    }
    return false;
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

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The name of a file in the folder itself, never a path.
bool isBareName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

QByteArray recordNameOf(const QByteArray &token)
{
    return kPrefix + token + kRecordSuffix;
}

// A copy's name for file `index`, and its backup's: the same length for a
// file whatever the token, so that a record keeps its size when a name is
// drawn again.
QByteArray copyNameOf(const QByteArray &token, int index)
{
    return kPrefix + token + '.' + QByteArray::number(index);
}

QByteArray backupNameOf(const QByteArray &token, int index)
{
    return copyNameOf(token, index) + kBackupSuffix;
}

// Whether `name` is of the shape this program gives file `index`'s copy
// (or backup) and no other name.
bool isNameOfFile(const QByteArray &name, int index, bool backup)
{
    const int prefix = int(sizeof(kPrefix)) - 1;
    const QByteArray token = name.mid(prefix, kTokenCharacters);
    return isToken(token) &&
           name == (backup ? backupNameOf(token, index) : copyNameOf(token, index));
}

QByteArray fixedNumber(unsigned long long value)
{
    return QByteArray::number(value).rightJustified(kNumberWidth, '0');
}

QByteArray fixedStamp(const FileStamp &stamp)
{
    return fixedNumber(static_cast<unsigned long long>(stamp.seconds)) + ' ' +
           fixedNumber(static_cast<unsigned long long>(stamp.nanoseconds)) + ' ' +
           fixedNumber(static_cast<unsigned long long>(stamp.size));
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

bool isSameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `name` in `folder` is the file open as `fd`.
bool isNamed(int folder, const QByteArray &name, int fd)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           isSameFile(named, held);
}

// Opens the folder held as `folder` to list it (the descriptor may name it
// without opening it): -1 with errno where it may not be listed.
int openListing(int folder)
{
    return ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool mayBeListed(int folder)
{
    const int listed = openListing(folder);
    if (listed < 0)
        return false;
    ::close(listed);
    return true;
}

// A folder as a record acts in it: held, with its identity, and the user
// whose records and copies are acted on.
struct Folder
{
    int fd = -1;
    struct stat identity = {};
    uid_t owner = 0;

    Folder(int held, uid_t user)
        : fd(::fcntl(held, F_DUPFD_CLOEXEC, 0))
        , owner(user)
    {
        if (fd >= 0 && ::fstat(fd, &identity) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~Folder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    bool holds(const ReplacementRecord::Entry &entry) const
    {
        return entry.folderDevice == identity.st_dev && entry.folderInode == identity.st_ino;
    }
};

// What is under a name in a folder, links not followed. A name that cannot
// be looked at counts as something that is not a regular file.
struct Identity
{
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    FileStamp change;
    FileStamp modification;
};

Identity identityAt(int folder, const QByteArray &name)
{
    Identity identity;
    struct stat own;
    if (::fstatat(folder, name.constData(), &own, AT_SYMLINK_NOFOLLOW) == 0) {
        identity.exists = true;
        identity.regular = S_ISREG(own.st_mode);
        identity.device = own.st_dev;
        identity.inode = own.st_ino;
        identity.owner = own.st_uid;
        identity.change = FileStamp::changeOf(own);
        identity.modification = FileStamp::modificationOf(own);
    } else {
        identity.exists = errno != ENOENT;
    }
    return identity;
}

// Whether `found` in `folder` is the copy of the record's `entry`: the
// regular file whose inode the record notes, of the user's, or of the old
// file's owner, to whom a writer that may give files to another user (root)
// gave it before it could take that file's place.
bool isCopyOf(const Folder &folder, const ReplacementRecord::Entry &entry, const Identity &found)
{
    const bool given = entry.oldInode != 0 && found.owner == entry.oldOwner;
    return found.regular && found.device == folder.identity.st_dev && entry.copyInode != 0 &&
           found.inode == entry.copyInode && (found.owner == folder.owner || given);
}

// A record the user may act on: a regular file of the user's that no one
// else may write.
bool isOwnRecord(const struct stat &record, const Folder &folder)
{
    return S_ISREG(record.st_mode) && record.st_uid == folder.owner &&
           (record.st_mode & (S_IWGRP | S_IWOTH)) == 0 && record.st_size <= kLargestRecord;
}

// Reads the user's own record open as `fd`: false when it is not, or no
// longer under `name`.
bool readOwnRecord(const Folder &folder, const QByteArray &name, int fd, QByteArray &text)
{
    struct stat held;
    if (::fstat(fd, &held) != 0 || !isOwnRecord(held, folder))
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    text = file.readAll();
    struct stat named;
    return text.size() <= kLargestRecord &&
           ::fstatat(folder.fd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           isSameFile(named, held);
}

// Opens the user's own record `name` in `folder`, read and written (where
// locks are a network file system's, an exclusive one needs a file open
// for writing), never through a link and only once it was seen to be the
// user's: -1 for anything else.
int openOwnRecord(const Folder &folder, const QByteArray &name, int access)
{
    struct stat seen;
    if (::fstatat(folder.fd, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
        !isOwnRecord(seen, folder))
        return -1;
    const int fd =
        ::openat(folder.fd, name.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat held;
    if (fd >= 0 && (::fstat(fd, &held) != 0 || !isSameFile(held, seen))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes `name` when it is what `belongs` takes for a file of the record's.
// False when it is there still.
template <typename Test>
bool removeIf(const Folder &folder, const QByteArray &name, const Test &belongs)
{
    if (!belongs(identityAt(folder.fd, name)))
        return true;
    return FileCalls::unlinkAt(folder.fd, name.constData()) == 0 || errno == ENOENT;
}

// The versions of records read: this one, and those before.
enum class Version
{
    DerivedNames,
    Unstamped,
    Stamped
};

// The line of file `index` of a record of `version`: of derived names, whose
// copies' names come from the record's `token`, or of one that names them;
// one that notes stamps, or not.
bool parseEntry(const QList<QByteArray> &fields, int index, const QByteArray &token,
                Version version, ReplacementRecord::Entry &entry)
{
    const int expected = version == Version::DerivedNames ? kDerivedNamesFileFields
                         : version == Version::Unstamped  ? kUnstampedFileFields
                                                          : kFileFields;
    if (fields.size() != expected)
        return false;
    bool read = true;
    const auto number = [&](int field) {
        bool ok = false;
        const unsigned long long value = fields.at(field).toULongLong(&ok);
        read = read && ok;
        return value;
    };
    const auto stamp = [&](int field) {
        return FileStamp{static_cast<long long>(number(field)),
                         static_cast<long long>(number(field + 1)),
                         static_cast<long long>(number(field + 2))};
    };
    entry.folderDevice = dev_t(number(1));
    entry.folderInode = ino_t(number(2));
    entry.copyInode = ino_t(number(3));
    entry.oldDevice = dev_t(number(4));
    entry.oldInode = ino_t(number(5));
    entry.oldOwner = uid_t(number(6));
    entry.stamped = version == Version::Stamped;
    int field = 7;
    if (entry.stamped) {
        entry.oldChange = stamp(field);
        entry.copyModification = stamp(field + 3);
        field += 6;
    }
    entry.target = QByteArray::fromHex(fields.at(field));
    const bool derivedNames = version == Version::DerivedNames;
    entry.copyName = derivedNames ? copyNameOf(token, index) : fields.at(field + 1);
    entry.backupName = derivedNames ? backupNameOf(token, index) : fields.at(field + 2);
    return read && isBareName(entry.target) && isNameOfFile(entry.copyName, index, false) &&
           isNameOfFile(entry.backupName, index, true);
}

// A record whose files are not all named in their folders alone, or whose
// copies' names are not of this program's shape, is no record of this
// program's. `token` is the record's, from its name.
bool parse(const QByteArray &text, const QByteArray &token, ReplacementRecord::Content &parsed)
{
    static_assert(sizeof(kMagic) == sizeof(kDerivedNamesMagic) &&
                      sizeof(kMagic) == sizeof(kUnstampedMagic),
                  "one length for all versions");
    Version version;
    if (text.startsWith(kMagic))
        version = Version::Stamped;
    else if (text.startsWith(kUnstampedMagic))
        version = Version::Unstamped;
    else if (text.startsWith(kDerivedNamesMagic))
        version = Version::DerivedNames;
    else
        return false;
    if (text.size() > kLargestRecord || !text.endsWith("\nend\n"))
        return false;
    // A line at a time, and only a line of no more fields than a file's is
    // split: what a record holds costs no more than a few times its size.
    for (int start = int(sizeof(kMagic)) - 1; start < text.size();) {
        const int end = text.indexOf('\n', start);
        const QByteArray line = text.mid(start, end - start);
        start = end + 1;
        if (line.count(' ') >= kFileFields) {
            // No line of a record has that many fields: a file's is no
            // file's then, and anything else is passed over.
            if (line.startsWith("file "))
                return false;
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        const QByteArray &key = fields.first();
        if (key == "state" && fields.size() == 2 && fields.at(1).size() == 1)
            parsed.state = ReplacementRecord::State(fields.at(1).at(0));
        else if (key == "host" && fields.size() == 2)
            parsed.writer.host = QByteArray::fromHex(fields.at(1));
        else if (key == "boot" && fields.size() == 2)
            parsed.writer.boot = fields.at(1);
        else if (key == "pid" && fields.size() == 3) {
            parsed.writer.pid = fields.at(1);
            parsed.writer.start = fields.at(2);
        } else if (key == "locked" && fields.size() == 2)
            parsed.locked = fields.at(1) == "1";
        else if (key == "file") {
            ReplacementRecord::Entry entry;
            if (!parseEntry(fields, parsed.entries.size(), token, version, entry))
                return false;
            parsed.entries.append(entry);
        } else if (key == kNoteKey && fields.size() == 3) {
            // Only told, never acted on: a note that cannot be read is left
            // out.
            bool read = false;
            const int index = fields.at(1).toInt(&read);
            if (read && index >= 0 && index < parsed.entries.size())
                parsed.entries[index].note = QByteArray::fromHex(fields.at(2));
        }
    }
    const char state = parsed.state;
    return !parsed.writer.pid.isEmpty() && !parsed.entries.isEmpty() &&
           (state == ReplacementRecord::Preparing || state == ReplacementRecord::Committing ||
            state == ReplacementRecord::Undoing);
}

// Whether the writer of a record is gone. Its lock says so where the file
// system keeps locks; otherwise its process, when it ran on this computer.
// A writer that cannot be shown dead is taken for living.
bool writerIsDead(int fd, const ReplacementRecord::Content &record)
{
    const ReplacementRecord::Writer &writer = record.writer;
    if (record.locked) {
        if (FileCalls::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EWOULDBLOCK)
            return false;
    }
    // Without /proc nothing can be known of a process.
    if (writer.host != hostName() || startTicks("self").isEmpty())
        return false;
    if (writer.boot != bootId())
        return writer.boot != "-";
    const QByteArray start = startTicks(writer.pid);
    return start.isEmpty() || start != writer.start;
}

// Ends what a record stands for, by its state (see the class), for the
// files in `folder`: false when something is left to do, for which the
// record must stay. A copy that could not take its place stays with it, and
// is tried again. Each file is looked at just before it is touched.
bool settleIn(const Folder &folder, ReplacementRecord::State state,
              const QList<ReplacementRecord::Entry> &entries, QList<int> *notRestored,
              QStringList *notes = nullptr)
{
    bool settled = true;
    for (int i = 0; i < entries.size(); ++i) {
        const ReplacementRecord::Entry &entry = entries.at(i);
        if (!folder.holds(entry))
            continue;
        const QByteArray name = nameOf(entry.target);
        const QByteArray &copy = entry.copyName;
        const QByteArray &backup = entry.backupName;
        const bool hadOld = entry.oldInode != 0;
        const auto isOwn = [&](const Identity &found) {
            return found.regular && found.device == folder.identity.st_dev &&
                   found.owner == folder.owner;
        };
        const auto isCopy = [&](const Identity &found) { return isCopyOf(folder, entry, found); };
        // A copy whose inode was not noted yet has a name of this record's.
        const auto mayBeCopy = [&](const Identity &found) {
            return isCopy(found) || (isOwn(found) && entry.copyInode == 0);
        };
        const auto isOld = [&](const Identity &found) {
            return found.regular && found.device == entry.oldDevice &&
                   found.inode == entry.oldInode && found.owner == entry.oldOwner;
        };
        // A file written since it was noted is left as it was written: in
        // place too, which keeps its identity but never its stamp. A record
        // that noted no stamps cannot tell, and leaves the old file as it is;
        // it puts the old file back over a copy, as it always did.
        const auto isUnchangedOld = [&](const Identity &found) {
            return isOld(found) && entry.stamped && found.change == entry.oldChange;
        };
        const auto isUnchangedCopy = [&](const Identity &found) {
            return isCopy(found) &&
                   (!entry.stamped || found.modification == entry.copyModification);
        };
        if (state == ReplacementRecord::Committing) {
            const Identity target = identityAt(folder.fd, name);
            const bool unchanged = hadOld ? isUnchangedOld(target) : !target.exists;
            if (unchanged && isCopy(identityAt(folder.fd, copy)) &&
                FileCalls::renameAt(folder.fd, copy.constData(), name.constData()) != 0) {
                settled = false;
                continue;
            }
            // Its copy in place, now or before the writer died: what the
            // writer would have told of it once there.
            if (notes && !entry.note.isEmpty() && isCopy(identityAt(folder.fd, name)))
                notes->append(QString::fromUtf8(entry.note));
        } else if (state == ReplacementRecord::Undoing) {
            const Identity placed = identityAt(folder.fd, name);
            const bool restored =
                !isCopy(placed) ||
                (isUnchangedCopy(placed) &&
                 (hadOld ? isOld(identityAt(folder.fd, backup)) &&
                               FileCalls::renameAt(folder.fd, backup.constData(),
                                                   name.constData()) == 0
                         : FileCalls::unlinkAt(folder.fd, name.constData()) == 0));
            if (!restored && notRestored)
                notRestored->append(i);
        }
        settled = removeIf(folder, copy, mayBeCopy) && settled;
        if (hadOld)
            settled = removeIf(folder, backup, isOld) && settled;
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

// Removes a record of the user's that was never given its name (where the
// file system has no unnamed files, a record is written under a second name
// first): it is written in one piece, so it is empty or whole. No copy
// belongs to it yet, and a writer that finds it gone makes another: it goes
// whether its writer lives or not.
void removeUnpublished(const Folder &folder, const QByteArray &name)
{
    const int fd = openOwnRecord(folder, name, O_RDONLY);
    if (fd < 0)
        return;
    QByteArray text;
    if (readOwnRecord(folder, name, fd, text) &&
        (text.isEmpty() || text.startsWith(kMagic) || text.startsWith(kUnstampedMagic)))
        FileCalls::unlinkAt(folder.fd, name.constData());
    ::close(fd);
}

// Whether a record is about `folder`, and the copies it names there are
// the user's where they are.
bool isAboutFolder(const Folder &folder, const QList<ReplacementRecord::Entry> &entries)
{
    bool about = false;
    for (int i = 0; i < entries.size(); ++i) {
        if (!folder.holds(entries.at(i)))
            continue;
        about = true;
        const Identity copy = identityAt(folder.fd, entries.at(i).copyName);
        if (copy.exists && !(copy.regular && copy.owner == folder.owner) &&
            !isCopyOf(folder, entries.at(i), copy))
            return false;
    }
    return about;
}

// Ends a dead writer's record named `name` in `folder`, when it is the
// user's own and about that folder.
void settleIfDead(const Folder &folder, const QByteArray &name, QStringList *notes)
{
    const int fd = openOwnRecord(folder, name, O_RDWR);
    if (fd < 0)
        return;
    QByteArray text;
    ReplacementRecord::Content record;
    const QByteArray token = name.mid(int(sizeof(kPrefix)) - 1, kTokenCharacters);
    if (readOwnRecord(folder, name, fd, text) && parse(text, token, record) &&
        isAboutFolder(folder, record.entries) && writerIsDead(fd, record)) {
        const bool settled = settleIn(folder, record.state, record.entries, nullptr, notes);
        if (record.state == ReplacementRecord::Committing)
            FileCalls::syncFolder(folder.fd);
        // A name known beforehand is taken again by the next writer once it
        // is free: looked at again just before it goes.
        if (settled && isNamed(folder.fd, name, fd))
            FileCalls::unlinkAt(folder.fd, name.constData());
    }
    ::close(fd);
}

// Gives the record written whole under the name `hidden` in `folder` its
// name `recordName`: false with errno when it cannot be, EEXIST when
// another name is to be tried. `linked` when `hidden` still names it too.
bool nameHidden(int folder, const QByteArray &hidden, QByteArray &recordName, bool &linked)
{
    linked = false;
    // A writer that tidied the folder meanwhile may have taken the record
    // for an empty one's left behind (ENOENT): a new one then.
    const auto tryAnother = [] {
        if (errno == ENOENT)
            errno = EEXIST;
        return false;
    };
    if (isKnownName(recordName, kRecordSuffix)) {
        // A name known beforehand may be another writer's by now: the
        // record takes it as a second name, which fails where it is taken,
        // and is never renamed over it. Where the file system has no second
        // names, a drawn name then, which no one takes first.
        linked =
            FileCalls::linkAt(folder, hidden.constData(), folder, recordName.constData(), 0) == 0;
        if (linked)
            return true;
        if (errno == EEXIST || errno == ENOENT)
            return tryAnother();
        recordName = recordNameOf(newToken());
    }
    return FileCalls::renameAt(folder, hidden.constData(), recordName.constData()) == 0 ||
           tryAnother();
}

// This process as the writer: asked of the system once per record, so
// that the record keeps its size each time it is written again.
ReplacementRecord::Writer thisWriter()
{
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray start = startTicks(pid);
    return {hostName(), bootId(), pid, start.isEmpty() ? QByteArray("-") : start};
}

} // namespace

ReplacementRecord::~ReplacementRecord()
{
    closeAll();
}

QByteArray ReplacementRecord::textOf(const Content &content, int size)
{
    QByteArray text = kMagic;
    text += kStateKey + QByteArray(1, char(content.state)) + '\n';
    const Writer &writer = content.writer;
    text += "host " + writer.host.toHex() + '\n' + "boot " + writer.boot + '\n' + "pid " +
            writer.pid + ' ' + writer.start + '\n';
    text += QByteArray("locked ") + (content.locked ? '1' : '0') + '\n';
    for (const Entry &entry : content.entries) {
        text += "file " + fixedNumber(entry.folderDevice) + ' ' + fixedNumber(entry.folderInode) +
                ' ' + fixedNumber(entry.copyInode) + ' ' + fixedNumber(entry.oldDevice) + ' ' +
                fixedNumber(entry.oldInode) + ' ' + fixedNumber(entry.oldOwner) + ' ' +
                fixedStamp(entry.oldChange) + ' ' + fixedStamp(entry.copyModification) + ' ' +
                nameOf(entry.target).toHex() + ' ' + entry.copyName + ' ' + entry.backupName + '\n';
    }
    for (int i = 0; i < content.entries.size(); ++i) {
        const QByteArray &note = content.entries.at(i).note;
        if (!note.isEmpty())
            text += kNoteKey + (' ' + QByteArray::number(i)) + ' ' + note.toHex() + '\n';
    }
    // A line no reader takes for anything fills what is left: one of
    // padding characters, or an empty one.
    const int left = size - text.size() - int(sizeof(kEndLine)) + 1;
    if (left > 0)
        text += QByteArray(left - 1, kPadding) + '\n';
    text += kEndLine;
    return text;
}

bool ReplacementRecord::read(const QByteArray &text, const QByteArray &token, Content &content)
{
    content = Content();
    return parse(text, token, content);
}

QByteArray ReplacementRecord::text() const
{
    return textOf({m_state, m_writer, m_locked, m_entries}, m_size);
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

int ReplacementRecord::publish(int folder, QByteArray &recordName, bool unlistable)
{
    int fd = -1;
    bool unnamed = false;
#ifdef O_TMPFILE
    fd = FileCalls::openAt(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kRecordMode);
    unnamed = fd >= 0;
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return -1;
#endif
    // A token of its own: the name this one is seen under tells no one the
    // record's. In a folder that may not be listed, one known beforehand,
    // where the next writer finds it if this one dies before the record
    // has its name.
    QByteArray hidden;
    for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
        hidden = kPrefix + tokenFor(unlistable, attempt) + kUnnamedSuffix;
        fd = FileCalls::openAt(folder, hidden.constData(),
                               O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, kRecordMode);
        if (fd < 0 && errno != EEXIST)
            return -1;
    }
    if (fd < 0)
        return -1;
    // The lock only tells other writers that this one lives: where the file
    // system keeps no locks, the record says so, and this process's id does
    // it.
    m_locked = FileCalls::flock(fd, LOCK_EX | LOCK_NB) == 0 && m_locked;
    // The record is whole and held before it has its name: no other writer
    // ever sees it otherwise.
    bool named = writeWhole(fd);
    m_size = qMax(m_size, int(text().size()));
    if (named && unnamed) {
        named = FileCalls::linkHeld(fd, folder, recordName.constData()) == 0;
    } else if (named) {
        bool linked = false;
        named = nameHidden(folder, hidden, recordName, linked);
        if (linked)
            FileCalls::unlinkAt(folder, hidden.constData());
    }
    if (named)
        return fd;
    const int reason = errno;
    ::close(fd);
    if (!unnamed)
        FileCalls::unlinkAt(folder, hidden.constData());
    errno = reason;
    return -1;
}

bool ReplacementRecord::nameInFolder(int folder)
{
    // A name drawn for each folder: the record's name in one folder tells
    // no one its name in another. In a folder that may not be listed, the
    // names known beforehand first, as the next writer there can look for
    // no others; one in use is passed over without a record written for it.
    const bool unlistable = !mayBeListed(folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QByteArray name = recordNameOf(tokenFor(unlistable, attempt));
        if (isKnownName(name, kRecordSuffix) && identityAt(folder, name).exists)
            continue;
        if (!m_folders.isEmpty()) {
            // One file for all the folders where they share a file system,
            // so that a state reaches all of them at once; a file of its
            // own in each other folder.
            if (FileCalls::linkAt(m_folders.first(), m_names.first().constData(), folder,
                                  name.constData(), 0) == 0) {
                m_folders.append(folder);
                m_names.append(name);
                return true;
            }
            if (errno == EEXIST)
                continue;
        }
        const int fd = publish(folder, name, unlistable);
        if (fd >= 0) {
            m_fds.append(fd);
            m_folders.append(folder);
            m_names.append(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

bool ReplacementRecord::isNamedIn(int folder, const QByteArray &name) const
{
    for (int fd : qAsConst(m_fds)) {
        if (isNamed(folder, name, fd))
            return true;
    }
    return false;
}

void ReplacementRecord::removeNames()
{
    for (int i = 0; i < m_folders.size(); ++i) {
        if (isNamedIn(m_folders.at(i), m_names.at(i)))
            FileCalls::unlinkAt(m_folders.at(i), m_names.at(i).constData());
    }
    closeAll();
}

void ReplacementRecord::closeAll()
{
    for (int fd : qAsConst(m_fds))
        ::close(fd);
    for (int folder : qAsConst(m_folders))
        ::close(folder);
    m_fds.clear();
    m_folders.clear();
    m_names.clear();
}

bool ReplacementRecord::create(const QList<Entry> &entries)
{
    m_entries = entries;
    m_writer = thisWriter();
    for (int i = 0; i < m_entries.size(); ++i) {
        m_entries[i].copyName = copyNameOf(newToken(), i);
        m_entries[i].backupName = backupNameOf(newToken(), i);
    }
    m_state = Preparing;
    // Each folder once, however its files' paths name it.
    QList<int> folders;
    QList<QPair<dev_t, ino_t>> seen;
    for (const Entry &entry : entries) {
        const QPair<dev_t, ino_t> folder(entry.folderDevice, entry.folderInode);
        if (!seen.contains(folder)) {
            seen.append(folder);
            folders.append(entry.folder);
        }
    }
    m_locked = true;
    for (const int folder : qAsConst(folders)) {
        // Held as long as the record is, whatever becomes of the writer's
        // own descriptors.
        const int held = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
        if (held < 0 || !nameInFolder(held)) {
            const int reason = errno;
            if (held >= 0)
                ::close(held);
            removeNames();
            errno = reason;
            return false;
        }
    }
    // Best effort: the record matters after a power cut only when some copy
    // took its place, and the folders are synced then.
    for (const int folder : qAsConst(m_folders))
        FileCalls::syncFolder(folder);
    return true;
}

bool ReplacementRecord::drawAgain(int index, Name name)
{
    QByteArray &drawn = name == CopyName ? m_entries[index].copyName : m_entries[index].backupName;
    const QByteArray before = drawn;
    drawn = name == CopyName ? copyNameOf(newToken(), index) : backupNameOf(newToken(), index);
    if (setState(m_state))
        return true;
    drawn = before;
    return false;
}

bool ReplacementRecord::setCopyInode(int index, ino_t inode)
{
    m_entries[index].copyInode = inode;
    return setState(m_state);
}

bool ReplacementRecord::setOld(int index, dev_t device, ino_t inode, uid_t owner,
                               const FileStamp &change)
{
    Entry &entry = m_entries[index];
    const bool moved = (entry.oldInode != 0) != (inode != 0) || entry.oldOwner != owner;
    entry.oldDevice = device;
    entry.oldInode = inode;
    entry.oldOwner = owner;
    entry.oldChange = change;
    return moved;
}

void ReplacementRecord::setCopyModification(int index, const FileStamp &modification)
{
    m_entries[index].copyModification = modification;
}

void ReplacementRecord::setNote(int index, const QString &note)
{
    m_entries[index].note = note.toUtf8();
}

bool ReplacementRecord::setState(State state)
{
    const State before = m_state;
    m_state = state;
    // The record keeps its lines, and never gets shorter: written again
    // whole in place, a record torn by a power cut reads as no record of
    // this program's. However far a failed write went, none after it is
    // shorter.
    const QByteArray bytes = text();
    m_size = qMax(m_size, int(bytes.size()));
    errno = 0;
    bool written = true;
    for (int fd : qAsConst(m_fds)) {
        written =
            written &&
            FileCalls::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size() &&
            FileCalls::fsync(fd) == 0;
    }
    if (!written) {
        if (errno == 0)
            errno = ENOSPC;
        m_state = before;
    }
    return written;
}

void ReplacementRecord::finish(State how, QList<int> *notRestored)
{
    if (m_fds.isEmpty())
        return;
    // This writer's copies are owned as its record is (on a file system
    // that gives every file one owner, not by this user).
    struct stat own;
    const uid_t owner = ::fstat(m_fds.first(), &own) == 0 ? own.st_uid : ::geteuid();
    // Removed while still held, so that no other writer takes it for a dead
    // one's in between; kept when something is left to do, for the next
    // writer in the folder.
    for (int i = 0; i < m_folders.size(); ++i) {
        const Folder folder(m_folders.at(i), owner);
        if (folder.fd >= 0 && settleIn(folder, how, m_entries, notRestored) &&
            isNamedIn(folder.fd, m_names.at(i)))
            FileCalls::unlinkAt(folder.fd, m_names.at(i).constData());
    }
    closeAll();
}

void ReplacementRecord::tidy(int held, QStringList *notes)
{
    const Folder folder(held, ::geteuid());
    if (folder.fd < 0)
        return;
    QList<QByteArray> records;
    QList<QByteArray> unnamed;
    const int listed = openListing(folder.fd);
    DIR *listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing) {
        while (const dirent *entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (isRecordName(name, kRecordSuffix))
                records.append(name);
            else if (isRecordName(name, kUnnamedSuffix))
                unnamed.append(name);
        }
        ::closedir(listing);
    } else {
        if (listed >= 0)
            ::close(listed);
        // A folder that may not be listed: its writers' records have names
        // known beforehand there.
        for (int i = 0; i < kKnownNames; ++i) {
            records.append(kPrefix + knownToken(i) + kRecordSuffix);
            unnamed.append(kPrefix + knownToken(i) + kUnnamedSuffix);
        }
    }
    for (const QByteArray &name : qAsConst(records))
        settleIfDead(folder, name, notes);
    for (const QByteArray &name : qAsConst(unnamed))
        removeUnpublished(folder, name);
}
