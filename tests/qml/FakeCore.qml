import QtQuick 2.15

// Stands in for the backend: records the slots the pages call, in order, and
// answers with the results a test sets.
QtObject {
    property var calls: []
    property var deviceList: []
    property string devName: ""
    property string version: "1.0"
    property string builtDate: "Oct 29 2021 - 14:20:02"
    property string builtYear: "2021"
    property string revision: "1"
    property string coreBits: "64 Bits"
    property var results: ({})
    property string lastCalibration: ""
    property var experimentList: []
    // Whether experimentList holds what an instrument listed (Core's).
    property bool experimentListRead: true
    property var virtualSchedulelist: []
    property var device: ({})
    property string configuration: "{}"
    property string calib: "{}"
    // The most characters a text written to an instrument may hold (core's).
    readonly property int textLimit: coreTextLimit
    // What the shown run's download lacked (see Core::runShortfall).
    property string runShortfall: ""
    // The real sample helper (qmltests.cpp); sampleRuns.show puts a run in it.
    property QtObject samples: sampleRuns.samples
    // The real rows of the exposure-time page (qmltests.cpp), filled from
    // expCompList as core fills them from its runs.
    property QtObject exposureTimes: exposureTimeList
    property var expCompList: []
    function loadExposureTimes() { exposureTimes.setComponents(expCompList) }

    signal devListUpdate()
    signal findingDevices(double progress)
    signal findDeviceFinished()
    signal portsNotOpened(string message)
    signal fileReadStarted()
    signal fileReadFinished()
    property string invalidFileReason: ""
    signal invalidFile()
    signal deviceDisconnected()
    signal unsupportedDevice()
    signal eraseStarted()
    signal experimentListUpdate()
    signal progressBarUpdated(double progress)
    signal configurationUpdated()
    signal calibrationUpdated()
    signal scheduleListUpdate()
    signal scheduleOk()
    signal scheduleError(string message)
    signal calibrationError(string message)
    signal experimentUpdated(int position)
    signal resultsUpdated(int position)
    signal writeError(string message)
    signal writeNote(string message)
    signal downloadShortfall(string instrument, var runs)
    signal reportNotOpened(string fileName)
    // A report that startReport started ends when the test emits
    // reportFinished, as the real one ends later on its own.
    signal reportProgress(int page, int pageCount)
    signal reportPagesLaidOut(int pages)
    signal reportFinished(int result)
    // Likewise a save that startSaveExperimentToFile started.
    signal fileSaved(int result)

    function record(name) {
        calls = calls.concat([name])
        return results[name] !== undefined ? results[name] : 0
    }
    function reset() {
        calls = []
        results = {}
        devName = ""
        existingFiles = []
        existingDataFileNames = []
        runShortfall = ""
        calibrationRefusal = ""
    }

    function findDevices() { record("findDevices") }
    function createDevice(idx) { return record("createDevice " + idx) }
    function setTimeNow() { return record("setTimeNow") }
    function findExperiments() { return record("findExperiments") }
    function parseFile(url) { record("parseFile") }
    function eraseMemory() { return record("eraseMemory") }
    // The report files a test says exist already.
    property var existingFiles: []
    function existingReportFiles(options) { return existingFiles }
    // The data files a test says exist already; none the save dialog asked
    // about (`asked`), as none is a link.
    property var existingDataFileNames: []
    function existingDataFiles(fileName, asked) { return asked ? [] : existingDataFileNames }
    // The shell lets go of the runs once no page shows them; counted, not
    // recorded, as no test of the pages' calls is about it.
    property int closedExperiments: 0
    function closeExperiment() {
        ++closedExperiments
        return 0
    }
    function isTalking() { return false }
    // The screen's free area and the window's frame a test gives the main
    // window; null for none known.
    property var givenWindowRoom: null
    function windowRoom(window) { return givenWindowRoom }
    function stopDownload() { record("stopDownload") }
    function stopReport() { record("stopReport") }
    // Why sndCalibration refuses the certificate (calibrationError) before
    // it answers; none when empty.
    property string calibrationRefusal: ""
    function sndCalibration(calib) {
        lastCalibration = calib
        if (calibrationRefusal !== "")
            calibrationError(calibrationRefusal)
        return record("sndCalibration")
    }
}
