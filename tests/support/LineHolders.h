#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The other processes that have a simulated instrument's line open. The line
// is this process's own, but nothing stops another process from opening its
// pseudo-terminal by its number: it then reads the answers meant for the link
// and writes into the instrument.
namespace LineHolders {

// For each of `nodes` (such as "/dev/pts/3") that a process other than this
// one and its children has open, those processes as "<pid> (<name>)".
QMap<QString, QStringList> otherProcesses(const QStringList &nodes);

} // namespace LineHolders
