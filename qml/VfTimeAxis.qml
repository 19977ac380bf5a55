import QtQuick 2.15
import QtCharts 2.15

// A chart's time axis: it runs from the run's first sample to its last, with
// labels on round times of day between, put there by core.samples (a
// date-time axis could label only its ends and the even parts between them).
// Its values are chart times, the milliseconds a date-time axis would show
// the instrument's wall-clock time at. As many labels as the chart's plot has
// room for with every label whole; a window made narrower or wider labels
// the same span again.
CategoryAxis {
    id: axis

    // Tells core.samples that the axis shows times.
    readonly property bool showsTimes: true
    // The ChartView the axis is in: its plot sets the labels.
    property var chart: null
    readonly property rect plot: chart ? chart.plotArea : Qt.rect(0, 0, 0, 0)
    // Pixels the axis reaches past the first and the last sample: half the
    // markers of a scatter series, which show whole then.
    property real markerRoom: 0
    // The span last labelled ({from, to}), null when the axis shows none.
    property var span: null

    // Spans the axis from `from` to `to` (chart times, as dates or
    // milliseconds).
    function tidy(from, to) {
        span = from && to ? { "from": new Date(from), "to": new Date(to) } : null
        label()
    }

    // A minute from now, unlabelled: an axis for a run without samples.
    function showNoTimes() {
        span = null
        label()
        var now = Date.now()
        min = now
        max = now + 60000
    }

    function label() {
        var none = new Date(NaN)
        core.samples.tidyTimeAxis(axis, span ? span.from : none, span ? span.to : none, plot,
                                  markerRoom)
    }

    // Later, not at once: a new range lays the chart out again there and
    // then, and its plot would change within its own change.
    onPlotChanged: {
        if (span)
            Qt.callLater(label)
    }

    labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
    // A compact chart keeps its plot's height: its times read as times
    // without a title.
    titleVisible: !(chart && chart.compact)
}
