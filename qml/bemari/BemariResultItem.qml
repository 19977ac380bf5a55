import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../qml"

// A titled box of five levels with their labels. A value the instrument left
// empty shows "---", an overloaded one "OL".
VfRectangle {
    id: item

    property string title: ""
    property string par1Label: ""
    property string par2Label: ""
    property string par3Label: ""
    property string par4Label: ""
    property string par5Label: ""
    property string par1: "---"
    property string par2: "---"
    property string par3: "---"
    property string par4: "---"
    property string par5: "---"

    label: title
    implicitWidth: 260
    implicitHeight: grid.implicitHeight + 48

    // A row layout per level rather than a grid with cells placed by row and
    // column: a level made piece by piece between frames is laid out before
    // its cell is known, and stood in the cell of another.
    ColumnLayout {
        id: grid
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors { leftMargin: 14; rightMargin: 14; topMargin: 38 }
        spacing: 6

        Repeater {
            model: 5
            delegate: RowLayout {
                spacing: 12

                VfText {
                    objectName: "par" + (index + 1) + "Label"
                    text: item["par" + (index + 1) + "Label"]
                    textFormat: Text.RichText
                    font.bold: true
                    font.pixelSize: 14
                }
                VfText {
                    Layout.fillWidth: true
                    objectName: "par" + (index + 1)
                    text: item["par" + (index + 1)]
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: 14
                }
            }
        }
    }
}
