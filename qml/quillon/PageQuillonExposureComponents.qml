import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../qml"

// Between the download of vibration runs and their results: one row per
// opened run (an exposure component of the working day), where the user sets
// how long the worker was exposed to it. "Next" hands the times to core,
// which combines the day.
VfPage {
    id: page

    // The rows, one per run of the chain opened (core's ExposureTimeList):
    // each run's event and task name, and the exposure time (hh:mm) that its
    // field shows and "Next" sends. The list holds them, and is only shown:
    // a chain may hold hundreds of thousands of runs.
    readonly property QtObject components: core.exposureTimes
    property alias warningMessage: warningMessage
    property alias list: list

    signal showTimeExp()

    pageTitle: "Quillon - " + qsTr("Exposure time")

    // A new chain of runs: no row, time or message of the chain before.
    function startAfresh() {
        // The rows are made anew on reload, so that no field keeps a time
        // typed for another chain.
        components.clear()
        warningMessage.text = ""
    }

    // Lists the components of the runs opened now, each with the exposure
    // time its run recorded.
    function reload() {
        startAfresh()
        core.loadExposureTimes()
    }

    // Shows the components of the chain core opened.
    function showRun(position) {
        reload()
        showTimeExp()
        return true
    }

    function setExposureTime(row, text) {
        components.setExposureTime(row, text)
    }

    // What keeps the times from going to core, "" when nothing does: a time
    // that is no hh:mm (its row is shown), or times that add up to more than
    // a day.
    function timesProblem() {
        var malformed = components.firstMalformedRow()
        if (malformed >= 0) {
            list.positionViewAtIndex(malformed, ListView.Contain)
            return qsTr("Exposure time shall have hh:mm format")
        }
        return components.totalMinutes() > 24 * 60
                ? qsTr("The exposure times of one day shall add up to 24:00 at most") : ""
    }

    // "Next": the times go to core once every one is hh:mm of one day.
    function next() {
        warningMessage.text = timesProblem()
        if (warningMessage.text !== "")
            return false
        core.refreshPartialResults(components.sentJson())
        return true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 56
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.bottomMargin: 16
        spacing: 8

        Row {
            id: headerRow
            objectName: "headerRow"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            readonly property real rowWidth: list.width

            VfText {
                width: headerRow.rowWidth * 0.2
                text: qsTr("Event")
                font.pixelSize: 15
                font.bold: true
            }
            VfText {
                width: headerRow.rowWidth * 0.5
                text: qsTr("Task name")
                font.pixelSize: 15
                font.bold: true
            }
            VfText {
                text: qsTr("Exposure time")
                font.pixelSize: 15
                font.bold: true
            }
        }

        ArrowButton {
            Layout.alignment: Qt.AlignHCenter
            shown: !list.atYBeginning
            onStep: list.flick(0, 800)
        }

        ListView {
            id: list
            objectName: "expCompList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: page.components
            delegate: ExpItem {
                objectName: "expItem"
                event: model.event
                label: model.label
                exposure: model.exposureTime
                onMytextChanged: page.setExposureTime(index, text)
            }
        }

        ArrowButton {
            Layout.alignment: Qt.AlignHCenter
            rotation: 180
            shown: !list.atYEnd
            onStep: list.flick(0, -800)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            VfMessage {
                id: warningMessage
                objectName: "warningMessage"
                Layout.fillWidth: true
                lines: 2
            }
            MyButton {
                id: nextBtn
                objectName: "nextBtn"
                buttonLabel: qsTr("Next")
                onMyButtonclicked: page.next()
            }
        }
    }
}
