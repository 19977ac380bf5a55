import QtQuick 2.15
import QtQuick.Controls 2.15

// Long work running in the background (a report, a large data file): laid
// over the pages while `text` says what is being done, it keeps them from
// being used until the work ends, while the window goes on drawing. Work
// that can be stopped (a report) is `stoppable`: a "Stop" button asks for it.
Rectangle {
    id: overlay

    // What is being done; empty when nothing is.
    property string text: ""
    property bool stoppable: false

    signal stop()

    visible: text !== ""
    color: "#66000000"

    // Clicks, wheel and hover stop here.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.max(320, label.implicitWidth + 48)
        height: stopButton.visible ? stopButton.y + stopButton.height + 16 : 140
        radius: 6
        color: "#f2f2f2"
        border.color: "#ff9239"
        border.width: 2

        BusyIndicator {
            id: spinner
            objectName: "busySpinner"
            anchors.top: parent.top
            anchors.topMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            running: overlay.visible

            // Ten steps a second. The style's own indicator turns on the
            // render thread as fast as the window can draw; where OpenGL is
            // drawn in software (a desktop without a graphics card, a remote
            // one), that takes most of a core from the work it waits for.
            contentItem: Item {
                id: dots

                property int step: 0

                Timer {
                    interval: 100
                    repeat: true
                    running: spinner.running
                    onTriggered: dots.step = (dots.step + 1) % 8
                }

                Repeater {
                    model: 8

                    Rectangle {
                        readonly property real angle: index * Math.PI / 4
                        readonly property real reach: dots.width / 2 - width / 2

                        width: 8
                        height: 8
                        radius: 4
                        color: "#353637"
                        // The dot of the step is whole; the ones behind it fade.
                        opacity: 1 - ((dots.step - index + 8) % 8) / 8
                        x: dots.width / 2 + Math.cos(angle) * reach - width / 2
                        y: dots.height / 2 + Math.sin(angle) * reach - height / 2
                    }
                }
            }
        }

        Text {
            id: label
            objectName: "busyText"
            anchors.top: spinner.bottom
            anchors.topMargin: 14
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "FreeSans"
            font.pixelSize: 16
            text: overlay.text
        }

        MyButton {
            id: stopButton
            objectName: "busyStopButton"
            anchors.top: label.bottom
            anchors.topMargin: 14
            anchors.horizontalCenter: parent.horizontalCenter
            visible: overlay.stoppable
            buttonLabel: qsTr("Stop")
            onMyButtonclicked: overlay.stop()
        }
    }
}
