#include "PseudoTerminal.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    // Neither end goes to the test's child processes (a report's text
    // reader, the simulator tool): a child holding the master would keep the
    // line up after the instrument dropped it, and the link would then hear
    // silence where the cable was pulled.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        close();
        return;
    }
    const QByteArray slavePath = ptsname(m_master);
    m_nodePath = QFile::decodeName(slavePath);
    // Holding the slave open keeps the master readable while the application
    // closes and reopens its port.
    m_slave = ::open(slavePath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    static QAtomicInteger<int> pairs;
    m_linkPath = QDir::temp().filePath(QStringLiteral("valtrix-pty-%1-%2")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(pairs.fetchAndAddRelaxed(1)));
    // A link left by a process that died with this number.
    QFile::remove(m_linkPath);
    // The link leads to the slave through this process's own descriptor, so
    // that it leads nowhere once the process is gone, even killed: a link to
    // the number would lead whoever follows it later (an application's
    // search) to the pair that has the number by then, maybe a test's.
    const QByteArray target = m_slave < 0 ? slavePath
                                          : "/proc/" + QByteArray::number(qint64(::getpid())) +
                                                "/fd/" + QByteArray::number(m_slave);
    if (::symlink(target.constData(), QFile::encodeName(m_linkPath).constData()) != 0) {
        m_linkPath.clear();
        close();
        return;
    }
    termios raw;
    if (m_slave >= 0 && tcgetattr(m_slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
    }
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

void PseudoTerminal::close()
{
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
    // The number is the kernel's to give to another pair now.
    m_nodePath.clear();
}
