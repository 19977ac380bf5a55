#pragma once

#include <QFont>
#include <QString>
#include <QVector>

// The bars of a band chart, no more of them than the chart has room for. A
// chart makes a graphics item for each bar and lays out a text for each band
// name on its axis, on the GUI thread: a file may list thousands of bands on
// an axis, which took seconds of a frozen window and hundreds of megabytes to
// draw. Where the bands are more than the chart has room for, neighbouring
// bands share a bar: the bar shows the value farthest from 0 among them, so
// that no peak is lost (as the thinned traces keep theirs), and is named
// after the first of them. The pages' band charts merge the same way
// (qml/VfBandBars.js).
class VfBandBars
{
public:
    // One bar: the value drawn and the band name under it.
    struct Bar
    {
        double value = 0;
        QString label;
    };

    // `bars` in order when they are `most` or fewer; else `most` bars, bar k
    // standing for the bands from k * n / most up to (k + 1) * n / most
    // (n bands, integer division), so that each bar stands for as many bands
    // as another, give or take one.
    static QVector<Bar> merged(const QVector<Bar> &bars, int most);

    // How many bars a chart `width` pixels wide draws at ease: a few pixels
    // each.
    static int barsFor(int width);
    // How many band names stand upright in `font`, side by side, each whole,
    // under a chart `width` pixels wide: a name takes a line's height across,
    // and the chart keeps room around it.
    static int namesFor(int width, const QFont &font);
};
