/*
 * Drives the engine's incubation from one single-shot timer: once objects wait, it fires after a
 * drawn PageMaking gap, builds for a drawn PagePiece time, and rearms while objects remain.
 */
#include "ShakenIncubation.h"

#include "Shake.h"

#include <QQmlEngine>

ShakenIncubation::ShakenIncubation(QQmlEngine *engine)
    : QObject(engine)
{
    m_nextPiece.setSingleShot(true);
    connect(&m_nextPiece, &QTimer::timeout, this, &ShakenIncubation::buildPiece);
}

void ShakenIncubation::incubatingObjectCountChanged(int count)
{
    // A timer already running keeps its gap; each change of the count does not restart it.
    if (count > 0 && !m_nextPiece.isActive())
        m_nextPiece.start(Shake::delayMs(Shake::Point::PageMaking));
}

void ShakenIncubation::buildPiece()
{
    // A drawn delay of 0 still gives the piece a millisecond.
    incubateFor(qMax(1, Shake::delayMs(Shake::Point::PagePiece)));
    if (incubatingObjectCount() > 0)
        m_nextPiece.start(Shake::delayMs(Shake::Point::PageMaking));
}
