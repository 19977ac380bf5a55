import QtQuick 2.15

// The value box shown at a chart point. While holdOn is set it keeps its
// place and text, so that a selected point stays labelled while the mouse
// moves on. The box stands to the right of the point and above it; where
// that would leave `area` (the chart's plot area) it stands on the other
// side, and where neither side has room it is kept at the area's edge, so
// that the last and the highest points show their whole value too.
Item {
    id: item1

    property string y_text
    property real valy
    property string text: "20.00"
    property bool holdOn: false
    // What the box stays within, in the parent's coordinates: the plot area
    // of the chart it is placed in, else the whole parent.
    property rect area: parent && parent.plotArea !== undefined
                        ? parent.plotArea
                        : Qt.rect(0, 0, parent ? parent.width : 0, parent ? parent.height : 0)

    // Between the point and the box.
    readonly property real gap: 8

    // Moves the box to a point of the chart with the given text, unless it is
    // held.
    function showAt(px, py, valueText) {
        if (holdOn)
            return
        x = px
        y = py
        text = valueText
        visible = true
    }

    // The box's offset from the point along one axis, for a box `size` long
    // in an area from `start` to `end`: past the point when `after`, else
    // before it; on the other side when there is no room; else at the
    // area's edge.
    function offsetAlong(point, size, start, end, after) {
        var past = point + gap
        var before = point - gap - size
        var pastFits = past >= start && past + size <= end
        var beforeFits = before >= start && before + size <= end
        var at
        if (after)
            at = pastFits ? past : beforeFits ? before : past
        else
            at = beforeFits ? before : pastFits ? past : before
        return Math.max(start, Math.min(end - size, at)) - point
    }

    width: 0
    height: 0
    z: 10

    Rectangle {
        id: box
        objectName: "valueBox"
        x: item1.offsetAlong(item1.x, width, item1.area.x, item1.area.x + item1.area.width, true)
        y: item1.offsetAlong(item1.y, height, item1.area.y, item1.area.y + item1.area.height, false)
        width: label.implicitWidth + 12
        height: label.implicitHeight + 8
        radius: 3
        color: "#b3fafafa"
        border.color: "#505050"

        Text {
            id: label
            anchors.centerIn: parent
            text: item1.text
            textFormat: Text.RichText
            font.family: fontSans.name
            font.pixelSize: 12
        }
    }
}
