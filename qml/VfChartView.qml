import QtQuick 2.15
import QtCharts 2.15

import "VfChartHeights.js" as Heights

// A chart of the results pages. It draws each time on a cleared picture: with
// an opaque background the view only paints over its last picture, and what
// stood for a moment in the band around the background (an axis title drawn
// before the layout placed it) stays there as a clipped copy. A background a
// shade short of opaque, white over the white pages, has it cleared. It is
// set once the chart is made, after a theme that brings its own background,
// and before the chart is first drawn.
//
// A chart given its title as `heading` is `compact` where it is short (a tab
// in a small window): it then leaves the title out, since its tab names it
// already, sets its legend beside the plot and keeps no margin above and
// below (its time axis, no title), so that the plot keeps the height its
// value title needs.
ChartView {
    property string heading: ""
    property bool compact: heading !== "" && height < Heights.full

    title: compact ? "" : heading
    legend.alignment: compact ? Qt.AlignRight : Qt.AlignBottom
    margins.top: compact ? 0 : 20
    margins.bottom: compact ? 0 : 20

    Component.onCompleted: backgroundColor = Qt.rgba(1, 1, 1, 0.996)
}
