.pragma library

// The bars of a band chart, no more of them than the chart draws at ease. A
// chart makes a graphics item for each bar, and its category axis lays out a
// text for each band name: a file may list thousands of bands on an axis,
// which froze the window for seconds and took hundreds of megabytes. Where
// the bands are more than `most`, neighbouring bands share a bar: the bar
// shows the value farthest from 0 among them, so that no peak is lost, and is
// named after the first of them. The reports merge the same way
// (report/VfBandBars.h).

// `bars` ([{value, ...}]) as they are when they are `most` or fewer; else
// `most` bars, bar k standing for the bands from floor(k * n / most) up to
// floor((k + 1) * n / most) (n bands), as the reports merge them: each a copy
// of the first of its bands with the value farthest from 0 among them.
function merged(bars, most) {
    var count = bars ? bars.length : 0
    if (most <= 0 || count <= most)
        return bars || []
    var shown = []
    for (var k = 0; k < most; ++k) {
        var first = Math.floor(k * count / most)
        var end = Math.floor((k + 1) * count / most)
        var peak = first
        for (var i = first + 1; i < end; ++i) {
            if (Math.abs(bars[i].value) > Math.abs(bars[peak].value))
                peak = i
        }
        shown.push(Object.assign({}, bars[first], { "value": bars[peak].value }))
    }
    return shown
}
