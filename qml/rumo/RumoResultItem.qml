import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../qml"

import "Rumo.js" as Rumo

// One statistics box of the results page ("Min", "Avg" or "Max"): a row per
// quantity, in the model's order, with its name, unit and value.
VfRectangle {
    id: item

    property string title: ""
    // Entries {quantityName, quantityUnity, value, idx}.
    property var model: []

    label: title
    implicitWidth: 260
    implicitHeight: grid.implicitHeight + 48

    // A run may list thousands of quantities: their rows are made a few at a
    // time.
    VfGrowingModel {
        id: rows
        source: item.model
    }

    // A row layout per quantity rather than a grid with cells placed by row
    // and column: a row made piece by piece between frames, or one of the run
    // shown before, is laid out before it goes or its cell is known, and
    // stood in the cell of another.
    ColumnLayout {
        id: grid
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors { leftMargin: 14; rightMargin: 14; topMargin: 38 }
        spacing: 6

        Repeater {
            model: rows.model
            delegate: RowLayout {
                readonly property var modelData: rows.list[at]
                spacing: 12

                VfText {
                    Layout.fillWidth: true
                    text: Rumo.quantityTitle({ "nameTr": modelData.quantityName,
                                               "unity": modelData.quantityUnity }) + ":"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.bold: true
                    font.pixelSize: 13
                }
                VfText {
                    objectName: "value" + modelData.idx
                    Layout.alignment: Qt.AlignRight
                    text: modelData.value
                    font.pixelSize: 13
                }
            }
        }
    }
}
