#pragma once

#include "ShakeBuild.h"

#include <QtGlobal>

class QQmlEngine;

// Seeded delays at the application's own asynchronous points, for the tests:
// the orders of events that a busy machine brings (a worker that hands its
// work back late, samples read after the page asked for them, a page made
// over many frames) happen on a quiet one too, and a seed replays them.
//
// A test build (VALTRIX_SHAKE defined in ShakeBuild.h: the Debug builds)
// shakes while the environment variable VALTRIX_SHAKE_SEED holds a number;
// every program that links the library prints the seed when it starts. Each
// point draws its delays from the seed, its own name and how often it was
// reached, so that a point's delays are the same in every run of a seed
// whatever the other points and threads did; which thread the system runs
// first is not the seed's, so a seed brings a failure back in some of its
// runs, not in every one. Without the variable, or in a build without
// VALTRIX_SHAKE (the application shipped), every point is a test of one
// constant flag and does nothing.
class Shake
{
public:
    // The asynchronous points; Shake.cpp gives each its usual longest delay.
    enum class Point
    {
        // A worker's start: a file read or saved, a report written.
        WorkerStart,
        // A worker's end, before its work is handed back to the GUI thread.
        WorkerEnd,
        // The reading of a run's samples into numbers, at its start.
        SamplesRead,
        // The reading's end, before the GUI thread is told of it: the pages
        // fill their charts then, in a tab in view or held out of view.
        SamplesHandBack,
        // A page made between frames: the gap before each piece...
        PageMaking,
        // ... and the time each piece is given.
        PagePiece,
    };

#ifdef VALTRIX_SHAKE
    static bool isOn()
    {
        return s_on;
    }
#else
    static constexpr bool isOn()
    {
        return false;
    }
#endif

    // Holds the calling thread for the point's next delay.
    static void pause(Point point)
    {
        if (isOn())
            sleep(delayMs(point));
    }
    // Makes `engine` build what it incubates (the pages made between frames)
    // in pieces of random size at random moments instead of a slice of each
    // frame; nothing when not shaking.
    static void shakeIncubation(QQmlEngine *engine);

    // The point's next delay, drawn from the seed; 0 when not shaking.
    static int delayMs(Point point);

private:
    static quint64 seed();
    static void sleep(int ms);

#ifdef VALTRIX_SHAKE
    static const bool s_on;
#endif
};
