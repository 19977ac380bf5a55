#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class LinkClock;

// A timer of a serial link, or of an instrument played in the same process:
// a precise QTimer on the wall clock, or an appointment with the installed
// LinkClock (chosen at each start).
class LinkTimer : public QObject
{
    Q_OBJECT

public:
    explicit LinkTimer(QObject *parent = nullptr);
    ~LinkTimer() override;

    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    void setInterval(int milliseconds) { m_intervalMs = milliseconds; }
    int interval() const { return m_intervalMs; }
    void start(int milliseconds);
    void start() { start(m_intervalMs); }
    void stop();
    bool isActive() const;

    // Calls `action` once, `milliseconds` from now, unless `context` is gone.
    static void singleShot(int milliseconds, QObject *context, const std::function<void()> &action);

    // For the installed clock: the appointment has come.
    void fire();

signals:
    void timeout();

private:
    QTimer m_wallTimer;
    // The clock the timer waits on, when it is not the wall clock.
    LinkClock *m_clock = nullptr;
    int m_intervalMs = 0;
    bool m_singleShot = false;
};
