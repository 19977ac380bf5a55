/*
 * Each start picks a precise QTimer or the LinkClock installed at that moment; a non-null m_clock
 * marks a pending appointment, which stop cancels and fire consumes.
 */
#include "LinkTimer.h"

#include "LinkClock.h"

LinkTimer::LinkTimer(QObject *parent)
    : QObject(parent)
{
    m_wallTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wallTimer, &QTimer::timeout, this, [this] {
        if (m_singleShot)
            m_wallTimer.stop();
        emit timeout();
    });
}

LinkTimer::~LinkTimer()
{
    stop();
}

void LinkTimer::start(int milliseconds)
{
    // Stopping first means a restart never leaves an appointment with an earlier clock or a
    // running wall timer.
    stop();
    m_intervalMs = milliseconds;
    m_clock = LinkClock::installed();
    if (m_clock)
        m_clock->schedule(this, m_clock->elapsedMs() + qMax(0, milliseconds));
    else
        m_wallTimer.start(milliseconds);
}

void LinkTimer::stop()
{
    m_wallTimer.stop();
    if (m_clock)
        m_clock->cancel(this);
    m_clock = nullptr;
}

bool LinkTimer::isActive() const
{
    return m_clock || m_wallTimer.isActive();
}

void LinkTimer::fire()
{
    LinkClock *clock = m_clock;
    // Clearing m_clock first makes a fire after stop do nothing and leaves a single-shot timer
    // inactive.
    m_clock = nullptr;
    if (!clock)
        return;
    // A repeating timer is due again before anything it sets off runs, as a
    // QTimer would be.
    if (!m_singleShot) {
        m_clock = clock;
        // Even a zero interval is due again at least one millisecond later.
        clock->schedule(this, clock->elapsedMs() + qMax(1, m_intervalMs));
    }
    emit timeout();
}

void LinkTimer::singleShot(int milliseconds, QObject *context, const std::function<void()> &action)
{
    auto *timer = new LinkTimer(context);
    timer->setSingleShot(true);
    connect(timer, &LinkTimer::timeout, context, [timer, action] {
        // Deleted later, not at once, because the timer is still emitting this signal.
        timer->deleteLater();
        action();
    });
    timer->start(milliseconds);
}
