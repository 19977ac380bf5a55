import QtQuick 2.15
import QtCharts 2.15
import "../../qml"
import "../../qml/VfBandBars.js" as BandBars
import "../../qml/VfValues.js" as Values

import "Quillon.js" as Quillon

// One axis's band accelerations as bars, octave or third-octave, with the
// report's band labels. Bands without a value are left out. More bands than
// `mostBars` share bars (VfBandBars.js), which then carry no value labels.
VfChartView {
    id: chart

    property string axis: "X"
    property string octaveAnalysis: "1/1"
    property var bars: []
    // The most bars drawn, some three pixels each across the plot of the
    // smallest window.
    property int mostBars: 200
    // Whether bands share bars.
    property bool shared: false
    property alias barSet: bandSet
    property alias axisX: bandAxis
    property alias axisY: valueAxis
    readonly property bool thirds: octaveAnalysis === "1/3"

    title: "Am<sub>" + axis + "</sub>" + (thirds ? " x 1/3 " : " x ") + qsTr("Octave")
    titleFont.family: fontSans.name
    titleFont.pixelSize: 14
    antialiasing: true
    localizeNumbers: true
    legend.visible: false

    // Shows the bands of the axis (the run's "amrList" entry).
    function populate(bands, octaveAnalysis) {
        core.samples.holdChartIfUnseen(series)
        chart.octaveAnalysis = octaveAnalysis || ""
        var valued = Quillon.bandValues(bands)
        var locale = Qt.locale()
        // Named once merged: only the bars drawn.
        bars = BandBars.merged(valued, mostBars).map(function (bar) {
            return { "label": Values.bandLabel(bar.frequency, locale), "value": bar.value }
        })
        shared = bars.length < valued.length
        var labels = [], values = [], largest = 0
        for (var i = 0; i < bars.length; ++i) {
            labels.push(bars[i].label)
            values.push(bars[i].value)
            largest = Math.max(largest, bars[i].value)
        }
        bandSet.values = values
        bandAxis.categories = labels
        valueAxis.min = 0
        valueAxis.max = bars.length > 0 && largest > 0 ? largest * 1.15 : 1
        valueAxis.applyNiceNumbers()
    }

    VfValueAxis {
        id: valueAxis
        titleText: "Am<sub>" + chart.axis + "</sub> [m/s<sup>2</sup>]"
        decimals: 2
        labelsFont.pixelSize: 10
        titleFont.pixelSize: 11
    }

    VfCategoryAxis {
        id: bandAxis
        titleText: qsTr("Frequency") + " [Hz]"
        titleFont.pixelSize: 11
        labelsFont.pixelSize: chart.thirds ? 8 : 10
        labelsAngle: chart.thirds || bandLabels.needed ? -90 : 0
        labelsColor: bandLabels.needed ? "transparent" : "#202020"
    }

    VfBandLabels {
        id: bandLabels
        view: chart
        axis: bandAxis
        pixelSize: 9
    }

    BarSeries {
        id: series
        axisX: bandAxis
        axisY: valueAxis
        labelsVisible: !chart.thirds && !chart.shared
        labelsPosition: AbstractBarSeries.LabelsInsideEnd
        labelsPrecision: 3
        barWidth: 0.8

        BarSet {
            id: bandSet
            label: "Am" + chart.axis
            color: "#2f5fb0"
            borderColor: "transparent"
            labelColor: "white"
            labelFont.pixelSize: 9
        }
    }
}
