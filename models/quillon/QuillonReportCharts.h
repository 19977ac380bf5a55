#pragma once

#include "VfBandBars.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

class AmrPerOctave;
class Log;

namespace QtCharts {
class QChart;
} // namespace QtCharts

// The charts of the vibration report: the accelerations of a run's samples
// over time, and the band values of one axis. Each chart is made new for one
// drawing; the printer renders and deletes it.
//
// A value the instrument left out ("---") or any other text that is not a
// number is left out of the charts, never drawn as 0. A chart with nothing to
// show is drawn empty, its value axis from 0 to 1.
class QuillonReportCharts
{
    // The chart texts belong with the report's other texts.
    Q_DECLARE_TR_FUNCTIONS(QuillonPrinter)

public:
    // a_mr, a_wX, a_wY and a_wZ of the samples at their wall-clock times, as
    // markers drawn when the chart is (VfReportChart::setMarkers).
    static QtCharts::QChart *acceleration(const QList<Log *> &logs);
    // The bars of one axis's bands: a bar for each band with a value, in
    // list order, no more than a chart `width` pixels wide draws at ease;
    // more bands share bars (VfBandBars). Made off the GUI thread: a file
    // may list thousands of bands.
    struct OctaveBars
    {
        QVector<VfBandBars::Bar> bars;
        // Whether bands share bars: the bars then carry no value labels, a
        // bar standing for several values, and every `nameEvery`-th bar is
        // named, after its first band, standing upright in small type.
        bool shared = false;
        int nameEvery = 1;
    };
    static OctaveBars octaveBars(const QList<AmrPerOctave *> &bands, int width);
    // The chart of one axis ("X", "Y", "Z"): third-octave bands unless
    // `octaveAnalysis` is "1/1".
    static QtCharts::QChart *octaves(const OctaveBars &bars, const QString &axis,
                                     const QString &octaveAnalysis);
};
