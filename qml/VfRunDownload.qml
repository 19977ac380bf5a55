import QtQuick 2.15
import QtQuick.Dialogs 1.3

import "FileNames.js" as FileNames

// The download of a device page: the runs the user chose in the page's run
// list go to core in list order, then into the data file the save dialog
// names, saved in the background while the shell says so; the shell shows
// the runs once the file is saved. A file that exists is replaced only when
// the user said yes to its own name: the save dialog asks about the name as
// typed, and the question here about the name once the model's extension is
// added. While the file is written, closing the window waits for it (the
// shell's writeHolds, told the outcome). A save that failed is told, and
// the save dialog asks for another file; cancelling it tells that the runs
// are not saved (they are shown all the same, but the page shows no
// finished download). Core's progress and the reason of a failed save reach
// this download alone, while it runs. A lost link or a busy instrument is
// told by the shell's dialogs; any other failed download is left to whoever
// hears downloadError (the shell shows it). Runs whose records came back
// short, repeated or out of order are told once the download is done, and
// kept as they came. The page shows `progress` and `warning`, and locks its
// list while `downloading`. The save dialog's answer counts only while this
// download asked for it: once the page is left (leave) an answer acts on
// nothing.
Item {
    id: download

    // The model the page serves and the extension of its data files.
    property string productName: ""
    property string fileExtension: ""
    // Indexes into core's run list chosen for the next download.
    property var chosenRuns: []
    // The chosen run of a page that downloads one run at a time, -1 when none.
    readonly property int selectedIdx: chosenRuns.length === 1 ? chosenRuns[0] : -1
    // True while a download runs, and while its file is being saved.
    property bool downloading: false
    // True while the downloaded runs are being saved.
    property bool saving: false
    // Percent of this page's running (or last) download.
    property real progress: 0
    // What is wrong with the choice the user made, "" when nothing is.
    property string warning: ""
    // The runs are chosen by a click that asks for their file: cancelling
    // the file forgets them.
    property bool choiceAsksFile: false
    property alias saveDialog: saveDialog
    // The write that waits for the user's answer about replacing its file,
    // and that file.
    property var waitingWrite: null
    property string waitingFile: ""
    // The file the user just said yes to: the write that was asked for
    // does not ask again.
    property string agreedFile: ""
    // True from a failed save until the runs are saved or the user gives up:
    // the save dialog asks for another file for the same runs. Closing the
    // window meanwhile asks first (the shell's unsavedHolds).
    property bool savingAgain: false
    // True from the moment the save dialog is opened until its answer or
    // until the page is left: an answer at any other time is not this
    // download's.
    property bool asking: false
    // True while the page may not be let go of: a download, the save of its
    // runs, or the user's answer about their file is awaited.
    readonly property bool busy: downloading || savingAgain || waitingWrite !== null

    // The name of run-list entry `entry` at place `index` of core's run
    // list, as the page's list shows it: a message about a run names it so.
    property var runTitle: function (entry, index) {
        var name = entry && entry.exp_Name !== undefined ? String(entry.exp_Name) : ""
        return (entry ? entry.index : index + 1) + (name !== "" ? ": " + name : "")
    }

    signal downloadError()

    // Opens the save dialog for the chosen runs (once: an open one stays).
    function askFile() {
        asking = true
        if (!saveDialog.visible)
            saveDialog.open()
    }

    // The page is left: its save dialog closes and the runs chosen are
    // forgotten, unless a download or its save still needs them.
    function leave() {
        if (busy)
            return
        asking = false
        saveDialog.close()
        chosenRuns = []
    }

    // The page shows a newly connected instrument: nothing chosen, told or
    // downloaded yet.
    function startAfresh() {
        asking = false
        saveDialog.close()
        waitingWrite = null
        if (savingAgain) {
            savingAgain = false
            root.navigationHolds.release(download)
        }
        chosenRuns = []
        warning = ""
        progress = 0
    }

    // The user closes the application without the runs that wait for their
    // file: they are dropped, and the dialogs that ask for their file close.
    function discard() {
        startAfresh()
    }

    // A click on a run of a page that downloads one run at a time chooses it
    // and asks where to save it.
    function chooseRun(index) {
        if (downloading || savingAgain)
            return
        chosenRuns = [index]
        askFile()
    }

    // Adds run `index` to the choice, or takes it out again.
    function toggleRun(index, checked) {
        var runs = chosenRuns.slice()
        var at = runs.indexOf(index)
        if (at < 0 && checked !== false)
            runs.push(index)
        else if (at >= 0 && checked !== true)
            runs.splice(at, 1)
        chosenRuns = runs
    }

    // "Accept" of a page where runs are checked: without a checked run, or
    // with the `problem` the page found in the choice, the page says so and
    // nothing is sent; otherwise the user names the file.
    function accept(problem) {
        if (downloading || savingAgain)
            return false
        if (chosenRuns.length === 0)
            warning = qsTr("You shall select at least one exposure component")
        else
            warning = problem || ""
        if (warning !== "")
            return false
        askFile()
        return true
    }

    // The save dialog's answer: the chosen runs go to `fileUrl`; after a
    // failed save, the runs already downloaded.
    function saveChosenRuns(fileUrl) {
        asking = false
        saveDialog.close()
        if (savingAgain)
            return saveAgain(fileUrl)
        return downloadRuns(chosenRuns, fileUrl)
    }

    // The save dialog asks about the name as the user typed it; the file the
    // save writes has the model's extension added. True when that is another
    // name and a file of that name exists, or the name is a link (the dialog
    // asked about the link, not the file it leads to): `write` then waits
    // for the user's answer to the shell's question, which names that file.
    function askBeforeReplacing(fileUrl, write) {
        var file = FileNames.withExtension(fileUrl, fileExtension)
        var agreed = file === agreedFile
        agreedFile = ""
        var existing = agreed ? [] : core.existingDataFiles(file, file === String(fileUrl))
        if (existing.length === 0)
            return false
        waitingWrite = function () { return write(file) }
        waitingFile = file
        var ask = root.dialogs.replaceFileDialog
        ask.informativeText = existing.join("\n")
        ask.open()
        return true
    }

    // The file that the waiting write would replace now, as core names it;
    // "" once it is gone.
    function fileReplacedNow() {
        return core.existingDataFiles(waitingFile, false).join("\n")
    }

    // The user's answer about replacing the file: yes writes it, no asks for
    // another file.
    function replaceAnswered(replace) {
        var write = waitingWrite
        waitingWrite = null
        if (!write)
            return
        if (replace) {
            agreedFile = waitingFile
            write()
        } else {
            askFile()
        }
    }

    // Downloads the runs of `indexes` (in list order) and saves them to
    // `fileUrl`; gives core's download result, or 1 while the user is asked
    // whether the file may be replaced. The results page shows the runs
    // through the shell.
    function downloadRuns(indexes, fileUrl) {
        var runs = indexes.slice().sort(function (a, b) { return a - b })
        if (runs.length === 0 || downloading)
            return root.deviceError
        if (askBeforeReplacing(fileUrl, function (file) { return downloadRuns(runs, file) }))
            return 1
        downloading = true
        root.navigationHolds.take(download)
        root.downloadHolds.take(download)
        root.prepareResults(core.devName)
        transfer.instrumentFaults = ""
        transfer.faultyRuns = []
        var result = transfer.run(function () {
            download.progress = 0
            return core.createExperiment(JSON.stringify(runs))
        })
        root.downloadHolds.release(download)
        root.comingStates = []
        downloading = false
        root.navigationHolds.release(download)
        // The user closed the window and chose to stop: what was read is
        // dropped, as the question said.
        if (root.closeWhenStopped) {
            chosenRuns = []
            root.workStopped()
            return result
        }
        if (result !== root.deviceSuccessful) {
            if (result === root.deviceDisconnected || result === root.deviceBusy)
                root.dialogs.showFailure(result, null)
            else
                downloadError()
            return result
        }
        chosenRuns = []
        var faults = shortfallText(transfer.instrumentFaults, transfer.faultyRuns)
        if (faults !== "")
            root.dialogs.showDownloadShortfall(faults)
        save(FileNames.withExtension(fileUrl, fileExtension))
        return result
    }

    // What core found faulty in a download (downloadShortfall): the
    // instrument's texts, then each run named as the run list names it, with
    // what was wrong; one a line, "" when nothing was.
    function shortfallText(instrument, runs) {
        var list = core.experimentList
        var lines = runs.map(function (run) {
            return qsTr("%1 — %2.").arg(runTitle(list[run.entry], run.entry)).arg(run.faults)
        })
        if (instrument !== "")
            lines.unshift(instrument)
        return lines.join("\n")
    }

    // The runs downloaded before a failed save go to `fileUrl`; gives 0, or 1
    // while the user is asked whether the file may be replaced.
    function saveAgain(fileUrl) {
        if (askBeforeReplacing(fileUrl, saveAgain))
            return 1
        // The runs go on holding the pages while they are saved.
        savingAgain = false
        save(FileNames.withExtension(fileUrl, fileExtension))
        return root.deviceSuccessful
    }

    // Saves core's runs to the data file `file` in the background.
    function save(file) {
        transfer.reason = ""
        transfer.begin()
        var saved = core.startSaveExperimentToFile(file)
        if (saved !== root.deviceSuccessful) {
            savedAs(saved)
            return
        }
        saving = true
        downloading = true
        root.navigationHolds.take(download)
        root.busyHolds.take(download, qsTr("Saving the file"))
        root.writeHolds.take(download)
    }

    // The end of the save: the runs' page, or the failure told and, once the
    // user closed that message, the save dialog for another file. Until the
    // runs are saved or given up, the shell's navigation waits: this
    // download's hold on it lasts until then, whatever else ends meanwhile.
    // The shell hears the outcome last, once the runs are shown or wait: a
    // close asked for meanwhile closes the window on a kept file alone.
    function savedAs(result) {
        transfer.end()
        var written = saving
        if (saving) {
            saving = false
            downloading = false
            root.busyHolds.release(download)
        }
        var kept = result === root.deviceSuccessful
        if (kept) {
            root.navigationHolds.release(download)
            root.showResultsPage(core.devName)
        } else {
            savingAgain = true
            root.navigationHolds.take(download)
            root.dialogs.showWriteFailure(root.dialogs.saveFailDialog, transfer.reason)
        }
        if (written)
            root.writeEnded(download, kept)
    }

    // The save dialog closed without a file while the runs wait for one: the
    // user is told that they are not saved; they are shown all the same, as
    // they are in memory, but the page shows no finished download.
    function giveUpSaving() {
        savingAgain = false
        root.navigationHolds.release(download)
        progress = 0
        root.showResultsPage(core.devName)
        root.dialogs.runsNotSavedDialog.open()
    }

    VfOperation {
        id: transfer
        // Why the data file could not be written.
        property string reason: ""
        // What came back faulty (core's downloadShortfall).
        property string instrumentFaults: ""
        property var faultyRuns: []
        function onProgressBarUpdated(progress) { download.progress = progress }
        function onDownloadShortfall(instrument, runs) {
            transfer.instrumentFaults = instrument
            transfer.faultyRuns = runs
        }
        function onWriteError(message) { transfer.reason = message }
        function onWriteNote(message) { root.dialogs.showWriteNote(message) }
        function onFileSaved(result) { download.savedAs(result) }
    }

    Connections {
        target: root.dialogs.replaceFileDialog
        enabled: download.waitingWrite !== null
        function onYes() { download.replaceAnswered(true) }
        function onNo() { download.replaceAnswered(false) }
        function onRejected() { download.replaceAnswered(false) }
    }

    // The file may change while the user reads the question: it names the
    // file as it is now, and once the file is gone it closes and the runs
    // are written as if it had never been there.
    VfPremise {
        dialog: root.dialogs.replaceFileDialog
        recheck: download.waitingWrite !== null ? download.fileReplacedNow : null
        onEnded: download.replaceAnswered(true)
    }

    Connections {
        target: root.dialogs.saveFailDialog
        enabled: download.savingAgain
        function onVisibilityChanged() {
            if (!root.dialogs.saveFailDialog.visible)
                download.askFile()
        }
    }

    Connections {
        target: core
        function onExperimentListUpdate() {
            // The indexes of an old list mean nothing in the new one.
            download.chosenRuns = []
        }
    }

    // What was chosen is shown again; what was said of an earlier choice is
    // not.
    onChosenRunsChanged: warning = ""

    onSavingAgainChanged: {
        if (savingAgain)
            root.unsavedHolds.take(download)
        else
            root.unsavedHolds.release(download)
    }

    FileDialog {
        id: saveDialog
        objectName: "saveDialog"
        title: qsTr("Save file as")
        modality: Qt.NonModal
        selectExisting: false
        selectMultiple: false
        nameFilters: [qsTr("Suite Valtrix Files ") + "(*." + download.fileExtension + ")",
                      qsTr("All files ") + "(*)"]
        onAccepted: {
            if (download.asking)
                download.saveChosenRuns(saveDialog.fileUrl)
        }
        onRejected: {
            if (!download.asking)
                return
            download.asking = false
            if (download.savingAgain)
                download.giveUpSaving()
            else if (download.choiceAsksFile)
                download.chosenRuns = []
        }
    }
}
