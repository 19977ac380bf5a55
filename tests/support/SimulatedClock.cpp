#include "SimulatedClock.h"

#include "Interface.h"
#include "LineHolders.h"
#include "LinkTimer.h"
#include "SimulatedInstrument.h"

#include <QSerialPort>

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace {

bool g_wallClock = false;

} // namespace

SimulatedClock::SimulatedClock()
{
    // A millisecond between looks keeps a wait for a moving line from
    // spinning; a quiet line costs at most that much real time per step.
    m_stepper.setInterval(1);
    connect(&m_stepper, &QTimer::timeout, this, &SimulatedClock::step);
}

SimulatedClock *SimulatedClock::instance()
{
    // Never destroyed: links may start their timers until the process ends.
    static SimulatedClock *clock = new SimulatedClock;
    return clock;
}

void SimulatedClock::join(SimulatedInstrument *instrument)
{
    SimulatedClock *clock = instance();
    clock->m_instruments.append(instrument);
    if (!g_wallClock)
        LinkClock::install(clock);
}

void SimulatedClock::leave(SimulatedInstrument *instrument)
{
    instance()->m_instruments.removeAll(instrument);
}

void SimulatedClock::useWallClock(bool wall)
{
    g_wallClock = wall;
    if (wall)
        LinkClock::install(nullptr);
    else if (!instance()->m_instruments.isEmpty())
        LinkClock::install(instance());
}

void SimulatedClock::schedule(LinkTimer *timer, qint64 dueMs)
{
    cancel(timer);
    const Appointment appointment{qMax(dueMs, m_nowMs), m_nextOrder++, timer};
    const auto later = std::upper_bound(
        m_appointments.begin(), m_appointments.end(), appointment,
        [](const Appointment &a, const Appointment &b) { return a.dueMs < b.dueMs; });
    m_appointments.insert(later, appointment);
    updateStepper();
}

void SimulatedClock::cancel(LinkTimer *timer)
{
    m_appointments.erase(std::remove_if(m_appointments.begin(), m_appointments.end(),
                                        [timer](const Appointment &a) { return a.timer == timer; }),
                         m_appointments.end());
    updateStepper();
}

void SimulatedClock::updateStepper()
{
    const bool needed = aLinkWaits();
    if (needed && !m_stepper.isActive())
        m_stepper.start();
    else if (!needed && m_stepper.isActive())
        m_stepper.stop();
}

bool SimulatedClock::aLinkWaits() const
{
    // Time passes only while a link waits for its instrument: everything
    // else the process does takes no time on this clock, as if the computer
    // were infinitely fast.
    return std::any_of(m_appointments.begin(), m_appointments.end(), [](const Appointment &a) {
        return qobject_cast<Interface *>(a.timer->parent()) != nullptr;
    });
}

bool SimulatedClock::hasBytesToRead(int fd)
{
    // Unlike FIONREAD, poll() on a terminal first pushes on the bytes still
    // inside the kernel, so it sees a byte in flight. A hang-up counts too:
    // the reader is yet to hear of it.
    pollfd end{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&end, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (end.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool SimulatedClock::isQuiet() const
{
    for (const Appointment &appointment : m_appointments) {
        const auto *link = qobject_cast<Interface *>(appointment.timer->parent());
        const QSerialPort *port = link ? link->serialPort() : nullptr;
        if (!port || !port->isOpen())
            continue;
        if (port->bytesToWrite() > 0 || port->bytesAvailable() > 0 ||
            hasBytesToRead(int(port->handle())))
            return false;
    }
    return std::all_of(m_instruments.begin(), m_instruments.end(),
                       [](const SimulatedInstrument *instrument) { return instrument->isQuiet(); });
}

void SimulatedClock::warnOfOtherProcessesOnTheLines()
{
    QVector<LineHolders::Line> lines;
    for (const SimulatedInstrument *instrument : qAsConst(m_instruments)) {
        if (instrument->isConnected())
            lines.append({instrument->lineNode(), instrument->lineDescriptor()});
    }
    const QMap<QString, QStringList> holders = LineHolders::otherProcesses(lines);
    for (auto line = holders.cbegin(); line != holders.cend(); ++line) {
        for (const QString &process : line.value()) {
            if (m_warned.contains(line.key() + ' ' + process))
                continue;
            m_warned.insert(line.key() + ' ' + process);
            qWarning("A simulated instrument's line, %s, is open in process %s too: the answers "
                     "it reads never reach the link, whose wait then ends as in silence.",
                     qPrintable(line.key()), qPrintable(process));
        }
    }
}

void SimulatedClock::step()
{
    if (m_appointments.isEmpty() || !aLinkWaits() || !isQuiet())
        return;
    const Appointment next = m_appointments.takeFirst();
    if (qobject_cast<Interface *>(next.timer->parent()))
        warnOfOtherProcessesOnTheLines();
    m_nowMs = next.dueMs;
    updateStepper();
    next.timer->fire();
}
