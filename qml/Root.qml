import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Layouts 1.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import "DeviceDate.js" as DeviceDate

// The page container: the home page and one device page and one results page
// per model, switched by named states, under a header with the logo and the
// back button.
Rectangle {
    id: root

    // The state the back button returns to.
    property string lastState: ""
    // What several operations may hold at once belongs to whoever took it,
    // and ends once every holder has let go (VfHolders): take(holder) and
    // release(holder) on the sets below, never the properties read from them.
    //
    // Held by a page while it reads the instrument, saves what it read or
    // keeps runs waiting for their file, and by a report being written: the
    // pages stay where they are until every holder is done.
    property VfHolders navigationHolds: VfHolders {}
    readonly property bool navigationLocked: navigationHolds.held
    // Held by each part of the scene whose operation core runs now (a
    // download, a save, a report, an erase), with itself as value: core's
    // signals about an operation reach the part that began one last, alone
    // (VfOperation). A save asked for while a report is written hears why
    // core refused it, and the report then hears its own end.
    property VfHolders operationHolds: VfHolders { empty: null }
    readonly property QtObject operationOwner: operationHolds.value
    // Held while a device page reads runs from the instrument: closing the
    // window then asks whether to stop (a save being written is waited for
    // on closing instead, see writeHolds).
    property VfHolders downloadHolds: VfHolders {}
    readonly property bool downloadRunning: downloadHolds.held
    // Held by a download while its runs' file is being written: closing the
    // window then waits for the write's outcome rather than asking, since
    // the runs are lost if it fails (closeWhenWritten).
    property VfHolders writeHolds: VfHolders {}
    readonly property bool fileBeingWritten: writeHolds.held
    // Held by the report runner (VfReportRunner) whose report is being
    // written, with itself as value; reportWriter is null when none is:
    // closing the window then asks whether to stop it, and the busy layer
    // offers to.
    property VfHolders reportHolds: VfHolders { empty: null }
    readonly property QtObject reportWriter: reportHolds.value
    // Held by a download whose runs wait for their file (their save failed,
    // and the save dialog asks for another): closing the window then asks
    // whether to close without them, and yes drops them through each
    // holder's discard().
    property VfHolders unsavedHolds: VfHolders {}
    readonly property bool runsWaitingForFile: unsavedHolds.held
    // The user chose to stop the download or the report and close: the
    // window closes once it has stopped.
    property bool closeWhenStopped: false
    // The user closed the window while a file was being written: it closes
    // by itself once every file is written and kept (writeEnded); a write
    // that failed keeps it open, its failure told and its runs waiting for
    // another file.
    property bool closeWhenWritten: false
    // A file written for such a close went only partly well: the window
    // closes once the note that says so has been read.
    property bool closeWhenNoteRead: false
    // What long work running in the background is doing (a report, a large
    // data file, a save), each holder with its text, shown over the pages,
    // which wait for it; empty when none runs.
    property VfHolders busyHolds: VfHolders { empty: "" }
    readonly property string busyText: busyHolds.value

    // Results of core's device slots.
    readonly property int deviceSuccessful: 0
    readonly property int deviceError: -1
    readonly property int deviceBusy: -2
    readonly property int deviceDisconnected: -3
    // A report's end when it was stopped (core's ReportStopped).
    readonly property int reportStopped: 1

    // Place of the current experiment in core's chain of opened runs.
    readonly property int expEmptyList: -4
    readonly property int expUniqueItem: -3
    readonly property int expFirstItem: -2
    readonly property int expLastItem: -1
    readonly property int expMiddleItem: 0

    // Every model's pages, one row per model: the page of its instrument
    // ("device"), the page that shows an opened run ("results") and, for a
    // model whose run is evaluated on another page, that page
    // ("evaluation"). Each page is the state that shows it, its object name
    // and its file. A page is made when its state is entered and destroyed
    // when it is left (see PageLoader).
    readonly property var modelPages: [
        { "product": "KESTRUM 2",
          "device": pageEntry("Kestrum2State", "pageKestrum2", "kestrum2/qml/PageKestrum2"),
          "results": pageEntry("Kestrum2ResultsState", "pageKestrum2Results",
                          "kestrum2/qml/PageKestrum2Results") },
        { "product": "DRAVO 2",
          "device": pageEntry("Dravo2State", "pageDravo2", "dravo/qml/PageDravo2"),
          "results": pageEntry("DravoResultsState", "pageDravoResults", "dravo/qml/PageDravo2Results") },
        // A vibration run is shown after its exposure times are set.
        { "product": "QUILLON",
          "device": pageEntry("QuillonState", "pageQuillon", "quillon/qml/PageQuillon"),
          "results": pageEntry("QuillonComponentsState", "pageQuillonExposureComponents",
                          "quillon/qml/PageQuillonExposureComponents"),
          "evaluation": pageEntry("QuillonResultsState", "pageQuillonResults",
                             "quillon/qml/PageQuillonResults") },
        { "product": "BEMARI",
          "device": pageEntry("BemariState", "pageBemari", "bemari/qml/PageBemari"),
          "results": pageEntry("BemariResultsState", "pageBemariResults",
                          "bemari/qml/PageBemariResults") },
        { "product": "BEMARI+",
          "device": pageEntry("BemariPlusState", "pageBemariPlus", "bemariplus/qml/PageBemariPlus"),
          "results": pageEntry("BemariPlusResultsState", "pageBemariPlusResults",
                          "bemariplus/qml/PageBemariPlusResults") },
        { "product": "KESTRUM 4",
          "device": pageEntry("Kestrum4State", "pageKestrum4", "kestrum4/qml/PageKestrum4"),
          "results": pageEntry("Kestrum4ResultsState", "pageKestrum4Results",
                          "kestrum4/qml/PageKestrum4Results") },
        { "product": "RUMO",
          "device": pageEntry("RumoState", "pageRumo", "rumo/qml/PageRumo"),
          "results": pageEntry("RumoResultsState", "pageRumoResults", "rumo/qml/PageRumoResults") },
        { "product": "TOLVAR 3 PLUS",
          "device": pageEntry("TolvarState", "pageTolvar", "tolvar/qml/PageTolvar"),
          "results": pageEntry("TolvarResultsState", "pageTolvarResults",
                          "tolvar/qml/PageTolvarResults") },
        { "product": "TOLVAR 4",
          "device": pageEntry("Tolvar4State", "pageTolvar4", "tolvar4/qml/PageTolvar4"),
          "results": pageEntry("Tolvar4ResultsState", "pageTolvar4Results",
                          "tolvar4/qml/PageTolvar4Results") }
    ]

    // A page of the table: the state that shows it, its object name and its
    // file under the resources' root.
    function pageEntry(stateName, objectName, file) {
        return { "state": stateName, "name": objectName,
                 "source": Qt.resolvedUrl("../" + file + ".qml") }
    }

    // The states of each model's pages, by product (writable so that a test
    // can map its own model onto a family's pages).
    property var familyStates: {
        var families = {}
        for (var i = 0; i < modelPages.length; ++i) {
            var row = modelPages[i]
            var family = { "device": row.device.state, "results": row.results.state }
            if (row.evaluation)
                family.evaluation = row.evaluation.state
            families[row.product] = family
        }
        return families
    }

    // Every page of the table, each as {state, name, source, role}, where
    // `role` is "device", "results" or "evaluation"; `keepWith` names the
    // state beside which a results page stays (the evaluation of its run),
    // `readyWith` the state beside which an evaluation page made for a run
    // being read waits to be shown (the components of that run).
    readonly property var pageList: {
        var list = []
        var roles = ["device", "results", "evaluation"]
        for (var i = 0; i < modelPages.length; ++i) {
            var row = modelPages[i]
            for (var r = 0; r < roles.length; ++r) {
                var entry = row[roles[r]]
                if (!entry)
                    continue
                list.push({ "state": entry.state, "name": entry.name, "source": entry.source,
                            "role": roles[r],
                            "keepWith": roles[r] === "results" && row.evaluation
                                        ? row.evaluation.state : "",
                            "readyWith": roles[r] === "evaluation" ? row.results.state : "" })
            }
        }
        return list
    }

    property alias dialogs: dialogs
    property alias pageHome: pageHome
    property alias backButton: backButton
    // The states of the pages that a run being read (a file, a download) is
    // to show: its page of results and, for a model whose runs are evaluated
    // on a page of their own, that page, a frame later (each page is made in
    // a frame of its own). They are made, unseen, while the run is read,
    // rather than in the frame that shows the run.
    property var comingStates: []
    // The evaluation page's state while it waits for that frame.
    property string evaluationComing: ""
    // Where the run shown stands in core's chain: a page of results made
    // again (the back arrow leads to it) shows the same run.
    property int shownPlace: expEmptyList

    // Shows the page of `target`, remembering where the user came from.
    function showState(target) {
        if (target === undefined || target === state)
            return false
        lastState = state
        state = target
        return true
    }

    // The page that state `stateName` shows, while it exists; null for none.
    function pageOf(stateName) {
        for (var i = 0; i < pageLoaders.count; ++i) {
            var loader = pageLoaders.itemAt(i)
            if (loader && loader.pageState === stateName)
                return loader.made()
        }
        return null
    }

    // True when state `stateName` shows an opened run.
    function showsRuns(stateName) {
        for (var i = 0; i < pageList.length; ++i) {
            if (pageList[i].state === stateName)
                return pageList[i].role !== "device"
        }
        return false
    }

    // The device page of a product, started afresh for the instrument just
    // connected; false when the product has none.
    function showDevicePage(productName) {
        var family = familyStates[productName]
        if (!family)
            return false
        var changed = showState(family.device)
        var page = pageOf(family.device)
        if (page)
            page.startAfresh()
        return changed
    }

    // A run of `productName` is being read: its pages are made meanwhile
    // (see comingStates).
    function prepareResults(productName) {
        var family = familyStates[productName]
        comingStates = family ? [family.results] : []
        evaluationComing = family && family.evaluation ? family.evaluation : ""
    }

    onComingStatesChanged: {
        if (comingStates.length === 0)
            evaluationComing = ""
    }

    Connections {
        target: root.evaluationComing !== "" ? root.Window.window : null
        function onFrameSwapped() {
            var evaluation = root.evaluationComing
            root.evaluationComing = ""
            root.comingStates = root.comingStates.concat([evaluation])
        }
    }

    // Core opened a new chain of runs (a download or a file): the first page
    // of its family that shows runs is made for it (a page made before
    // forgets the chain it showed) and shows it. No other family's page
    // hears of it.
    function openChain(position) {
        var family = familyStates[core.devName]
        if (!family)
            return false
        var shown = pageOf(family.results)
        if (shown)
            shown.startAfresh()
        var evaluation = family.evaluation ? pageOf(family.evaluation) : null
        if (evaluation)
            evaluation.startAfresh()
        var shownOn = showRunOn(family.results, position)
        comingStates = []
        return shownOn
    }

    // Core recomputed the run shown, or shows another run of the chain: the
    // family's page of results shows it.
    function showRunResults(position) {
        var family = familyStates[core.devName]
        return family ? showRunOn(family.evaluation || family.results, position) : false
    }

    // Shows the page of `stateName` with core's current run at `position`;
    // when the page does not take the run, the page shown before stays.
    function showRunOn(stateName, position) {
        var before = state
        var beforeLast = lastState
        showState(stateName)
        var target = pageOf(stateName)
        if (target && target.showRun(position)) {
            shownPlace = position
            return true
        }
        state = before
        lastState = beforeLast
        return false
    }

    // The link is lost: the instrument's page lets go of it (its windows
    // close, its choice and progress are gone) and the home page shows.
    function dropDevice() {
        var family = familyStates[core.devName]
        var page = family ? pageOf(family.device) : null
        if (page)
            page.startAfresh()
        goHome()
    }

    // The page that shows an opened run of a product, with core's current
    // run.
    function showResultsPage(productName) {
        var family = familyStates[productName]
        if (!family)
            return false
        var made = pageOf(family.results) === null
        if (!showState(family.results))
            return false
        var shown = pageOf(family.results)
        if (made && shown)
            shown.showRun(shownPlace)
        return true
    }

    // One step back; a second step from there leads home.
    function goBack() {
        if (navigationLocked)
            return
        var target = lastState
        lastState = ""
        state = target
    }

    function goHome() {
        lastState = ""
        state = ""
    }

    // The question closing the window asks first, while it would lose
    // something: runs being downloaded, a report being written, runs waiting
    // for their file; null when nothing would be lost.
    function closingQuestion() {
        if (downloadRunning)
            return dialogs.stopDownloadDialog
        if (reportWriter !== null)
            return dialogs.stopReportDialog
        if (runsWaitingForFile)
            return dialogs.discardRunsDialog
        return null
    }

    // Whether the window may close now; while closing would lose something,
    // the user is asked first (closingQuestion). Nothing is asked while what
    // the user chose to stop is stopping: the window closes once it has
    // (workStopped), or asks about what is still left then. While a file is
    // being written the window waits for it (writeEnded), however often the
    // user closes it meanwhile.
    function mayClose() {
        var question = closingQuestion()
        if (question !== null) {
            if (!closeWhenStopped)
                question.open()
            return false
        }
        if (fileBeingWritten) {
            closeWhenWritten = true
            busyHolds.take(root, qsTr("Saving the file before closing"))
            return false
        }
        return true
    }

    // The window closes: every page is left, as on going home, so that none
    // of their dialogs (a save dialog, which leaves the window free) stays
    // on screen without it, and the shell's own close with it.
    function letGo() {
        closeWhenNoteRead = false
        goHome()
        dialogs.closeAll()
    }

    // The download or report has stopped for the user's close: the window
    // closes, unless something else would be lost still, which it asks
    // about.
    function workStopped() {
        if (!closeWhenStopped)
            return
        closeWhenStopped = false
        Window.window.close()
    }

    // `holder` no longer writes its file: `kept` when the file was written.
    // A close the user asked for meanwhile goes ahead once no file is being
    // written and every one was kept, after the note on a write that went
    // only partly well has been read; a write that failed ends it, the
    // window left to its holder's message and its runs waiting for a file.
    function writeEnded(holder, kept) {
        writeHolds.release(holder)
        if (!closeWhenWritten || (kept && fileBeingWritten))
            return
        closeWhenWritten = false
        busyHolds.release(root)
        if (!kept)
            return
        // The note is the write's own outcome, and a window under an open
        // message box takes no close anyway.
        if (dialogs.writeNoteDialog.visible)
            closeWhenNoteRead = true
        else
            closeWindow()
    }

    function closeWindow() {
        Window.window.close()
    }

    // The user chose to close without the runs that wait for their file:
    // each holder drops its own, and its dialogs close.
    function discardWaitingRuns() {
        var holds = unsavedHolds.holds
        for (var i = 0; i < holds.length; ++i)
            holds[i].holder.discard()
    }

    // A number in the user's locale with `decimals` digits; what is not a
    // number ("---", an empty text) is shown as it came.
    function localNumber(number, decimals) {
        if (number === undefined || number === null || String(number).trim() === ""
                || isNaN(number))
            return number
        return Number(number).toLocaleString(Qt.locale(), 'f', decimals)
    }
    function numberToLocalString(number) { return localNumber(number, 2) }
    function numberToLocalString1(number) { return localNumber(number, 1) }
    function numberToLocalString0(number) { return localNumber(number, 0) }

    // An instrument date-time text ("yy/MM/dd,hh:mm:ss+zz") or an ISO text
    // ("yyyy-MM-ddThh:mm:ss") as a local date and time text. The time is the
    // instrument's wall-clock time; a text that is no date is shown as it
    // came.
    function convertDateTimeATToLocalTimeString(date) {
        var d = DeviceDate.deviceDate(date)
        return d ? d.toLocaleString(Qt.locale(), Locale.ShortFormat) : date
    }

    // `number` as text, filled on the left with zeros to `targetLength`
    // characters (after the sign).
    function leftPad(number, targetLength) {
        var negative = Number(number) < 0
        var digits = String(negative ? -Number(number) : number)
        while (digits.length < targetLength)
            digits = "0" + digits
        return (negative ? "-" : "") + digits
    }

    color: "#ffffff"

    // Core's news of the instrument and of the opened runs reach the pages
    // of the model they belong to through here, never by each page listening.
    Connections {
        id: coreNews
        target: core
        function onDeviceDisconnected() { root.dropDevice() }
        function onUnsupportedDevice() { dialogs.unsupportedDeviceDialog.open() }
        function onExperimentUpdated(position) { root.openChain(position) }
        function onResultsUpdated(position) { root.showRunResults(position) }
        // A data file read in the background.
        function onFileReadStarted() {
            root.busyHolds.take(coreNews, qsTr("Processing file") + "...")
        }
        function onFileReadFinished() {
            root.busyHolds.release(coreNews)
            root.comingStates = []
        }
        function onInvalidFile() {
            root.busyHolds.release(coreNews)
            root.comingStates = []
        }
    }

    VfDialogs {
        id: dialogs
        objectName: "rootDialogs"
    }

    Connections {
        target: dialogs.stopDownloadDialog
        function onYes() {
            if (!root.downloadRunning)
                return
            root.closeWhenStopped = true
            core.stopDownload()
        }
    }

    Connections {
        target: dialogs.stopReportDialog
        function onYes() {
            if (!root.reportWriter)
                return
            root.closeWhenStopped = true
            root.reportWriter.stop()
        }
    }

    // The note on a file written while the window waited to close has been
    // read: the window closes, unless something is left to ask about, once
    // the box is gone from over it.
    Connections {
        target: dialogs.writeNoteDialog
        enabled: root.closeWhenNoteRead
        function onVisibilityChanged() {
            if (dialogs.writeNoteDialog.visible)
                return
            root.closeWhenNoteRead = false
            Qt.callLater(root.closeWindow)
        }
    }

    Connections {
        target: dialogs.discardRunsDialog
        function onYes() {
            if (!root.runsWaitingForFile)
                return
            root.discardWaitingRuns()
            root.Window.window.close()
        }
    }

    // What the questions on closing and the note on unsaved runs say holds
    // only while they are open: the download or report may end meanwhile,
    // the runs waiting for their file be saved or given up, and the runs
    // shown be let go of with a lost link.
    VfPremise {
        dialog: dialogs.stopDownloadDialog
        holds: root.downloadRunning
    }
    VfPremise {
        dialog: dialogs.stopReportDialog
        holds: root.reportWriter !== null
    }
    VfPremise {
        dialog: dialogs.discardRunsDialog
        holds: root.runsWaitingForFile
    }
    VfPremise {
        dialog: dialogs.runsNotSavedDialog
        holds: root.showsRuns(root.state)
    }

    Rectangle {
        id: boderLeft
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: -6
        width: 14
        radius: 6
        color: "#ff9239"
    }

    Item {
        id: header
        anchors.top: parent.top
        anchors.left: boderLeft.right
        anchors.right: parent.right
        height: 84

        Image {
            id: logo
            objectName: "logo"
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            height: 56
            width: 250
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            source: "qrc:/valtrix.png"
        }

        MyImageButton {
            id: backButton
            objectName: "backButton"
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 52
            visible: root.state !== ""
            enabled: !root.navigationLocked
            opacity: enabled ? 1 : 0.4
            imgbtnpicdef: "/voltar1x.png"
            imgbtnpichover: "/voltar1xhover.png"
            imgbtnpicclicked: "/voltar1xclicked.png"
            onMyImgBtnClicked: root.goBack()
        }

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            height: 2
            color: "#e6e6e6"
        }
    }

    Item {
        id: pageArea
        anchors.top: header.bottom
        anchors.left: boderLeft.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10

        PageHome {
            id: pageHome
            objectName: "pageHome"
            anchors.fill: parent
            visible: root.state === ""
        }

        // One loader per page of the table: the page exists while its state
        // shows it, and while it still runs an operation of its own (a
        // download that goes on saving over the results); a results page
        // also while the evaluation of its run shows.
        Repeater {
            id: pageLoaders
            model: root.pageList

            PageLoader {
                anchors.fill: parent
                pageState: modelData.state
                pageName: modelData.name
                keepWith: modelData.keepWith
                readyWith: modelData.readyWith
                source: modelData.source
            }
        }
    }

    // Over the header and the pages alike: the back button waits too.
    VfBusyOverlay {
        id: busyOverlay
        objectName: "busyOverlay"
        anchors.fill: parent
        z: 10
        text: root.busyText
        stoppable: root.reportWriter !== null && !root.reportWriter.stopping
        onStop: {
            if (root.reportWriter)
                root.reportWriter.stop()
        }
    }

    // Leaving the pages that show runs lets go of the runs; once the page's
    // objects are gone, their memory goes back to the system.
    onStateChanged: {
        if (!showsRuns(state))
            runsRelease.restart()
    }

    // After the pages left are gone (their loaders let go of them first);
    // again later while core cannot let go of the runs yet.
    Timer {
        id: runsRelease
        interval: 50
        onTriggered: {
            if (root.showsRuns(root.state))
                return
            if (core.closeExperiment() !== root.deviceSuccessful) {
                restart()
                return
            }
            root.shownPlace = root.expEmptyList
            gc()
        }
    }

    // The pages a state shows are the table's: one State each.
    Component {
        id: pageStateType
        State {}
    }

    Component.onCompleted: {
        var made = []
        for (var i = 0; i < pageList.length; ++i)
            made.push(pageStateType.createObject(root, { "name": pageList[i].state }))
        states = made
    }
}
