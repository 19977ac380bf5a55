import QtQuick 2.15
import QtTest 1.15
import QtQuick.Dialogs 1.3
import "qrc:/qml"
import "qrc:/bemari/qml"
import "qrc:/quillon/qml"

// The common components that hold logic: the lists, the calibration frame
// and the erase flow of the dialogs.
Item {
    id: scene
    width: 900
    height: 700

    FontLoader { id: fontValtrix; source: "qrc:/HANDGOTB.TTF" }
    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }

    FakeCore { id: core }

    // Band charts as narrow as their tabs on the smallest screen.
    BemariLeqChart { id: narrowLeqChart; width: 400; height: 300 }
    QuillonOctaveChart { id: narrowOctaveChart; width: 400; height: 300; x: 400 }

    // The status constants the components compare with.
    Root {
        id: root
        anchors.fill: parent
        visible: false
    }
    property alias dialogs: root.dialogs

    VfList {
        id: list
        x: 10
        y: 10
        width: 300
        height: 260
        headerlabel: "Devices available"
        model: [
            { productName: "DRAVO 2", sn: "1", fw: "1.0" },
            { productName: "BEMARI", sn: "2", fw: "1.1" },
            { productName: "RUMO", sn: "3", fw: "1.2" },
            { productName: "QUILLON", sn: "4", fw: "1.3" },
            { productName: "TOLVAR 4", sn: "5", fw: "1.4" },
            { productName: "KESTRUM 2", sn: "6", fw: "1.5" }
        ]
        delegate: VfDeviceItem {
            productName: modelData.productName
            serialNumber: modelData.sn
            fwVersion: modelData.fw
            onItemClicked: list.listClicked(index)
        }
    }

    SignalSpy {
        id: listSpy
        target: list
        signalName: "listClicked"
    }

    VfCalibrationFrame {
        id: calibration
        x: 350
        y: 10
        width: 320
    }

    // A run information panel whose rows move with its width, as a pump's
    // do: its last column comes and goes after the panel is complete.
    VfRunInfo {
        id: runInfo
        property bool wide: false
        property string event: "3"
        property string sampler: "CASSETTE"
        x: 10
        y: 300
        width: 600
        rows: [
            { "label": "Event:", "key": "event", "name": "infoEvent" },
            { "label": "Sampler:", "key": "sampler", "name": "infoSampler", "column": wide ? 2 : 0 },
            { "label": "Status:", "key": "status", "name": "infoStatus", "column": wide ? 2 : 1,
              "shown": wide }
        ]
    }

    VfValueAxis { id: valueAxis }

    // A sample table as a page sets one up: a column drawn by a delegate of
    // its own, plain cells, and the rows the page flags.
    Component {
        id: sampleTableType
        VfTable {
            property var flagged: []
            width: 400
            height: 200
            flaggedRow: function (row) { return flagged.indexOf(row) >= 0 }
            anyRowFlagged: flagged.length > 0
            model: ListModel {
                ListElement { time: "08:00:00"; level: "51.2" }
                ListElement { time: "08:01:00"; level: "---" }
                ListElement { time: "08:02:00"; level: "<30" }
            }
            VfTableViewColumn {
                title: "Idx"
                width: 60
                delegate: Text { text: "#" + (styleData.row + 1) }
            }
            VfTableViewColumn { role: "time"; title: "Hour"; width: 100 }
            VfTableViewColumn { role: "level"; title: "Level [dB]"; width: 100 }
        }
    }
    Component {
        id: sampleColumnType
        VfTableViewColumn {}
    }

    // Shared state held by two operations, as the shell's busy text is.
    VfHolders { id: holders; empty: "" }
    QtObject { id: download }
    QtObject { id: report }

    VfBusyOverlay {
        id: busyLayer
        x: 600
        y: 500
        width: 300
        height: 200
    }

    TestCase {
        name: "Components"
        when: windowShown

        // The value of row `name` of the run information panel; null when
        // the panel shows no such row.
        function runInfoValue(name) {
            var value = findChild(runInfo, name)
            return value && value.visible ? value.text : null
        }

        // Third-octave bands on a narrow chart: the band labels shown read
        // whole, side by side without overlapping, below the plot, for at
        // least every other band.
        function test_thirdOctaveLabelsReadWhole_data() {
            var frequencies = ["50.00", "63.00", "80.00", "100.00", "125.00", "160.00", "200.00",
                               "250.00", "315.00", "400.00", "500.00", "630.00", "800.00",
                               "1000.00", "1250.00", "1600.00", "2000.00", "2500.00", "3150.00",
                               "4000.00", "5000.00", "6300.00", "8000.00", "10000.00",
                               "12500.00", "16000.00"]
            return [
                { tag: "levels", view: narrowLeqChart.chart, populate: function () {
                    narrowLeqChart.populateLeqChart(frequencies.map(function (f) {
                        return { "freqIdx": "0", "frequency": f, "leq": "70.0" }
                    }), "1/3")
                    return narrowLeqChart.axisX
                } },
                { tag: "accelerations", view: narrowOctaveChart, populate: function () {
                    narrowOctaveChart.populate(frequencies.map(function (f) {
                        return { "frequency": f, "amr": "0.25" }
                    }), "1/3")
                    return narrowOctaveChart.axisX
                } }
            ]
        }

        function test_thirdOctaveLabelsReadWhole(data) {
            var axis = data.populate()
            var categories = axis.categories
            compare(categories.length, 26)
            var plot = data.view.plotArea
            tryVerify(function () { return plot.width > 0 }, waitLimit)
            var drawn = findChild(data.view, "bandLabels")
            verify(drawn)
            var labels = []
            for (var i = 0; i < drawn.children.length; ++i) {
                if (drawn.children[i].objectName === "bandLabel" && drawn.children[i].visible)
                    labels.push(drawn.children[i])
            }
            verify(labels.length >= categories.length / 2, labels.length + " labels")
            var previousRight = -1
            for (var l = 0; l < labels.length; ++l) {
                var label = labels[l]
                verify(categories.indexOf(label.text) >= 0, label.text)
                compare(label.truncated, false)
                // Turned upright: its line's height is its width on screen.
                var centre = label.x + label.width / 2
                var left = centre - label.height / 2
                verify(left > previousRight, label.text + " overlaps the label before")
                previousRight = centre + label.height / 2
                verify(left >= plot.x && previousRight <= plot.x + plot.width, label.text)
                var top = label.y + label.height / 2 - label.width / 2
                verify(top >= plot.y + plot.height && top + label.width <= data.view.height,
                       label.text)
            }
        }

        // However many bands a file lists on an axis, the chart draws no more
        // bars than it holds at ease, the highest band still standing out,
        // and makes no more band labels than its plot has room for.
        function test_manyBandsMakeFewItems_data() {
            // A page's chart draws 200 bars at most.
            return [
                { tag: "bands sharing bars", bands: 5000, bars: 200 },
                { tag: "a bar for each band", bands: 150, bars: 150 }
            ]
        }

        function test_manyBandsMakeFewItems(data) {
            var bands = []
            for (var i = 0; i < data.bands; ++i)
                bands.push({ "frequency": String(50 + i), "amr": i === 123 ? "2.5" : "0.35" })
            narrowOctaveChart.populate(bands, "1/3")
            var bars = narrowOctaveChart.barSet
            compare(bars.count, data.bars)
            compare(Math.max.apply(null, bars.values), 2.5)
            var plot = narrowOctaveChart.plotArea
            tryVerify(function () { return plot.width > 0 }, waitLimit)
            var drawn = findChild(narrowOctaveChart, "bandLabels")
            tryVerify(function () { return drawn.needed }, waitLimit)
            var made = 0
            for (var c = 0; c < drawn.children.length; ++c)
                made += drawn.children[c].objectName === "bandLabel" ? 1 : 0
            // A label a line of at least its type's size across.
            verify(made > 0 && made <= plot.width / drawn.pixelSize + 1, made + " labels")
        }

        // Every tick of a value axis reads its own value, with at least the
        // decimals the chart asks for.
        function test_valueAxisLabelsReadEachTick_data() {
            return [
                { tag: "minutes of a short run", min: 0, max: 0.2, ticks: 5, decimals: 1, shown: 2 },
                { tag: "a steady level", min: 59, max: 61, ticks: 5, decimals: 0, shown: 1 },
                { tag: "levels", min: 40, max: 120, ticks: 5, decimals: 0, shown: 0 },
                { tag: "temperatures", min: 20, max: 40, ticks: 5, decimals: 1, shown: 1 },
                { tag: "small accelerations", min: 0, max: 0.01, ticks: 5, decimals: 2, shown: 4 },
                { tag: "below zero", min: -0.5, max: 0.5, ticks: 3, decimals: 0, shown: 1 }
            ]
        }

        function test_valueAxisLabelsReadEachTick(data) {
            valueAxis.decimals = data.decimals
            valueAxis.tickCount = data.ticks
            valueAxis.min = data.min
            valueAxis.max = data.max
            compare(valueAxis.labelFormat, "%." + data.shown + "f")
            var step = (data.max - data.min) / (data.ticks - 1)
            var labels = []
            for (var i = 0; i < data.ticks; ++i) {
                var value = data.min + i * step
                var label = value.toFixed(data.shown)
                verify(Math.abs(Number(label) - value) < 1e-9, label)
                verify(labels.indexOf(label) < 0, label + " twice")
                labels.push(label)
            }
        }

        function test_runInfoRowsFollowTheirColumns() {
            for (var pass = 0; pass < 2; ++pass) {
                runInfo.wide = pass === 0
                // The rows before are let go, the new ones placed.
                tryVerify(function () {
                    var sampler = findChild(runInfo, "infoSampler")
                    var x = sampler ? sampler.mapToItem(runInfo, 0, 0).x : -1
                    return runInfoValue("infoSampler") === "CASSETTE"
                            && runInfoValue("infoStatus") === (runInfo.wide ? "---" : null)
                            && (runInfo.wide ? x > runInfo.width / 2 : x >= 0 && x < runInfo.width / 3)
                }, waitLimit, "wide: " + runInfo.wide)
                compare(runInfoValue("infoEvent"), "3")
                compare(runInfoValue("infoSampler"), "CASSETTE", "wide: " + runInfo.wide)
                compare(runInfoValue("infoStatus"), runInfo.wide ? "---" : null)
                var sampler = findChild(runInfo, "infoSampler")
                var x = sampler.mapToItem(runInfo, 0, 0).x
                verify(runInfo.wide ? x > runInfo.width / 2 : x < runInfo.width / 3, String(x))
            }
        }

        function init() {
            core.reset()
            listSpy.clear()
            list.currentIndex = -1
            list.listview.positionViewAtBeginning()
            var names = ["eraseSuccessfulDialog", "devDisconnectedDialog", "deviceBusyDialog",
                         "eraseFailDialog", "configErrorDialog", "eraseDialog"]
            for (var i = 0; i < names.length; ++i)
                root.dialogs[names[i]].close()
        }

        function test_listClickSelectsRow() {
            var view = findChild(list, "listview")
            waitForRendering(view)
            var second = view.itemAtIndex(1)
            verify(second)
            mouseClick(second)
            compare(listSpy.count, 1)
            compare(listSpy.signalArguments[0][0], 1)
            compare(list.currentIndex, 1)
            tryCompare(second, "color", second.selectedcolor, waitLimit)
        }

        function test_arrowsStepAndFade() {
            var up = findChild(list, "upArrow")
            var down = findChild(list, "downArrow")
            var view = findChild(list, "listview")
            verify(!up.shown, "at the top the up arrow is faded out")
            verify(down.shown, "six rows do not fit: the down arrow shows")
            list.currentIndex = 0
            mouseClick(down)
            compare(list.currentIndex, 1)
            list.currentIndex = list.count - 1
            tryVerify(function() { return view.atYEnd }, waitLimit)
            tryVerify(function() { return !down.shown }, waitLimit,
                      "at the end the down arrow fades out")
            verify(up.shown)
            mouseClick(up)
            compare(list.currentIndex, list.count - 2)
        }

        // The busy layer's indicator steps while the layer shows and stops
        // with it, asking no frames for a layer nobody sees.
        function test_busyIndicatorStepsOnlyWhileShown() {
            var dots = findChild(busyLayer, "busySpinner").contentItem
            busyLayer.text = "Saving the file"
            var first = dots.step
            tryVerify(function () { return dots.step !== first }, waitLimit)
            busyLayer.text = ""
            var stopped = dots.step
            wait(300)
            compare(dots.step, stopped)
        }

        function test_holdEndsWithItsLastHolder_data() {
            return [
                { tag: "its one holder lets go",
                  steps: [["take", download, "saving"], ["release", download]],
                  held: false, value: "" },
                { tag: "the first of two lets go",
                  steps: [["take", download, "saving"], ["take", report, "writing"],
                          ["release", download]],
                  held: true, value: "writing" },
                { tag: "the last of two lets go",
                  steps: [["take", download, "saving"], ["take", report, "writing"],
                          ["release", report]],
                  held: true, value: "saving" },
                { tag: "one lets go twice",
                  steps: [["take", download, "saving"], ["take", report, "writing"],
                          ["release", report], ["release", report]],
                  held: true, value: "saving" },
                { tag: "one that never held it lets go",
                  steps: [["take", download, "saving"], ["release", report]],
                  held: true, value: "saving" },
                { tag: "one takes it again",
                  steps: [["take", report, "page 1"], ["take", download, "saving"],
                          ["take", report, "page 2"], ["release", download]],
                  held: true, value: "page 2" },
                { tag: "taken twice, let go once",
                  steps: [["take", report, "page 1"], ["take", report, "page 2"],
                          ["release", report]],
                  held: false, value: "" },
                { tag: "both let go",
                  steps: [["take", download, "saving"], ["take", report, "writing"],
                          ["release", report], ["release", download]],
                  held: false, value: "" }
            ]
        }

        // A hold belongs to whoever took it: one holder letting go, however
        // often, never ends another's.
        function test_holdEndsWithItsLastHolder(data) {
            holders.holds = []
            for (var i = 0; i < data.steps.length; ++i) {
                var step = data.steps[i]
                if (step[0] === "take")
                    holders.take(step[1], step[2])
                else
                    holders.release(step[1])
            }
            compare(holders.held, data.held)
            compare(holders.value, data.value)
            compare(holders.heldBy(download) || holders.heldBy(report), data.held)
        }

        function test_submitCalibSendsJson() {
            calibration.certificate = "CERT 0001, \"lab\""
            calibration.date = new Date(Date.UTC(2021, 9, 29, 12, 0, 0))
            compare(calibration.submitCalib(), 0)
            compare(core.calls, ["sndCalibration"])
            var sent = JSON.parse(core.lastCalibration)
            compare(sent.certification, "CERT 0001, \"lab\"")
            compare(sent.date, "2021-10-29T12:00:00.000Z")
            compare(Object.keys(sent).sort(), ["certification", "date"])
        }

        // A certificate core refused before sending is told with core's
        // reason; the failure after it tells no reason.
        function test_submitCalibFailures_data() {
            return [
                { tag: "disconnected", result: -3, dialog: "devDisconnectedDialog" },
                { tag: "busy", result: -2, dialog: "deviceBusyDialog" },
                { tag: "refused", result: -1, dialog: "configErrorDialog",
                  refusal: "The certificate may hold at most 256 characters." },
                { tag: "error", result: -1, dialog: "configErrorDialog" }
            ]
        }

        function test_submitCalibFailures(data) {
            core.results = { "sndCalibration": data.result }
            core.calibrationRefusal = data.refusal || ""
            compare(calibration.submitCalib(), data.result)
            var dialog = root.dialogs[data.dialog]
            verify(dialog.visible, data.dialog)
            if (data.dialog === "configErrorDialog")
                compare(dialog.informativeText, data.refusal || "")
        }

        function test_eraseFlow_data() {
            return [
                { tag: "erased", result: 0, dialog: "eraseSuccessfulDialog" },
                { tag: "disconnected", result: -3, dialog: "devDisconnectedDialog" },
                { tag: "busy", result: -2, dialog: "deviceBusyDialog" },
                { tag: "error", result: -1, dialog: "eraseFailDialog" }
            ]
        }

        function test_eraseFlow(data) {
            core.results = { "eraseMemory": data.result }
            root.dialogs.eraseDialog.open()
            root.dialogs.eraseDialog.click(StandardButton.Yes)
            compare(core.calls, ["eraseMemory"])
            verify(root.dialogs[data.dialog].visible, data.dialog)
        }

        function test_eraseDeclined() {
            root.dialogs.eraseDialog.open()
            root.dialogs.eraseDialog.click(StandardButton.No)
            compare(core.calls, [])
        }

        // The texts a sample table shows below its header, row by row from
        // the top, each with its colour.
        function tableRows(table) {
            var cells = []
            function gather(item) {
                if (!item.visible)
                    return
                if (typeof item.text === "string" && item.text !== "" && item.color !== undefined) {
                    var at = item.mapToItem(table, 0, item.height / 2)
                    if (at.y > table.headerHeight && at.y < table.height)
                        cells.push({ "x": at.x, "y": Math.round(at.y), "text": item.text,
                                     "color": item.color })
                }
                for (var i = 0; i < item.children.length; ++i)
                    gather(item.children[i])
            }
            gather(table)
            cells.sort(function (a, b) { return a.y - b.y || a.x - b.x })
            var rows = []
            for (var c = 0; c < cells.length; ++c) {
                if (c === 0 || cells[c].y !== cells[c - 1].y)
                    rows.push([])
                rows[rows.length - 1].push(cells[c])
            }
            return rows
        }

        function rowTexts(rows) {
            return rows.map(function (row) { return row.map(function (cell) { return cell.text }) })
        }

        function test_sampleTableCells_data() {
            return [
                { tag: "nothing flagged", flagged: [] },
                { tag: "second row flagged", flagged: [1] }
            ]
        }

        // Every row shows its number from the column's own delegate and its
        // values as they are; the cells of a flagged row are drawn in the
        // flagged text colour, the others in dark gray.
        function test_sampleTableCells(data) {
            var table = createTemporaryObject(sampleTableType, scene, { "flagged": data.flagged })
            var expected = [["#1", "08:00:00", "51.2"], ["#2", "08:01:00", "---"],
                            ["#3", "08:02:00", "<30"]]
            tryVerify(function () { return rowTexts(tableRows(table)).length === 3 }, waitLimit)
            var rows = tableRows(table)
            compare(rowTexts(rows), expected)
            for (var row = 0; row < rows.length; ++row) {
                var colour = data.flagged.indexOf(row) >= 0 ? table.flaggedTextColor : "#202020"
                for (var column = 1; column < rows[row].length; ++column)
                    verify(Qt.colorEqual(rows[row][column].color, colour),
                           "row " + row + " column " + column + ": " + rows[row][column].color)
            }
        }

        // Columns added and removed once the table shows its rows (as a
        // run's quantities set them) show in every row.
        function test_sampleTableColumnsChange() {
            var table = createTemporaryObject(sampleTableType, scene)
            tryVerify(function () { return rowTexts(tableRows(table)).length === 3 }, waitLimit)
            var added = table.addColumn(sampleColumnType)
            added.role = "time"
            added.title = "Again"
            added.width = 100
            table.removeColumn(0)
            tryCompare(table, "columnCount", 3, waitLimit)
            tryVerify(function () {
                return JSON.stringify(rowTexts(tableRows(table))) === JSON.stringify(
                            [["08:00:00", "51.2", "08:00:00"], ["08:01:00", "---", "08:01:00"],
                             ["08:02:00", "<30", "08:02:00"]])
            }, waitLimit, JSON.stringify(rowTexts(tableRows(table))))
        }
    }
}
