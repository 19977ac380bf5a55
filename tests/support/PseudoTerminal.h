#pragma once

#include <QString>

// A pseudo-terminal pair: the master end is the simulated instrument, the
// slave end is the serial port that the application opens. The master is kept
// in raw mode so that no byte is translated on its way.
//
// The application opens the slave by a name of its own, a symbolic link
// that only this pair ever has and that goes with it: the kernel soon gives
// a closed pair's number to another, maybe in another test process, which a
// link still naming the old pair would then reach (and lock). The link leads
// through this process's descriptor of the slave, not to the number, so
// that a link left by a process that was killed leads nowhere.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    // The link to the slave end.
    QString slavePath() const { return m_linkPath; }
    // The slave end's own node ("/dev/pts/N"), which any process may open.
    QString nodePath() const { return m_nodePath; }
    // This process's descriptor of the slave end, -1 for none.
    int slaveFd() const { return m_slave; }
    // Closes both ends: the application's port sees the line vanish.
    void close();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_linkPath;
    QString m_nodePath;
};
