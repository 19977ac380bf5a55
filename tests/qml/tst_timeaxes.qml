import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml"

// Every time chart of every model's results page, on the smallest screen,
// for a run of an hour, of a day and of three weeks: its time axis runs
// from the first sample to the last, the plot left empty before and after
// them no more than a sliver, and its labels stand on round times of the
// instrument's clock inside that span.
Item {
    id: scene
    width: 800
    height: 600

    FontLoader { id: fontValtrix; source: "qrc:/HANDGOTB.TTF" }
    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }

    FakeCore {
        id: core
        property string experimentSummary: ""
        signal dataRegisterListUpdate()
        function refreshPartialResults(text) { record("refreshPartialResults") }
        function refreshWorkingHours(text) { record("refreshWorkingHours") }
        function refreshGeneralData(text) { record("refreshGeneralData") }
        function startReport(text) { return record("startReport") }
        function prevExp() { record("prevExp") }
        function nextExp() { record("nextExp") }
    }

    // Provides the shell's functions and dialogs to the pages under test.
    Root {
        id: root
        anchors.fill: parent
        visible: false
    }

    Loader {
        id: pageLoader
        anchors.fill: parent
    }

    // The samples each model's run holds, and the results its page reads. A
    // heat-stress page has its tabs in the view of each board.
    readonly property var models: ({
        "DRAVO 2": {
            "page": "qrc:/dravo/qml/PageDravo2Results.qml",
            "sample": function (i) { return { "level": String(80 + i % 5), "pk": "" } },
            "results": { "label": "LINE 3", "sampleTime": "60", "octaveAnalysis": "1/1",
                         "numFreq": "0", "workingHours": "08:00", "leqList": [] }
        },
        "BEMARI": {
            "page": "qrc:/bemari/qml/PageBemariResults.qml",
            "sample": function (i) { return { "level": String(70 + i % 5), "interval": "1" } },
            "results": { "label": "ROOM 2", "sampleTime": "1", "freqWeighting": "A",
                         "mode": "AUTO", "numFreq": "0", "leqList": [] }
        },
        "BEMARI+": {
            "page": "qrc:/bemariplus/qml/PageBemariPlusResults.qml",
            "sample": function (i) { return { "level": String(70 + i % 5), "interval": "1" } },
            "results": { "label": "ROOM 2", "sampleTime": "1", "freqWeighting": "A",
                         "mode": "AUTO", "numFreq": "0", "leqList": [] }
        },
        "QUILLON": {
            "page": "qrc:/quillon/qml/PageQuillonResults.qml",
            "sample": function (i) {
                var a = String(0.2 + i % 5 / 10)
                return { "awX": a, "awY": a, "awZ": a, "amr": a, "vdvX": "0.1", "vdvY": "0.1",
                         "vdvZ": "0.1", "fcX": "3", "fcY": "3", "fcZ": "3" }
            },
            "results": { "label": "GRINDER", "evaluationType": "1", "sampleTime": "1",
                         "workingHours": "08:00", "octaveAnalysis": "1/1",
                         "amrList": [[], [], []] }
        },
        "KESTRUM 2": {
            "page": "qrc:/kestrum2/qml/PageKestrum2Results.qml",
            "boardTabs": true,
            "sample": function (i) {
                return { "wetTemperature": String(20 + i % 5), "dryTemperature": "25.1",
                         "globeTemperature": "30.2", "IBUTGi": "23.1", "IBUTGe": "22.8" }
            },
            "results": { "unity": "\u00b0C", "sampleTime": 60 }
        },
        "KESTRUM 4": {
            "page": "qrc:/kestrum4/qml/PageKestrum4Results.qml",
            "boardTabs": true,
            "sample": function (i) {
                return { "enviromentalFactorsList": [{
                    "wetTemperature": String(20 + i % 5), "dryTemperature": "25",
                    "globeTemperature": "30", "WBGTi": "23", "WBGTo": "22",
                    "airVelocity": "0.5" }] }
            },
            "results": { "unity": "\u00b0C", "sampleTime": 60, "numberOfExpansions": 0,
                         "maxMinTemperatures": [{}], "wbgtList": [{}] }
        },
        "TOLVAR 3 PLUS": {
            "page": "qrc:/tolvar/qml/PageTolvarResults.qml",
            "sample": function (i) {
                return { "Flow": 2 + i % 5 / 100, "BackPressure": 1 + i % 5 / 10, "Volume": i,
                         "Temperature": 21.5, "BattSoc": "80", "VBatt": "3900", "Imot": "120" }
            },
            "results": { "label": "AREA 2", "sampleTime": "60", "flowSet": 2.0 }
        },
        "TOLVAR 4": {
            "page": "qrc:/tolvar4/qml/PageTolvar4Results.qml",
            "sample": function (i) {
                return { "Flow": 2 + i % 5 / 100, "BackPressure": 1 + i % 5 / 10, "Volume": i,
                         "Temperature": 21.5, "BattSoc": "80", "VBatt": "3900", "Imot": "120" }
            },
            "results": { "label": "AREA 2", "sampleTime": "60", "flowSet": 2.0,
                         "expStatus": "0" }
        },
        "RUMO": {
            "page": "qrc:/rumo/qml/PageRumoResults.qml",
            "sample": function (i) { return { "physicalQuantitiesList": [String(21 + i % 5)] } },
            "results": { "label": "OFFICE 2", "sampleTime": 60,
                         "quantitiesInfoList": [{ "name": "TEMP", "nameTr": "Temperature",
                                                  "unity": "\u00b0C" }],
                         "minList": ["21"], "maxList": ["25"], "averageList": ["23"] }
        }
    })

    // Samples from 08:30:17 on 17 May 2024 on, none of them on a round time.
    readonly property int sampleCount: 181

    function twoDigits(n) { return (n < 10 ? "0" : "") + n }

    // The wall-clock time of `date` as the instrument writes it.
    function instrumentTime(date) {
        return twoDigits(date.getFullYear() % 100) + "/" + twoDigits(date.getMonth() + 1) + "/"
                + twoDigits(date.getDate()) + "," + twoDigits(date.getHours()) + ":"
                + twoDigits(date.getMinutes()) + ":" + twoDigits(date.getSeconds()) + "+00"
    }

    // The local date of sample `i` of a run `seconds` long: what a chart
    // shows at the instrument's wall-clock time.
    function sampleDate(i, seconds) {
        return new Date(2024, 4, 17, 8, 30, 17 + i * seconds / (sampleCount - 1))
    }

    function run(model, seconds) {
        var logs = []
        for (var i = 0; i < sampleCount; ++i) {
            var sample = models[model].sample(i)
            sample.date = instrumentTime(sampleDate(i, seconds))
            logs.push(sample)
        }
        return { "deviceName": model, "eventIndex": 1, "index": "0",
                 "size": String(sampleCount), "date": logs[0].date, "logList": logs,
                 "results": models[model].results }
    }

    // The time axes of the charts laid out under `item` (those of a hidden
    // tab are labelled once it shows): {chart, axis} of each.
    function timeAxes(item, found) {
        if (!item.visible)
            return found
        if (item.plotArea !== undefined && item.axes !== undefined) {
            for (var a = 0; a < item.axes.length; ++a) {
                if (item.axes[a].showsTimes && item.axes[a].visible)
                    found.push({ "chart": item, "axis": item.axes[a] })
            }
        }
        for (var i = 0; i < item.children.length; ++i)
            timeAxes(item.children[i], found)
        return found
    }

    // The time a label reads, on the day of `first` unless it names its own.
    function labelTime(label, first) {
        var parts = label.match(/^(?:(\d\d)\/(\d\d) )?(\d\d):(\d\d):(\d\d)$/)
        if (!parts)
            return null
        var day = parts[1] ? Number(parts[1]) : first.getDate()
        var month = parts[2] ? Number(parts[2]) - 1 : first.getMonth()
        return new Date(first.getFullYear(), month, day, Number(parts[3]), Number(parts[4]),
                        Number(parts[5]))
    }

    TextMetrics { id: labelMetrics }

    // What is wrong with the time axis of `chart` for samples from `first`
    // to `last`; empty when nothing is.
    function faultOf(chart, axis, first, last) {
        var span = axis.max - axis.min
        var before = (first.getTime() - axis.min) / span
        var after = (axis.max - last.getTime()) / span
        if (!(before >= 0 && before <= 0.02 && after >= 0 && after <= 0.02))
            return "empty before " + before + ", after " + after
        var labels = axis.categoriesLabels
        if (labels.length < 2)
            return "labels " + labels
        // The chart shares the plot's width among the labels and one more,
        // less a padding of 4 pixels either side: whole labels fit there.
        labelMetrics.font = axis.labelsFont
        for (var l = 0; l < labels.length; ++l) {
            labelMetrics.text = labels[l]
            if (chart.plotArea.width / (labels.length + 1) - 8 < labelMetrics.advanceWidth)
                return "labels " + labels + " cut short on a plot of " + chart.plotArea.width
        }
        var times = labels.map(function (label) { return labelTime(label, first) })
        var step = times[1] - times[0]
        var day = 86400000
        for (var i = 0; i < times.length; ++i) {
            var time = times[i]
            if (!time || time < first || time > last)
                return "label " + labels[i] + " outside the run"
            if (i > 0 && times[i] - times[i - 1] !== step)
                return "labels " + labels + " unevenly apart"
            var sinceMidnight = time - new Date(time.getFullYear(), time.getMonth(),
                                                time.getDate())
            if (sinceMidnight % Math.min(step, day) !== 0)
                return "label " + labels[i] + " not on a round time"
        }
        return ""
    }

    TestCase {
        id: testCase
        name: "TimeAxes"
        when: windowShown

        function cleanup() {
            pageLoader.source = ""
        }

        function test_axisSpansTheRun_data() {
            var rows = []
            var lengths = [{ "name": "an hour", "seconds": 3600 },
                           { "name": "a day", "seconds": 86400 },
                           { "name": "three weeks", "seconds": 21 * 86400 }]
            for (var model in models) {
                for (var l = 0; l < lengths.length; ++l)
                    rows.push({ "tag": model + ", " + lengths[l].name, "model": model,
                                "seconds": lengths[l].seconds })
            }
            return rows
        }

        function test_axisSpansTheRun(data) {
            pageLoader.source = models[data.model].page
            var page = pageLoader.item
            verify(page)
            var text = JSON.stringify(run(data.model, data.seconds))
            verify(sampleRuns.show(text))
            core.experimentSummary = text
            page.startAfresh()
            page.showRun(root.expUniqueItem)
            tryCompare(page, "shownRun", sampleRuns.samples.runId, waitLimit)

            var first = sampleDate(0, data.seconds)
            var last = sampleDate(sampleCount - 1, data.seconds)
            var tabBar = models[data.model].boardTabs ? page.views.itemAt(0).tabBar : page.tabBar
            var checked = 0
            // Each tab brought up, as charts may be made and filled then.
            for (var tab = 0; tab < tabBar.count; ++tab) {
                tabBar.currentIndex = tab
                var axes = timeAxes(page, [])
                for (var a = 0; a < axes.length; ++a) {
                    var chart = axes[a].chart
                    var axis = axes[a].axis
                    // Read again until it holds, the fault shown if it never does.
                    var probe = { get fault() { return faultOf(chart, axis, first, last) } }
                    tryCompare(probe, "fault", "", waitLimit, axis.titleText + " on tab " + tab)
                }
                checked = Math.max(checked, axes.length)
            }
            verify(checked > 0, "no time chart")
        }
    }
}
