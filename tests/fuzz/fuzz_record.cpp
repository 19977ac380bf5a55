// Any bytes as a replacement record's file, as the next writer in a folder
// reads one that a dead writer left there (ReplacementRecord::read): read
// without a fault, in memory that grows with the text alone. What is read is
// a record this program could act on: a state it knows, a writer's process,
// at least one file, each named in its folder alone, its copy's and backup's
// names of this program's shape for its index. Written again, padded to any
// length or not, it reads as the same record; and written again from what
// that reads, it is the same text, which the record's own writer writes in
// place however often its state changes.
//
// The input's first byte chooses the token the record's name would hold
// (the copies of the oldest records are named after it), the rest is the
// record's text.

#include "ReplacementRecord.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The tokens a record's name may hold: one of the names known beforehand,
// and drawn ones.
const char *const kTokens[] = {"record000000", "a1B2c3D4e5F6", "ZZZZZZZZZZZZ", "000000000000"};

bool isBareName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

// Whether `name` is the shape this program gives file `index`'s copy, or
// its backup: ".valtrix-" and a token of 12 letters and digits, ".<index>",
// and ".old" for a backup.
bool isNameOfFile(const QByteArray &name, int index, bool backup)
{
    const QByteArray prefix = ".valtrix-";
    const QByteArray suffix = '.' + QByteArray::number(index) + (backup ? ".old" : "");
    if (name.size() != prefix.size() + 12 + suffix.size() || !name.startsWith(prefix) ||
        !name.endsWith(suffix))
        return false;
    for (const char c : name.mid(prefix.size(), 12)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

void checkActable(const ReplacementRecord::Content &record)
{
    const char state = record.state;
    if (state != ReplacementRecord::Preparing && state != ReplacementRecord::Committing &&
        state != ReplacementRecord::Undoing)
        fault("read a record of a state this program does not know");
    if (record.writer.pid.isEmpty() || record.entries.isEmpty())
        fault("read a record that names no writer's process or no file");
    for (int i = 0; i < record.entries.size(); ++i) {
        const ReplacementRecord::Entry &entry = record.entries.at(i);
        if (!isBareName(entry.target))
            fault("read a record whose file is not named in its folder alone");
        if (!isNameOfFile(entry.copyName, i, false) || !isNameOfFile(entry.backupName, i, true))
            fault("read a record whose copy or backup is not named as this program names them");
    }
}

bool sameEntry(const ReplacementRecord::Entry &one, const ReplacementRecord::Entry &other)
{
    return one.target == other.target && one.folderDevice == other.folderDevice &&
           one.folderInode == other.folderInode && one.oldDevice == other.oldDevice &&
           one.oldInode == other.oldInode && one.oldOwner == other.oldOwner &&
           one.oldChange == other.oldChange && one.copyInode == other.copyInode &&
           one.copyModification == other.copyModification && one.copyName == other.copyName &&
           one.backupName == other.backupName && one.note == other.note;
}

// The same record, but that one read from a record of a version before
// notes no stamps, which every record written now does.
bool sameRecord(const ReplacementRecord::Content &one, const ReplacementRecord::Content &other)
{
    if (one.state != other.state || one.locked != other.locked ||
        one.writer.host != other.writer.host || one.writer.boot != other.writer.boot ||
        one.writer.pid != other.writer.pid || one.writer.start != other.writer.start ||
        one.entries.size() != other.entries.size())
        return false;
    for (int i = 0; i < one.entries.size(); ++i) {
        if (!sameEntry(one.entries.at(i), other.entries.at(i)) || !other.entries.at(i).stamped)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray token = kTokens[data[0] % (sizeof(kTokens) / sizeof(kTokens[0]))];
    const QByteArray text(reinterpret_cast<const char *>(data + 1), int(size - 1));
    ReplacementRecord::Content record;
    if (!ReplacementRecord::read(text, token, record))
        return 0;
    checkActable(record);
    const QByteArray written = ReplacementRecord::textOf(record);
    ReplacementRecord::Content again;
    if (!ReplacementRecord::read(written, token, again) || !sameRecord(record, again))
        fault("a record written again does not read as the record read");
    if (ReplacementRecord::textOf(again) != written)
        fault("a record written from what it reads is not the same text");
    // Written again in place over a longer text of its own, as the writer
    // does once a note is shorter than the one before.
    for (const int longer : {1, 2, 3, int(size) + 7}) {
        const QByteArray padded = ReplacementRecord::textOf(record, written.size() + longer);
        if (padded.size() != written.size() + longer)
            fault("a record written again in place is not as long as the text it overwrites");
        ReplacementRecord::Content read;
        if (!ReplacementRecord::read(padded, token, read) || !sameRecord(record, read))
            fault("a record written again in place does not read as the record");
    }
    return 0;
}
