import QtCharts 2.15

// A chart's value axis whose labels show as many decimals as its ticks need,
// and at least `decimals`. On a small range the nice numbers step by 0.5 or
// 0.05: with fewer decimals two ticks would read the same.
ValueAxis {
    id: axis

    // The fewest decimals a label shows.
    property int decimals: 0
    readonly property int tickDecimals: {
        var step = tickCount > 1 ? (max - min) / (tickCount - 1) : 0
        var shown = decimals
        while (shown < 6 && !(whole(step, shown) && whole(min, shown)))
            ++shown
        return shown
    }

    // Whether `value` is written in full with `places` decimals.
    function whole(value, places) {
        var scaled = Math.abs(value) * Math.pow(10, places)
        return Math.abs(scaled - Math.round(scaled)) < 1e-6 * Math.max(1, scaled)
    }

    labelFormat: "%." + tickDecimals + "f"
}
