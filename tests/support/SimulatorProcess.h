#pragma once

#include "TestWait.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// The simulated instrument (tools/valtrix-sim) in a process of its own, so
// that its work is not counted as the host's; it ends with this object. A
// target that uses it defines VALTRIX_SIM_PATH.
class SimulatorProcess
{
public:
    // A sanitizer build's simulator, started on a loaded machine, may take
    // long to print its port: the wait lasts while it moves.
    explicit SimulatorProcess(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(VALTRIX_SIM_PATH), arguments);
        TestWait::whileMoving(
            [this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
            TestWait::programProgress(m_process));
        if (m_process.canReadLine())
            m_port = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    // It takes its link away as it ends.
    ~SimulatorProcess()
    {
        m_process.terminate();
        if (!TestWait::programFinished(m_process)) {
            m_process.kill();
            m_process.waitForFinished(-1);
        }
    }
    QString port() const { return m_port; }
    // Ends the simulator at once, as a crash would: its link stays behind.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(-1);
    }

private:
    QProcess m_process;
    QString m_port;
};
