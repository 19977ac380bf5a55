#pragma once

#include "OctaveBandValue.h"

#include <QJsonValue>
#include <QList>

// One octave band of a sound level measurement; JSON key "leq".
class LeqPerOctave : public OctaveBandValue
{
    Q_OBJECT

public:
    // The most bands of a run: an analysis gives a band at each of the
    // one-third-octave positions of the weighting tables (10 Hz to 20 kHz,
    // and two more) at most, an octave analysis fewer.
    static constexpr int MaxBands = 36;

    explicit LeqPerOctave(QObject *parent = nullptr)
        : OctaveBandValue(QStringLiteral("leq"), parent)
    {
    }

    QString leq() const { return value(); }
    void setLeq(const QString &text) { setValue(text); }

    // The bands of a run's band list as its JSON holds it ("leqList"); a
    // value that is no list holds none. False, with `bands` empty, for a list
    // of more than MaxBands, or with an element that is no band's object: no
    // instrument gave it, and a page or report draws an item for every
    // element. The caller owns the bands.
    static bool fromJsonList(const QJsonValue &list, QList<LeqPerOctave *> &bands);
};
