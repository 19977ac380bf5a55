#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A data file opened through Core, as the application opens it, in a child
// process of the running program whose address space is held (RLIMIT_AS) to
// what it held before the opening and a number of bytes more, as a user may
// hold the application: the file opens or is refused with the reason, and the
// child ends normally either way. The program's main calls runChild first
// (it runs the child when this process is one).
namespace LimitedOpening {

struct Outcome
{
    // "opened", "refused" (with what the user was told), "invalid" (refused
    // for another reason), or how the child ended otherwise ("signal 6",
    // "exit 3").
    QString outcome;
    QString told;
    // Above what the child held before the opening: the most address space
    // and the most resident memory the opening took (-1 when not told).
    qint64 addressSpaceNeed = -1;
    qint64 residentNeed = -1;
    // What the reader estimated the file to take (-1 when not told: only an
    // unlimited child tells it, after its need is measured).
    qint64 estimate = -1;

    // Whether the child ended as an opening ends: opened or refused.
    bool ended() const;
};

// Whether address-space limits hold in this build: the sanitizers reserve
// terabytes of it for their shadow memory.
bool limitsHold();

// When this process is a child of open(): runs it (the opening) and gives
// true with its exit code in `code`; else false.
bool runChild(int argc, char **argv, int *code);

// Opens `path` in a child of this program held to `limitBytes` of address
// space above what it held before (none for a negative limit).
Outcome open(const QString &path, qint64 limitBytes);

// An opening held to a limit.
struct Step
{
    qint64 limitBytes;
    Outcome outcome;
};

// Opens `path` held to limits stepped from one it is refused at to one it
// opens at: 16 MB, the address space its opening took with no limit
// (`addressSpaceNeed`), then each time the limit at which the memory the
// last refusal told would be free (until it opens, at most eight times),
// just below the one it opened at, and a quarter above it.
QList<Step> stepped(const QString &path, qint64 addressSpaceNeed);

// The memory a refusal told the file would take and what was free, in
// bytes; false when it told no such figures.
bool toldFigures(const QString &told, qint64 *memoryBytes, qint64 *freeBytes);

} // namespace LimitedOpening
