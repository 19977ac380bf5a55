import QtQuick 2.15

// The labels of a bar chart's bands, drawn over the chart (`view`, its
// category axis `axis`) when the bands are narrower than a line of text:
// the axis then cuts every label to "…", even standing straight up. Here
// they stand straight up, read upwards with their end just below the plot,
// under every band or every few bands, a line's room each. The axis keeps
// its own labels upright and transparent meanwhile (see `needed`), which
// keeps their room below the plot. Only the labels shown are made, no more
// than the plot has room for, however many bands the axis holds.
Item {
    id: labels

    property var view: null
    property var axis: null
    property int pixelSize: 10
    // The width of a band on the plot.
    readonly property real bandWidth: view && axis ? view.plotArea.width / Math.max(1, axis.count) : 0
    readonly property bool needed: bandWidth > 0 && bandWidth < metrics.height + 6
    // Every step-th band is labelled: a line's room each, so that the labels
    // made are never more than the plot has room for.
    readonly property int step: bandWidth > 0 ? Math.max(1, Math.ceil((metrics.height + 2) / bandWidth)) : 1

    objectName: "bandLabels"
    anchors.fill: parent

    // The axis's categories, read once.
    readonly property var texts: needed ? axis.categories : []

    Repeater {
        model: Math.ceil(labels.texts.length / labels.step)
        VfText {
            objectName: "bandLabel"
            readonly property int band: index * labels.step
            readonly property real centre: labels.view.plotArea.x + (band + 0.5) * labels.bandWidth
            text: labels.texts[band]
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
