#pragma once

#include <QString>

class Experiment;

// A run of `samples` one-second samples of `model` (any model with a
// report: the "KESTRUM 4" with three expansion boards, the sound level
// meters with one-third-octave bands, the vibration meter with an exposure
// time), made as the report tests make their runs; the caller owns it. Null
// when it could not be made.
Experiment *makeModelRun(const QString &model, int samples);
