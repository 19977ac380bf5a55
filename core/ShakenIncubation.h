#pragma once

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

class QQmlEngine;

// Builds what an engine makes asynchronously (a page made ahead of its state,
// the delegates of its repeaters) in pieces of random size at random moments,
// drawn from Shake's seed, instead of a slice of each frame as a window does:
// the frames, layouts and events of a busy machine fall between any two
// pieces of a page. Only a shaken test run installs it (Shake::shakeIncubation).
class ShakenIncubation : public QObject, public QQmlIncubationController
{
    Q_OBJECT

public:
    // Goes with `engine`.
    explicit ShakenIncubation(QQmlEngine *engine);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void buildPiece();

    QTimer m_nextPiece;
};
