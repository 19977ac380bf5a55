import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../../qml"

// The run's statistics: its minimum, average and maximum of every quantity,
// as the instrument reported them, in three boxes left to right (below one
// another in a narrow window).
VfScrollPane {
    id: results

    // {minList, avgList, maxList}, each as RumoResultItem shows it.
    property var finalResultsData: ({ "minList": [], "avgList": [], "maxList": [] })
    // The rows are there while the statistics are in view: made while out of
    // view, thousands of them would be drawn in the frame that brings them
    // up.
    readonly property bool inView: SwipeView.view ? SwipeView.isCurrentItem : true
    readonly property var shownData: inView ? finalResultsData
                                            : { "minList": [], "avgList": [], "maxList": [] }

    padding: 16

    VfBoxGrid {
        width: results.availableWidth
        boxWidth: 240

        RumoResultItem {
            objectName: "minBox"
            title: qsTr("Min")
            model: results.shownData.minList
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
        RumoResultItem {
            objectName: "avgBox"
            title: qsTr("Avg")
            model: results.shownData.avgList
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
        RumoResultItem {
            objectName: "maxBox"
            title: qsTr("Max")
            model: results.shownData.maxList
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
    }
}
