#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The other processes that have a simulated instrument's line open. The line
// is this process's own, but nothing stops another process from opening its
// pseudo-terminal by its number: it then reads the answers meant for the link
// and writes into the instrument.
//
// A process is known to hold a line by the device it has open, not by the
// line's name: a pseudo-terminal's number is unique only within its devpts
// instance, and a container's terminals (or those of any second devpts mount)
// have numbers of their own, shown by the same name "/dev/pts/N".
namespace LineHolders {

// A line of this process's: its node, by which it is named ("/dev/pts/3"),
// and this process's descriptor of it (-1 for none: the node is then looked
// up here), by which it is known.
struct Line
{
    QString node;
    int descriptor = -1;
};

// For each of `lines` that a process other than this one and its children
// has open, by its node, those processes as "<pid> (<name>)".
QMap<QString, QStringList> otherProcesses(const QVector<Line> &lines);

} // namespace LineHolders
