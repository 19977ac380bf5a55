import QtQuick 2.15
import QtCharts 2.15

// A chart of the results pages. It draws each time on a cleared picture: with
// an opaque background the view only paints over its last picture, and what
// stood for a moment in the band around the background (an axis title drawn
// before the layout placed it) stays there as a clipped copy. A background a
// shade short of opaque, white over the white pages, has it cleared. It is
// set once the chart is made, after a theme that brings its own background,
// and before the chart is first drawn.
ChartView {
    Component.onCompleted: backgroundColor = Qt.rgba(1, 1, 1, 0.996)
}
