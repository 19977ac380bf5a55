#pragma once

#include <QByteArray>

#include <sys/types.h>

// A process that holds a pseudo-terminal of its own with the number of one of
// this process's lines: the number is the same, the terminal is another. A
// pseudo-terminal's number is unique only within its devpts instance, and a
// container's terminals (or those of any second devpts mount) are numbered
// apart from the host's: so this process mounts an instance of its own over
// /dev/pts in a mount namespace of its own, where its terminal is named
// "/dev/pts/N" too.
//
// It is no child of this process (it was started through one that ended), as
// a process that opens a line by its number would not be; it does no work
// (see TestWait::programProgress). It ends with this object, or with this
// process.
class NamesakeTerminal
{
public:
    explicit NamesakeTerminal(int number);
    ~NamesakeTerminal();
    NamesakeTerminal(const NamesakeTerminal &) = delete;
    NamesakeTerminal &operator=(const NamesakeTerminal &) = delete;

    // 0 when it could not be started (failure() says why).
    pid_t pid() const { return m_pid; }
    QByteArray failure() const { return m_failure; }

private:
    pid_t m_pid = 0;
    int m_hold = -1;
    QByteArray m_failure;
};
