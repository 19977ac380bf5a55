import QtQuick 2.15

// The labels of a bar chart's bands, drawn over the chart (`view`, its
// category axis `axis`) when the bands are narrower than a line of text:
// the axis then cuts every label to "…", even standing straight up. Here
// they stand straight up, read upwards with their end just below the plot,
// under every band or every few bands, a line's room each. The axis keeps
// its own labels upright and transparent meanwhile (see `needed`), which
// keeps their room below the plot.
Item {
    id: labels

    property var view: null
    property var axis: null
    property int pixelSize: 10
    // The width of a band on the plot.
    readonly property real bandWidth: view && axis ? view.plotArea.width / Math.max(1, axis.count) : 0
    readonly property bool needed: bandWidth > 0 && bandWidth < metrics.height + 6
    readonly property int step: Math.max(1, Math.ceil((metrics.height + 2) / Math.max(1, bandWidth)))

    objectName: "bandLabels"
    anchors.fill: parent

    Repeater {
        model: labels.needed ? labels.axis.categories : []
        VfText {
            objectName: "bandLabel"
            readonly property real centre: labels.view.plotArea.x + (index + 0.5) * labels.bandWidth
            visible: index % labels.step === 0
            text: modelData
            textFormat: Text.PlainText
            font.pixelSize: labels.pixelSize
            color: "#202020"
            // Turned about its centre.
            rotation: -90
            x: centre - width / 2
            y: labels.view.plotArea.y + labels.view.plotArea.height + 4 + width / 2 - height / 2
        }
    }

    FontMetrics {
        id: metrics
        font.family: fontSans.name
        font.pixelSize: labels.pixelSize
    }
}
