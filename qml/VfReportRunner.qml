import QtQuick 2.15

// The report of a results page: its report window, made from `windowType`,
// and the writing of what the window asks for. The window's confirmedOK
// options go to core.startReport, which writes the report in the background;
// a report that would replace files the user was not asked about asks first,
// naming the files that are there while the question is open. While it is
// written the window is hidden and the shell shows "page k of N" over the
// pages, which wait, and offers to stop it (stop): a stopped report leaves
// its old files as they were and opens the window again. Before the first
// page is written the pages are laid out, which in a long chain of runs takes
// a while: the shell shows the page being laid out meanwhile. A written report
// ends there; a failed one opens the window again over the printer error,
// with the reason the writer gave, for another try. A report that was
// written but could not be opened is pointed out by the shell. Core's
// outcomes reach this runner only while its own report is written. For
// every new chain of runs the page shows, the window starts again from its
// defaults (startAfresh).
Item {
    id: runner

    // The report window: confirmedOK(cfg), its own `dialogs` and its output
    // file chooser `outputFile` (VfSelectFile).
    property Component windowType: null
    property QtObject window: null
    // The options that wait for the user's answer about replacing files.
    property string waitingOptions: ""
    // True while the report this runner started is being written.
    readonly property bool writing: reporting.running
    // True from the moment the user asked to stop the report being written.
    property bool stopping: false
    // The page written last and the pages of the report being written.
    property int page: 0
    property int pageCount: 0
    // The pages laid out so far, before the first is written.
    property int laidOut: 0

    // The window as it first was: every option at its default, no file.
    function startAfresh() {
        var old = window
        window = windowType ? windowType.createObject(runner) : null
        if (old) {
            old.close()
            old.destroy()
        }
    }

    // The page is left: the window and its file chooser close, and a
    // question about replacing files is no longer this runner's to answer.
    // A report being written keeps its window for a failure to reopen.
    function leave() {
        if (writing || !window)
            return
        waitingOptions = ""
        window.dialogs.replaceFilesDialog.close()
        window.outputFile.dialog.close()
        window.close()
    }

    function open() {
        window.raise()
        window.showNormal()
    }

    // The files the report would write that exist already and that the
    // user was not asked about by their own name: every one but the file
    // the chooser asked about a moment ago, since once is enough for it. A
    // name typed without ".pdf", and the CSV beside the report, were never
    // asked about.
    function filesToReplace(cfg) {
        var present = core.existingReportFiles(cfg)
        var chooser = window.outputFile
        if (!chooser.fromChooser)
            return present
        return present.filter(function (file) { return file !== chooser.textfilename })
    }

    // The window's "Generate PDF": gives core's result, or 1 while the user
    // is asked whether files may be replaced.
    function submit(cfg) {
        if (filesToReplace(cfg).length === 0)
            return write(cfg)
        waitingOptions = cfg
        window.dialogs.replaceFilesDialog.informativeText = filesReplacedNow()
        window.dialogs.replaceFilesDialog.open()
        return 1
    }

    // The files that the waiting report would replace now, one a line; ""
    // when there are none any more.
    function filesReplacedNow() {
        return filesToReplace(waitingOptions).join("\n")
    }

    // Starts the report; gives core's result (0 started).
    function write(cfg) {
        waitingOptions = ""
        reporting.reason = ""
        reporting.begin()
        var result = core.startReport(cfg)
        if (result !== root.deviceSuccessful) {
            reporting.end()
            window.dialogs.showWriteFailure(window.dialogs.printerErrorDialog, reporting.reason)
            return result
        }
        // The chooser's question covered this one write.
        window.outputFile.confirmedFile = ""
        page = 0
        pageCount = 0
        laidOut = 0
        root.navigationHolds.take(runner)
        root.reportHolds.take(runner, runner)
        window.hide()
        showProgress()
        return result
    }

    // Asks core to stop the report being written.
    function stop() {
        if (!writing || stopping)
            return
        stopping = true
        core.stopReport()
        showProgress()
    }

    function showProgress() {
        var text = qsTr("Writing the report")
        if (stopping)
            text = qsTr("Stopping the report")
        else if (pageCount > 0)
            text = qsTr("Writing the report: page %1 of %2").arg(page).arg(pageCount)
        else if (laidOut > 0)
            text = qsTr("Writing the report: laying out page %1").arg(laidOut)
        root.busyHolds.take(runner, text)
    }

    // The report's end. One stopped for the user's close (or finished before
    // it could stop) closes the window; one stopped from the busy layer
    // leaves the report window for another try.
    function finish(result) {
        reporting.end()
        stopping = false
        root.reportHolds.release(runner)
        root.navigationHolds.release(runner)
        root.busyHolds.release(runner)
        if (root.closeWhenStopped) {
            root.workStopped()
            return
        }
        if (result === root.deviceSuccessful)
            return
        window.show()
        if (result !== root.reportStopped)
            window.dialogs.showWriteFailure(window.dialogs.printerErrorDialog, reporting.reason)
    }

    VfOperation {
        id: reporting
        // Why the report could not be written.
        property string reason: ""
        function onWriteError(message) { reporting.reason = message }
        function onReportNotOpened(fileNames) { root.dialogs.showReportNotOpened(fileNames) }
        function onWriteNote(message) { root.dialogs.showWriteNote(message) }
        function onReportProgress(page, pageCount) {
            runner.page = page
            runner.pageCount = pageCount
            runner.showProgress()
        }
        function onReportPagesLaidOut(pages) {
            runner.laidOut = pages
            runner.showProgress()
        }
        function onReportFinished(result) { runner.finish(result) }
    }

    Connections {
        target: runner.window
        function onConfirmedOK(cfg) { runner.submit(cfg) }
    }

    Connections {
        target: runner.window ? runner.window.dialogs.replaceFilesDialog : null
        enabled: runner.waitingOptions !== ""
        function onYes() { runner.write(runner.waitingOptions) }
        function onNo() { runner.waitingOptions = "" }
    }

    // The files named may go, or others come, while the user reads the
    // question: it names those there now, and once none is, the report is
    // written as if none had been.
    VfPremise {
        dialog: runner.window ? runner.window.dialogs.replaceFilesDialog : null
        recheck: runner.waitingOptions !== "" ? runner.filesReplacedNow : null
        onEnded: {
            if (runner.waitingOptions !== "")
                runner.write(runner.waitingOptions)
        }
    }

    // The first window is made once the page is complete, whenever its
    // component was given.
    property bool completed: false
    Component.onCompleted: {
        completed = true
        startAfresh()
    }
    onWindowTypeChanged: {
        if (completed)
            startAfresh()
    }
}
