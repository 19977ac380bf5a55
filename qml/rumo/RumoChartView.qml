import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../../qml"

// The chart switcher of the results page: the chart of one quantity of the
// run, and a button per quantity that brings its chart up. The buttons and
// the chart keep one current index.
Item {
    id: view

    // One entry per quantity: {index, quantityName, quantityUnity,
    // minValue, maxValue}.
    property var chartViewModel: []
    property int currentIndex: 0
    readonly property int count: chartViewModel.length

    // core.samples.runId of the run the charts show; -1 before the first.
    property int shownRun: -1
    // False while the page shows another tab.
    readonly property bool inView: SwipeView.view ? SwipeView.isCurrentItem : true

    // The chart of the quantity brought up, made as it first comes into view;
    // null before. Only that quantity has a chart: a page per quantity, each
    // placed among all the others as it was made, took minutes for a run
    // listing a thousand.
    property Item chart: null

    // Shows the samples of the run on screen: the chart in view once it is
    // in view, each other one when it is brought up, so that a long run does
    // not hold the window while charts nobody looks at are drawn.
    function populate() {
        shownRun = core.samples.runId
        populateCurrent()
    }

    function populateCurrent() {
        var entry = chartViewModel[currentIndex] || null
        // The chart of another quantity, or of another run, goes at once.
        if (chart && chart.quantity !== entry) {
            // Gone from the page and from a search by name at once; deleted
            // once the event loop is back.
            chart.visible = false
            chart.objectName = ""
            chart.destroy()
            chart = null
        }
        if (!inView)
            return
        if (!chart && entry)
            chart = chartComponent.createObject(chartPlace, { "quantity": entry })
        if (chart && shownRun === core.samples.runId && chart.filledRun !== shownRun)
            chart.populateSeries()
    }

    onInViewChanged: populateCurrent()
    onCurrentIndexChanged: populateCurrent()

    // The chart of quantity `index` while it is the one brought up and has
    // been in view; null otherwise.
    function chartAt(index) {
        return chart && index === currentIndex && chart.quantity === chartViewModel[index] ? chart
                                                                                            : null
    }

    onChartViewModelChanged: {
        currentIndex = 0
        populateCurrent()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        // The buttons wrap, so that every quantity stays in reach however
        // narrow the page; past three rows they scroll, so that the chart
        // keeps its room. A run may list thousands of quantities: their
        // buttons are made a few at a time.
        Flickable {
            id: buttonPane
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(buttons.height, 3 * 32 + 2 * buttons.spacing)
            contentHeight: buttons.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: buttonPane.contentHeight > buttonPane.height ? ScrollBar.AlwaysOn
                                                                     : ScrollBar.AlwaysOff
            }

            Flow {
                id: buttons
                objectName: "chartButtons"
                width: buttonPane.width
                spacing: 6

                Repeater {
                    model: buttonEntries.model
                    delegate: Rectangle {
                        objectName: "chartButton" + at
                        width: buttonText.implicitWidth + 24
                        height: 32
                        radius: 3
                        color: at === view.currentIndex ? "orange" : "lightgrey"
                        VfText {
                            id: buttonText
                            anchors.centerIn: parent
                            text: buttonEntries.list[at].quantityName
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: view.currentIndex = at
                        }
                    }
                }
            }
        }

        // A chart redraws its whole picture each time the page is laid out,
        // in view or not: it is made only once its tab is in view.
        Item {
            id: chartPlace
            objectName: "chartPlace"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }

    // The buttons are there while the charts are in view: made while out of
    // view, thousands of them would be drawn in the frame that brings the
    // charts up.
    VfGrowingModel {
        id: buttonEntries
        source: view.inView ? view.chartViewModel : []
    }

    Component {
        id: chartComponent
        RumoGenericChart {
            // The chartViewModel entry it was made for.
            property var quantity
            anchors.fill: parent
            objectName: "rumoChart" + quantity.index
            quantityIndex: quantity.index
            quantityName: quantity.quantityName
            quantityUnity: quantity.quantityUnity
            minValue: quantity.minValue
            maxValue: quantity.maxValue
        }
    }
}
