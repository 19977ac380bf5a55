#include "VfBandBars.h"

#include <QFontMetrics>

#include <cmath>

namespace {

// The width of a bar with the room beside it, in pixels.
constexpr int kBarPixels = 3;
// What a chart keeps around a name beside its line, in pixels.
constexpr int kNameRoomPixels = 4;

} // namespace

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

int VfBandBars::barsFor(int width)
{
    return qMax(1, width / kBarPixels);
}

int VfBandBars::namesFor(int width, const QFont &font)
{
    // The plot is narrower than the chart by its value axis, and the chart
    // keeps a few pixels either side of a name: a name whole wants some
    // twice its line across.
    return qMax(1, width / (2 * qMax(1, QFontMetrics(font).height()) + kNameRoomPixels));
}
