#pragma once

#include "LinkClock.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class LinkTimer;
class SimulatedInstrument;

// The clock of a process that plays its instruments itself. It stands still
// while anything is on its way: bytes a link or an instrument wrote and the
// other end has not read (in the process or inside the pseudo-terminal), or
// an answer an instrument still holds. Only while a link waits for a reply
// and the line is quiet does it jump to the next appointment: a link's
// time-out, or an instrument's timed answer. So silence is never read into a
// stall of a loaded machine, and a silence a test provokes costs no real time.
//
// It sees the lines from this process only. Another process that opens an
// instrument's pseudo-terminal by its number (the link to an instrument never
// leads there once its process is gone: see PseudoTerminal.h) reads answers
// that were meant for the link and writes commands of its own. The port's
// exclusive mode keeps out only a process without administrator rights, and a
// locked pair that refuses an open breaks the line for the link too. So
// before a wait ends in silence the clock names any other process that has a
// line open, once, in a warning: the silence may be its doing.
class SimulatedClock : public QObject, public LinkClock
{
    Q_OBJECT

public:
    // The clock of the process, installed for the links when the first
    // instrument joins, unless the wall clock was chosen.
    static SimulatedClock *instance();
    // Instruments join while they exist, for the clock to see their lines.
    static void join(SimulatedInstrument *instrument);
    static void leave(SimulatedInstrument *instrument);
    // The wall clock for links and instruments instead (the standalone
    // simulator, and tests of how a link tells a stall from silence).
    static void useWallClock(bool wall);
    // Whether the terminal `fd` holds bytes to read (or a hang-up), counting
    // the bytes still inside the kernel on their way to it.
    static bool hasBytesToRead(int fd);

protected:
    qint64 elapsedMs() const override { return m_nowMs; }
    void schedule(LinkTimer *timer, qint64 dueMs) override;
    void cancel(LinkTimer *timer) override;

private:
    struct Appointment
    {
        qint64 dueMs;
        quint64 order;
        LinkTimer *timer;
    };

    SimulatedClock();
    void step();
    bool aLinkWaits() const;
    bool isQuiet() const;
    void updateStepper();
    // Before a link's wait ends in silence: names any other process that has
    // an instrument's line open, once.
    void warnOfOtherProcessesOnTheLines();

    qint64 m_nowMs = 0;
    quint64 m_nextOrder = 0;
    QList<Appointment> m_appointments; // by due time, then by order
    QList<SimulatedInstrument *> m_instruments;
    // The lines and processes already named.
    QSet<QString> m_warned;
    // Looks at the line again on each turn of the event loop.
    QTimer m_stepper;
};
