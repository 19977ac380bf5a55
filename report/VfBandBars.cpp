#include "VfBandBars.h"

#include <QFontMetrics>

#include <cmath>

QVector<VfBandBars::Bar> VfBandBars::merged(const QVector<Bar> &bars, int most)
{
    const int count = bars.size();
    if (most <= 0 || count <= most)
        return bars;
    QVector<Bar> shown;
    shown.reserve(most);
    for (int k = 0; k < most; ++k) {
        const int first = int(qint64(k) * count / most);
        const int end = int(qint64(k + 1) * count / most);
        int peak = first;
        for (int i = first + 1; i < end; ++i) {
            if (std::abs(bars.at(i).value) > std::abs(bars.at(peak).value))
                peak = i;
        }
        shown.append(Bar{bars.at(peak).value, bars.at(first).label});
    }
    return shown;
}

int VfBandBars::roomFor(int width, const QFont &font)
{
    // A line and a half across each: the plot is narrower than the chart by
    // its value axis, and names side by side read apart.
    const int pitch = qMax(1, QFontMetrics(font).height() * 3 / 2);
    return qMax(1, width / pitch);
}
