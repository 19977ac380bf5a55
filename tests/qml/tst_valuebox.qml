import QtQuick 2.15
import QtTest 1.15
import QtCharts 2.15
import "qrc:/qml"

// A chart's value box stays within the chart's plot area at every point:
// at the corners and the edges of the plot as in its middle, on a chart as
// small as a tab on the smallest screen and on a wide one, whether the box
// is placed in the chart itself or by a point picker over it.
Item {
    id: scene
    width: 1280
    height: 800

    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }

    VfChartView {
        id: chart
        legend.visible: false

        ValueAxis { id: timeAxis; min: 0; max: 100 }
        ValueAxis { id: levelAxis; min: 0; max: 100 }

        ScatterSeries {
            id: series
            axisX: timeAxis
            axisY: levelAxis
            XYPoint { x: 0; y: 0 }
            XYPoint { x: 100; y: 100 }
        }

        ChartPointHover {
            id: hover
            visible: false
        }

        VfChartPointPicker {
            id: picker
            chart: chart
            series: series
        }
    }

    TestCase {
        name: "ValueBox"
        when: windowShown

        function cleanup() {
            hover.visible = false
            picker.clearSelection()
        }

        // Hosts, chart sizes and points given as axis values (0 and 100 are
        // the plot's edges).
        function test_boxStaysInThePlot_data() {
            var rows = []
            var sizes = [{ name: "tab at 800x600", width: 380, height: 220 },
                         { name: "wide at 1280x800", width: 1180, height: 520 }]
            var points = [{ name: "middle", x: 50, y: 50 },
                          { name: "right edge", x: 100, y: 50 },
                          { name: "top edge", x: 50, y: 100 },
                          { name: "left edge", x: 0, y: 50 },
                          { name: "bottom edge", x: 50, y: 0 },
                          { name: "top right", x: 100, y: 100 },
                          { name: "top left", x: 0, y: 100 },
                          { name: "bottom right", x: 100, y: 0 },
                          { name: "bottom left", x: 0, y: 0 }]
            var hosts = ["chart", "picker"]
            for (var h = 0; h < hosts.length; ++h) {
                for (var s = 0; s < sizes.length; ++s) {
                    for (var p = 0; p < points.length; ++p) {
                        rows.push({ tag: hosts[h] + ", " + sizes[s].name + ", " + points[p].name,
                                    host: hosts[h], size: sizes[s], point: points[p] })
                    }
                }
            }
            return rows
        }

        function test_boxStaysInThePlot(data) {
            chart.width = data.size.width
            chart.height = data.size.height
            tryVerify(function () {
                return chart.plotArea.width > 0
                        && chart.plotArea.width < data.size.width
                        && chart.plotArea.height < data.size.height
            }, waitLimit)
            var text = "80,30 dB<br>08:05:59"
            var view = data.host === "chart" ? hover : picker.pointView
            var position = chart.mapToPosition(Qt.point(data.point.x, data.point.y), series)
            view.showAt(position.x, position.y, text)
            var box = findChild(view, "valueBox")
            verify(box)
            var plot = chart.plotArea
            tryVerify(function () {
                var at = box.mapToItem(chart, 0, 0)
                return box.width > 40 && at.x >= plot.x && at.y >= plot.y
                        && at.x + box.width <= plot.x + plot.width
                        && at.y + box.height <= plot.y + plot.height
            }, waitLimit, JSON.stringify(box.mapToItem(chart, 0, 0)) + " " + box.width + "x"
                          + box.height + " in " + JSON.stringify(plot))
            // The box does not hide its own point.
            var at = box.mapToItem(chart, 0, 0)
            verify(position.x < at.x || position.x > at.x + box.width
                   || position.y < at.y || position.y > at.y + box.height)
            // Where there is room, it stands to the right of the point and above.
            if (data.point.name === "middle") {
                verify(at.x > position.x)
                verify(at.y + box.height < position.y)
            }
        }
    }
}
