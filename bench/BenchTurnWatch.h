#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The longest time between two turns of the event loop (of any loop, a link's
// wait included) while it watches: what a window on this thread would wait
// to draw.
class TurnWatch
{
public:
    TurnWatch()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }
    void start()
    {
        m_longestMs = 0;
        m_since.start();
        m_timer.start();
    }
    // The longest gap since start(), in milliseconds.
    double stop()
    {
        beat();
        m_timer.stop();
        return m_longestMs;
    }

private:
    void beat()
    {
        m_longestMs = qMax(m_longestMs, m_since.nsecsElapsed() / 1e6);
        m_since.start();
    }

    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longestMs = 0;
};
