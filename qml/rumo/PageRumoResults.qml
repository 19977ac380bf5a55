import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../../qml"

import "Rumo.js" as Rumo
import "../../qml/DeviceDate.js" as DeviceDate

// The results page of a RUMO run: the run's information, its samples in a
// table with a column per quantity, a chart per quantity, the instrument's
// statistics, and the report window.
VfResultsPage {
    id: page

    // The run's quantities, as the table's columns show them.
    property var quantitiesList: []
    // One sample table per quantity list met so far (core.samples keeps them).
    property var tables: ({})
    property QtObject samplesModel: null
    // The table's columns side by side, at most 800 pixels.
    property int tableWidth: table.timeColumnWidth

    property alias table: table
    property alias rumoChartView: rumoChartView
    property alias evaluationResults: evaluationResults
    property alias experimentInfo: experimentInfo
    readonly property QtObject rumocfgprn: reportWindow

    pageTitle: qsTr("Rumo - Results")
    productNames: ["RUMO"]
    arrowsStay: false
    printerType: RumoPrinterConfiguration {
        objectName: "rumoPrinterConfiguration"
    }
    sideWidth: 300
    tabBar.objectName: "rumoTabs"

    function plainText(value) {
        return value === undefined || value === null || String(value) === "" ? "---" : String(value)
    }

    // The sample table of the run's quantities, made once per quantity list.
    function tableFor(quantities) {
        var signature = JSON.stringify(quantities.map(function (q) { return q.name }))
        if (!tables.hasOwnProperty(signature)) {
            var made = tables
            made[signature] = core.samples.newTable(Rumo.tableColumns(quantities), page)
            tables = made
        }
        return tables[signature]
    }

    // Reads the current run and shows it; false when it is no RUMO run.
    function updatePageResults(position) {
        return readRun(position)
    }

    onRunRead: {
        var quantities = results.quantitiesInfoList || []
        // The columns are made again with no rows in the table: made with
        // the rows there, each new column filled every row shown (those of a
        // long list that come later fill the rows by the batch).
        samplesModel = null
        quantitiesList = quantities
        samplesModel = tableFor(quantities)
        rumoChartView.chartViewModel = Rumo.chartModel(results)
        evaluationResults.finalResultsData = Rumo.finalResultsData(results)
        rumocfgprn.quantitiesList = Rumo.printerQuantities(results)
        var start = DeviceDate.deviceDate(results.startTime)
        experimentInfo.event = plainText(experiment.eventIndex)
        experimentInfo.experiment = plainText(results.label)
        experimentInfo.startTime = start ? start.toLocaleString(Qt.locale(), Locale.ShortFormat)
                                         : "---"
        experimentInfo.expTime = plainText(results.duration)
        experimentInfo.pauseTime = plainText(results.pauseTime)
        experimentInfo.sampleTime = plainText(results.sampleTime)
        experimentInfo.sensorSN = plainText(results.sensorSN)
        experimentInfo.experimentType = plainText(results.experimentType)
        experimentInfo.sensorCertificate = plainText(results.sensorCertificate)
    }
    // The table follows the run by itself.
    onFillCharts: rumoChartView.populate()

    // One column for the time and one per quantity, as wide as the page
    // allows.
    function rebuildColumns() {
        var columns = [{ "role": "date", "title": qsTr("Hour"), "width": table.timeColumnWidth }]
        var width = table.timeColumnWidth
        for (var j = 0; j < quantitiesList.length; ++j) {
            columns.push({ "role": "q" + j, "title": Rumo.quantityTitle(quantitiesList[j]),
                           "width": 120 })
            width += 120
        }
        table.setColumns(columns)
        tableWidth = Math.min(width + 20, 800)
    }

    // Columns made while the table is still being built would be taken up
    // by it a second time: the first list of quantities comes with a run.
    property bool completed: false
    Component.onCompleted: completed = true
    onQuantitiesListChanged: if (completed) rebuildColumns()

    sideItems: [
        RumoExpInfo {
            id: experimentInfo
            objectName: "rumoExpInfo"
            Layout.fillWidth: true
        },
        Item { Layout.fillHeight: true }
    ]

    tabButtons: [
        VfTabButton { objectName: "tab_table"; text: qsTr("Table") },
        VfTabButton { objectName: "tab_charts"; text: qsTr("Charts") },
        VfTabButton { objectName: "tab_results"; text: qsTr("Results") }
    ]

    tabPages: [
        Item {
            VfTable {
                id: table
                objectName: "samplesTable"
                anchors { top: parent.top; bottom: parent.bottom; left: parent.left }
                anchors.margins: 8
                width: Math.min(page.tableWidth, parent.width - 16)
                rows: page.samplesModel
            }
        },
        RumoChartView {
            id: rumoChartView
            objectName: "rumoChartView"
        },
        RumoFinalResults {
            id: evaluationResults
            objectName: "rumoFinalResults"
        }
    ]
}
