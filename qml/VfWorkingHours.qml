import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

import "VfValues.js" as Values

// The working hours of a results page: the field (hh:mm) and "Apply". Only
// hh:mm of a working day reaches core.refreshWorkingHours; what is wrong
// with other hours shows beside "Apply", in the toolbar's free room (on two
// lines where it is short), drawn over the page so that no control of the
// page moves when it appears. Below the field it would cover the heading of
// the column under a toolbar of one line.
RowLayout {
    id: hours

    property alias field: field
    // What is wrong with the hours typed, "" when nothing is.
    property string error: ""

    // The hours the run was evaluated for; what was said of other hours
    // goes with them.
    function show(text) {
        field.text = text || "08:00"
        error = ""
    }

    // "Apply": gives whether the hours went to core.
    function apply(text) {
        if (!Values.hoursMinutesPattern.test(text))
            error = qsTr("Working hours field shall have hh:mm format")
        // No daily value exists for a day without working time.
        else if (text === "00:00")
            error = qsTr("Working hours shall be longer than 00:00")
        else
            error = ""
        if (error !== "")
            return false
        core.refreshWorkingHours(JSON.stringify({ "workingHours": text }))
        return true
    }

    spacing: 10

    VfText {
        text: qsTr("Working hours") + " [hh:mm]"
        font.pixelSize: 14
        font.bold: true
    }
    TextField {
        id: field
        objectName: "workingHoursField"
        inputMask: "00:00"
        text: "08:00"
        selectByMouse: true
        Layout.preferredWidth: 80
        horizontalAlignment: TextInput.AlignHCenter
        onAccepted: hours.apply(text)

        ToolTip {
            id: errorTip
            objectName: "workingHoursError"
            // The room right of "Apply" up to what the toolbar shows next
            // in the same row, or to the row's end.
            readonly property real room: {
                var row = hours.parent
                var end = row ? row.width : hours.width
                for (var i = 0; row && i < row.children.length; ++i) {
                    var other = row.children[i]
                    if (other !== hours && other.visible && other.x > hours.x)
                        end = Math.min(end, other.x)
                }
                return end - hours.x - applyButton.x - applyButton.width - 20
            }
            // Beside "Apply", centred on the field, where the message has
            // room on two lines at most; else below the field, where the
            // toolbar is short enough to put the run buttons in a second
            // line beside it. For as long as the hours typed are wrong.
            readonly property bool beside: room >= implicitWidth / 2 + 20
            x: beside ? applyButton.x + applyButton.width + 10 - field.x : -field.x
            y: beside ? (field.height - height) / 2 : field.height + 4
            width: beside ? Math.min(implicitWidth, room) : implicitWidth
            visible: hours.error !== "" && hours.visible
            text: hours.error
            timeout: -1
            delay: 0
            closePolicy: Popup.NoAutoClose
            contentItem: VfText {
                text: hours.error
                wrapMode: Text.WordWrap
                color: "#d71e1e"
                font.pixelSize: 14
            }
            background: Rectangle {
                color: "#ffffff"
                border.color: "#d71e1e"
                radius: 3
            }
        }
    }
    MyButton {
        id: applyButton
        objectName: "workingHoursApply"
        buttonLabel: qsTr("Apply")
        implicitHeight: 36
        onMyButtonclicked: hours.apply(field.text)
    }
}
