import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Every message box of the application. Pages open them through their
// `dialogs`, for example dialogs.deviceBusyDialog.open(). The shell holds the
// set for every page; a window holds its own for what it tells over itself.
// Each is a VfMessageDialog: a text set while it is open shows at once.
Item {
    id: dialogs

    property alias devDisconnectedDialog: devDisconnectedDialog
    property alias eraseFailDialog: eraseFailDialog
    property alias unsupportedDeviceDialog: unsupportedDeviceDialog
    property alias downloadFailDialog: downloadFailDialog
    property alias configErrorDialog: configErrorDialog
    property alias configSuccesfulDialog: configSuccesfulDialog
    property alias eraseInProgressDialog: eraseInProgressDialog
    property alias eraseSuccessfulDialog: eraseSuccessfulDialog
    property alias deviceBusyDialog: deviceBusyDialog
    property alias invalidFileDialog: invalidFileDialog
    property alias eraseDialog: eraseDialog
    property alias rcvCfgErrorDialog: rcvCfgErrorDialog
    property alias rcvSchedulListDialog: rcvSchedulListDialog
    property alias rcvExpListDialog: rcvExpListDialog
    property alias printerErrorDialog: printerErrorDialog
    property alias saveFailDialog: saveFailDialog
    property alias reportNotOpenedDialog: reportNotOpenedDialog
    property alias writeNoteDialog: writeNoteDialog
    property alias replaceFilesDialog: replaceFilesDialog
    property alias replaceFileDialog: replaceFileDialog
    property alias runsNotSavedDialog: runsNotSavedDialog
    property alias portsNotOpenedDialog: portsNotOpenedDialog
    property alias stopDownloadDialog: stopDownloadDialog
    property alias downloadShortfallDialog: downloadShortfallDialog
    property alias stopReportDialog: stopReportDialog
    property alias discardRunsDialog: discardRunsDialog

    // Closes every dialog of the set.
    function closeAll() {
        for (var i = 0; i < resources.length; ++i) {
            if (resources[i].standardButtons !== undefined)
                resources[i].close()
        }
    }

    // The dialog of a failed instrument operation: the lost link or a busy
    // instrument, else the operation's own `errorDialog`, telling `reason`
    // when one is given (and no reason an earlier failure gave).
    function showFailure(result, errorDialog, reason) {
        if (result === root.deviceDisconnected) {
            devDisconnectedDialog.open()
        } else if (result === root.deviceBusy) {
            deviceBusyDialog.open()
        } else {
            errorDialog.informativeText = reason !== undefined ? reason : ""
            errorDialog.open()
        }
    }

    // A file or report that could not be written: `failed` (saveFailDialog,
    // printerErrorDialog) with the reason core gave. The box on screen keeps
    // the text it showed last when it is given an empty one: a failure
    // without a reason would tell an earlier failure's.
    function showWriteFailure(failed, reason) {
        failed.informativeText = reason !== "" ? reason : qsTr("No reason was given.")
        failed.open()
    }

    // A data file could not be opened: damaged or another model's, or,
    // with a `reason`, too large for the memory.
    function showInvalidFile(reason) {
        var tooLarge = reason !== undefined && reason !== ""
        invalidFileDialog.text = tooLarge ? qsTr("The file can not be opened")
                                          : qsTr("The file is invalid")
        invalidFileDialog.informativeText = tooLarge ? reason
                                                     : qsTr("Maybe it was edited by another software")
        invalidFileDialog.open()
    }

    // A file was written, but the user should know more (`message`).
    function showWriteNote(message) {
        writeNoteDialog.informativeText = message
        writeNoteDialog.open()
    }

    // A download brought runs whose records came back faulty, or texts it
    // cut: `message` names each run and what was wrong.
    function showDownloadShortfall(message) {
        downloadShortfallDialog.informativeText = message
        downloadShortfallDialog.open()
    }

    // The report was written to `fileNames` (one a line: the PDF and a CSV
    // beside it), but no viewer opened it.
    function showReportNotOpened(fileNames) {
        reportNotOpenedDialog.informativeText = fileNames
        reportNotOpenedDialog.open()
    }

    // The erase flow: Yes on eraseDialog erases the instrument memory and
    // tells how it went, over the window it was asked from.
    function eraseMemory() {
        var result = erasing.run(function () { return core.eraseMemory() })
        eraseInProgressDialog.close()
        if (result === root.deviceSuccessful)
            eraseSuccessfulDialog.open()
        else if (result === root.deviceDisconnected)
            devDisconnectedDialog.open()
        else if (result === root.deviceBusy)
            deviceBusyDialog.open()
        else
            eraseFailDialog.open()
        return result
    }

    VfOperation {
        id: erasing
        function onEraseStarted() { eraseInProgressDialog.open() }
    }

    VfMessageDialog {
        id: devDisconnectedDialog
        objectName: "devDisconnectedDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("Instrument disconnected")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: eraseFailDialog
        objectName: "eraseFailDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("Erase Failed")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: unsupportedDeviceDialog
        objectName: "unsupportedDeviceDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The device you are trying to connect is not supported by this software version")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: downloadFailDialog
        objectName: "downloadFailDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("Download Failed")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: configErrorDialog
        objectName: "configErrorDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The device couldn't apply the changes")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: configSuccesfulDialog
        objectName: "configSuccesfulDialog"
        title: qsTr("Information")
        icon: StandardIcon.Information
        text: qsTr("The changes have been applied")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: eraseInProgressDialog
        objectName: "eraseInProgressDialog"
        title: qsTr("Please, wait")
        icon: StandardIcon.Information
        text: qsTr("Erasing Memory")
        standardButtons: StandardButton.NoButton
    }

    VfMessageDialog {
        id: eraseSuccessfulDialog
        objectName: "eraseSuccessfulDialog"
        title: qsTr("Information")
        icon: StandardIcon.Information
        text: qsTr("Memory have been erased")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: deviceBusyDialog
        objectName: "deviceBusyDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The device can not answer now. An experiment may be in progress")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: invalidFileDialog
        objectName: "invalidFileDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The file is invalid")
        informativeText: qsTr("Maybe it was edited by another software")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: eraseDialog
        objectName: "eraseDialog"
        title: qsTr("Erase memory?")
        icon: StandardIcon.Question
        text: qsTr("ERASE MEMORY means that all experiment will be deleted")
        informativeText: qsTr("Continue?")
        standardButtons: StandardButton.Yes | StandardButton.No
        onYes: dialogs.eraseMemory()
    }

    VfMessageDialog {
        id: rcvCfgErrorDialog
        objectName: "rcvCfgErrorDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("Suite Valtrix couldn't receive the configuration from device")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: rcvSchedulListDialog
        objectName: "rcvSchedulListDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("Suite Valtrix couldn't receive the schedule list from device")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: rcvExpListDialog
        objectName: "rcvExpListDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("Suite Valtrix couldn't receive the experiment list from device")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: printerErrorDialog
        objectName: "printerErrorDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The report couldn't be generated")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: saveFailDialog
        objectName: "saveFailDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The file couldn't be saved")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: writeNoteDialog
        objectName: "writeNoteDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The file was written, but not everything went well.")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: reportNotOpenedDialog
        objectName: "reportNotOpenedDialog"
        title: qsTr("Information")
        icon: StandardIcon.Information
        text: qsTr("No viewer could open the report. It was written to:")
        standardButtons: StandardButton.Ok
    }

    VfMessageDialog {
        id: replaceFilesDialog
        objectName: "replaceFilesDialog"
        title: qsTr("Replace files?")
        icon: StandardIcon.Question
        text: qsTr("The report would write over these files, or through these links, which already exist:")
        standardButtons: StandardButton.Yes | StandardButton.No
    }

    // The data file a save would write exists already, or its name is a
    // link (one that leads nowhere yet too): the asker sets informativeText
    // to its name and, for a link, the file it leads to.
    VfMessageDialog {
        id: replaceFileDialog
        objectName: "replaceFileDialog"
        title: qsTr("Replace file?")
        icon: StandardIcon.Question
        text: qsTr("This file, or a link of this name, already exists. Do you want to save over it?")
        standardButtons: StandardButton.Yes | StandardButton.No
    }

    // The user gave up choosing a file after a failed save.
    VfMessageDialog {
        id: runsNotSavedDialog
        objectName: "runsNotSavedDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The runs are not saved")
        informativeText: qsTr("They are shown, but they are lost when the instrument is disconnected, other runs are opened or the application is closed.")
        standardButtons: StandardButton.Ok
    }

    // A search found no instrument and could not open some serial ports: the
    // opener sets informativeText to core's message naming them.
    VfMessageDialog {
        id: portsNotOpenedDialog
        objectName: "portsNotOpenedDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("No instrument was found")
        standardButtons: StandardButton.Ok
    }

    // Runs came back from the instrument short, repeated or out of order,
    // or with texts longer than a text may be, which were cut: the opener
    // names them (showDownloadShortfall).
    VfMessageDialog {
        id: downloadShortfallDialog
        objectName: "downloadShortfallDialog"
        title: qsTr("Warning")
        icon: StandardIcon.Warning
        text: qsTr("The instrument sent faulty data. The runs are kept as follows:")
        standardButtons: StandardButton.Ok
    }

    // The window is closed while runs are read from the instrument: Yes
    // stops the download and closes; No, or closing the box, downloads on.
    // The asker closes it once the download has ended (VfPremise).
    VfMessageDialog {
        id: stopDownloadDialog
        objectName: "stopDownloadDialog"
        title: qsTr("Download in progress")
        icon: StandardIcon.Question
        text: qsTr("Stop the download and close the application?")
        informativeText: qsTr("The runs downloaded so far are not saved.")
        standardButtons: StandardButton.No | StandardButton.Yes
    }

    // The window is closed while a report is written: Yes stops it, leaving
    // the files it would replace as they were, and closes; No, or closing
    // the box, writes on. The asker closes it once the report has ended.
    VfMessageDialog {
        id: stopReportDialog
        objectName: "stopReportDialog"
        title: qsTr("Report in progress")
        icon: StandardIcon.Question
        text: qsTr("Stop the report and close the application?")
        informativeText: qsTr("The report is not written, and files of the same name stay as they are.")
        standardButtons: StandardButton.No | StandardButton.Yes
    }

    // The window is closed while runs whose save failed wait for their file:
    // Yes drops them and closes; No, or closing the box, leaves them waiting,
    // the save dialog open. The asker closes it once they no longer wait
    // (saved, or given up in the save dialog).
    VfMessageDialog {
        id: discardRunsDialog
        objectName: "discardRunsDialog"
        title: qsTr("Runs not saved")
        icon: StandardIcon.Question
        text: qsTr("Close the application without saving the runs?")
        informativeText: qsTr("The runs downloaded are not saved yet, and closing the application loses them.")
        standardButtons: StandardButton.No | StandardButton.Yes
    }
}
