import QtQuick 2.15
import QtTest 1.15
import QtQuick.Dialogs 1.3
import "qrc:/qml"

// The page container and the home page against a stand-in backend.
Item {
    id: scene
    width: 1024
    height: 720

    FontLoader { id: fontValtrix; source: "qrc:/HANDGOTB.TTF" }
    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }

    FakeCore {
        id: core
        function createExperiment(runs) { return record("createExperiment") }
        function startSaveExperimentToFile(url) { return record("startSaveExperimentToFile") }
    }

    Root {
        id: root
        anchors.fill: parent
    }

    TestCase {
        name: "Shell"
        when: windowShown

        function init() {
            core.reset()
            root.goHome()
            var home = root.pageHome.dialogs
            home.devDisconnectedDialog.close()
            home.deviceBusyDialog.close()
            home.invalidFileDialog.close()
            home.portsNotOpenedDialog.close()
        }

        function test_backButton() {
            verify(!root.backButton.visible, "no way back from home")
            verify(root.showState("Dravo2State"))
            verify(root.showState("DravoResultsState"))
            compare(root.lastState, "Dravo2State")
            verify(root.backButton.visible)
            mouseClick(root.backButton)
            compare(root.state, "Dravo2State")
            mouseClick(root.backButton)
            compare(root.state, "", "a second step back leads home")
            verify(!root.backButton.visible)
        }

        // The pages that `root` holds now, shown or not.
        function madePages() {
            var made = []
            for (var i = 0; i < root.pageList.length; ++i) {
                var page = root.pageOf(root.pageList[i].state)
                if (page)
                    made.push(page)
            }
            return made
        }

        function test_statesShowOnePage() {
            var names = ["Kestrum2State", "Dravo2State", "QuillonState", "BemariState",
                         "BemariPlusState", "Kestrum4State", "RumoState", "TolvarState",
                         "Tolvar4State", "Kestrum2ResultsState", "DravoResultsState",
                         "QuillonComponentsState", "QuillonResultsState", "BemariResultsState",
                         "BemariPlusResultsState", "Kestrum4ResultsState", "RumoResultsState",
                         "TolvarResultsState", "Tolvar4ResultsState"]
            for (var i = 0; i < names.length; ++i) {
                root.state = names[i]
                compare(root.state, names[i])
                verify(!root.pageHome.visible, names[i])
                var page = root.pageOf(names[i])
                verify(page && page.visible, "the page the shell routes to")
                compare(madePages().filter(function (made) { return made.visible }).length, 1,
                        names[i])
            }
        }

        // A page exists while its state shows it: the one left goes, and
        // with it what it held. The exposure times stay while the results of
        // their run show.
        function test_pagesGoWhenLeft() {
            root.showState("Dravo2State")
            var device = root.pageOf("Dravo2State")
            verify(device)
            compare(device.objectName, "pageDravo2")
            root.showState("DravoResultsState")
            core.closedExperiments = 0
            tryVerify(function () { return madePages().length === 1 }, waitLimit)
            compare(root.pageOf("Dravo2State"), null)
            compare(root.pageOf("DravoResultsState").objectName, "pageDravoResults")
            compare(core.closedExperiments, 0, "a page shows the runs")
            root.goHome()
            tryVerify(function () { return madePages().length === 0 }, waitLimit)
            tryVerify(function () { return core.closedExperiments > 0 }, waitLimit,
                      "the runs no page shows are let go of")

            root.showState("QuillonComponentsState")
            var components = root.pageOf("QuillonComponentsState")
            root.showState("QuillonResultsState")
            wait(50)
            compare(root.pageOf("QuillonComponentsState"), components)
            root.goBack()
            compare(root.state, "QuillonComponentsState")
            tryVerify(function () { return root.pageOf("QuillonResultsState") === null }, waitLimit)
        }

        // The pages of a run being read are made meanwhile, unseen (with the
        // evaluation page of a model that has one, a frame later), and let go
        // of when the read brings no run.
        function test_resultsMadeWhileTheRunIsRead_data() {
            var dravo = ["DravoResultsState"]
            var quillon = ["QuillonComponentsState", "QuillonResultsState"]
            return [
                { tag: "invalid file", product: "DRAVO 2", states: dravo,
                  end: function () { core.invalidFile() } },
                { tag: "read ended", product: "DRAVO 2", states: dravo,
                  end: function () { core.fileReadFinished() } },
                { tag: "evaluated file", product: "QUILLON", states: quillon,
                  end: function () { core.invalidFile() } },
                { tag: "evaluated download", product: "QUILLON", states: quillon,
                  end: function () { root.comingStates = [] } }
            ]
        }

        function test_resultsMadeWhileTheRunIsRead(data) {
            root.prepareResults(data.product)
            compare(root.state, "")
            compare(madePages().length, 1)
            tryVerify(function () { return madePages().length === data.states.length }, waitLimit)
            verify(root.pageHome.visible)
            for (var i = 0; i < data.states.length; ++i) {
                var made = root.pageOf(data.states[i])
                verify(made !== null, data.states[i])
                verify(!made.visible, data.states[i])
            }
            // A page that has shown no run keeps the report window it was
            // made with when a chain starts on it.
            var page = root.pageOf(data.states[data.states.length - 1])
            var window = page.reportWindow
            page.startAfresh()
            compare(page.reportWindow, window)
            data.end()
            tryVerify(function () { return madePages().length === 0 }, waitLimit)
            compare(root.state, "")
        }

        // The loader of the page of `stateName`, found among root's items.
        function loaderOf(stateName, item) {
            var from = item || root
            for (var i = 0; i < from.children.length; ++i) {
                var child = from.children[i]
                if (child.pageState === stateName)
                    return child
                var found = loaderOf(stateName, child)
                if (found)
                    return found
            }
            return null
        }

        // A page made ahead of its state is made between frames, so that the
        // window keeps drawing while the run is read; it is finished at once
        // when it is asked for or its state is entered, and on its own
        // meanwhile.
        function test_pagesMadeAheadAreMadeBetweenFrames_data() {
            return [
                { tag: "asked", finish: function () { return root.pageOf("DravoResultsState") } },
                { tag: "shown", finish: function () {
                    root.showState("DravoResultsState")
                    return loaderOf("DravoResultsState").item
                } },
                { tag: "left to itself", finish: function () {
                    var loader = loaderOf("DravoResultsState")
                    tryVerify(function () { return loader.status === Loader.Ready }, waitLimit)
                    return loader.item
                } }
            ]
        }

        function test_pagesMadeAheadAreMadeBetweenFrames(data) {
            var loader = loaderOf("DravoResultsState")
            verify(loader !== null)
            root.prepareResults("DRAVO 2")
            compare(loader.status, Loader.Loading)
            compare(loader.item, null)
            var page = data.finish()
            verify(page !== null)
            compare(loader.status, Loader.Ready)
            compare(page.objectName, "pageDravoResults")
            root.comingStates = []
            root.goHome()
            tryVerify(function () { return madePages().length === 0 }, waitLimit)
        }

        // The evaluation page made while a run is read waits beside that
        // run's components for the user's "Next", and goes once it has been
        // shown and left, as any page.
        function test_evaluationWaitsBesideItsComponents() {
            root.prepareResults("QUILLON")
            tryVerify(function () { return root.pageOf("QuillonResultsState") !== null }, waitLimit)
            var evaluation = root.pageOf("QuillonResultsState")
            root.showState("QuillonComponentsState")
            root.comingStates = []
            wait(50)
            compare(root.pageOf("QuillonResultsState"), evaluation)
            verify(!evaluation.visible)
            root.showState("QuillonResultsState")
            compare(root.pageOf("QuillonResultsState"), evaluation)
            root.goBack()
            compare(root.state, "QuillonComponentsState")
            tryVerify(function () { return root.pageOf("QuillonResultsState") === null }, waitLimit)
            wait(50)
            compare(root.pageOf("QuillonResultsState"), null, "made again unasked")
            root.goHome()
            tryVerify(function () { return madePages().length === 0 }, waitLimit)
        }

        // The note that the runs shown are not saved closes once they are
        // let go of (the link is lost, the user goes home).
        function test_unsavedRunsNoteGoesWithTheRuns() {
            verify(root.showState("DravoResultsState"))
            var note = root.dialogs.runsNotSavedDialog
            note.open()
            root.goHome()
            tryVerify(function () { return !note.visible }, waitLimit)
        }

        function test_closingAsksWhileRunsWaitForTheirFile_data() {
            var families = [["KESTRUM 2", "Kestrum2State"], ["DRAVO 2", "Dravo2State"],
                            ["RUMO", "RumoState"], ["QUILLON", "QuillonState"]]
            var rows = []
            for (var i = 0; i < families.length; ++i) {
                var product = families[i][0]
                rows.push({ tag: product + ", then saved", product: product,
                            state: families[i][1], saved: true })
                rows.push({ tag: product + ", then given up", product: product,
                            state: families[i][1], saved: false })
            }
            return rows
        }

        // Closing the window while a failed save's runs wait for their file
        // asks first, whichever family's they are. No leaves them waiting,
        // the save dialog open; the question closes once they no longer
        // wait (saved, or given up in the save dialog, which the note on
        // unsaved runs then tells), and closing asks nothing after that.
        function test_closingAsksWhileRunsWaitForTheirFile(data) {
            core.devName = data.product
            core.results = { "startSaveExperimentToFile": -1 }
            verify(root.showState(data.state))
            var download = root.pageOf(data.state).runDownload
            var question = root.dialogs.discardRunsDialog
            var note = root.dialogs.runsNotSavedDialog
            compare(download.downloadRuns([0], "file:///nowhere/run"), 0)
            tryVerify(function () { return root.dialogs.saveFailDialog.visible }, waitLimit)
            root.dialogs.saveFailDialog.close()
            tryVerify(function () { return download.saveDialog.visible }, waitLimit)

            verify(!root.mayClose())
            verify(question.visible)
            question.click(StandardButton.No)
            tryVerify(function () { return !question.visible }, waitLimit)
            verify(download.saveDialog.visible)
            verify(root.navigationLocked)
            verify(!root.mayClose())
            verify(question.visible)

            core.results = {}
            if (data.saved) {
                compare(download.saveChosenRuns("file:///tmp/kept"), 0)
                tryVerify(function () { return !question.visible }, waitLimit)
                core.fileSaved(0)
                verify(!note.visible)
            } else {
                download.saveDialog.reject()
                tryVerify(function () { return !question.visible }, waitLimit)
                tryVerify(function () { return note.visible }, waitLimit)
            }
            verify(!root.navigationLocked)
            verify(root.mayClose())
            verify(!question.visible)
            note.close()
        }

        function test_closingWaitsForTheFileBeingWritten_data() {
            var rows = []
            for (var i = 0; i < root.modelPages.length; ++i) {
                var row = root.modelPages[i]
                var outcomes = ["saved", "failed"].concat(i === 0 ? ["noted"] : [])
                for (var k = 0; k < outcomes.length; ++k)
                    rows.push({ tag: row.product + ", " + outcomes[k], product: row.product,
                                state: row.device.state, outcome: outcomes[k] })
            }
            return rows
        }

        // Closing the main window while a download's file is being written,
        // twice, waits for the write, whichever family's it is: a file kept
        // closes the window (once the note on it is read), one that failed
        // leaves it open with the failure, the runs waiting for their file.
        function test_closingWaitsForTheFileBeingWritten(data) {
            var component = Qt.createComponent("qrc:/qml/main.qml")
            verify(component.status === Component.Ready, component.errorString())
            var window = createTemporaryObject(component, scene)
            tryVerify(function () { return window.visible }, waitLimit)
            var shell = findChild(window.contentItem, "root")
            core.devName = data.product
            verify(shell.showState(data.state))
            var download = shell.pageOf(data.state).runDownload
            compare(download.downloadRuns([0], "file:///tmp/closing"), 0)
            compare(core.calls, ["createExperiment", "startSaveExperimentToFile"])
            compare(shell.busyText, "Saving the file")

            window.close()
            verify(window.visible)
            compare(shell.busyText, "Saving the file before closing")
            window.close()
            verify(window.visible)
            verify(!shell.dialogs.discardRunsDialog.visible)
            if (data.outcome === "noted")
                core.writeNote("A note on the file.")
            core.fileSaved(data.outcome === "failed" ? -1 : 0)
            compare(shell.busyText, "")

            if (data.outcome === "noted") {
                verify(window.visible)
                verify(shell.dialogs.writeNoteDialog.visible)
                shell.dialogs.writeNoteDialog.click(StandardButton.Ok)
            }
            if (data.outcome !== "failed") {
                tryVerify(function () { return !window.visible }, waitLimit)
                compare(shell.state, "")
                return
            }
            verify(window.visible)
            verify(shell.dialogs.saveFailDialog.visible)
            verify(shell.runsWaitingForFile)
            verify(shell.navigationLocked)
            shell.dialogs.saveFailDialog.click(StandardButton.Ok)
            tryVerify(function () { return download.saveDialog.visible }, waitLimit)
            window.close()
            verify(window.visible)
            verify(shell.dialogs.discardRunsDialog.visible)
            shell.dialogs.discardRunsDialog.click(StandardButton.Yes)
            tryVerify(function () { return !window.visible }, waitLimit)
            verify(!download.saveDialog.visible)
        }

        function test_disconnectGoesHome() {
            core.devName = "DRAVO 2"
            root.showState("Dravo2State")
            var page = root.pageOf("Dravo2State")
            page.configWindow.show()
            page.chosenRuns = [1]
            core.deviceDisconnected()
            compare(root.state, "")
            compare(root.lastState, "")
            // The lost instrument's page lets go of it.
            verify(!page.configWindow.visible)
            compare(page.chosenRuns, [])
        }

        function test_selectDevice_data() {
            return [
                { tag: "success", result: 0, calls: ["createDevice 1", "setTimeNow", "findExperiments"],
                  state: "Dravo2State", dialog: "" },
                { tag: "disconnected", result: -3, calls: ["createDevice 1"], state: "",
                  dialog: "devDisconnectedDialog" },
                { tag: "busy", result: -2, calls: ["createDevice 1"], state: "",
                  dialog: "deviceBusyDialog" },
                { tag: "unsupported", result: -1, calls: ["createDevice 1"], state: "", dialog: "" }
            ]
        }

        function test_selectDevice(data) {
            core.devName = "DRAVO 2"
            core.results = { "createDevice 1": data.result }
            root.pageHome.selectDevice(1)
            compare(core.calls, data.calls)
            compare(root.state, data.state)
            if (data.dialog !== "")
                verify(root.pageHome.dialogs[data.dialog].visible, data.dialog)
        }

        function test_linkLostWhileOpening() {
            core.devName = "DRAVO 2"
            core.results = { "setTimeNow": -3 }
            root.pageHome.selectDevice(0)
            compare(root.state, "", "the page does not open on a lost link")
            verify(root.pageHome.dialogs.devDisconnectedDialog.visible)
        }

        function test_findProgressText() {
            core.findingDevices(50)
            compare(root.pageHome.warningText.text, "Looking for instruments [50 %]")
            core.findDeviceFinished()
            compare(root.pageHome.warningText.text, "")
        }

        function test_searchNamesThePortsItCouldNotOpen() {
            var dialog = root.pageHome.dialogs.portsNotOpenedDialog
            verify(!dialog.visible)
            var message = "These serial ports could not be opened:\n"
                    + "/dev/ttyUSB0: in use by another program. Close that program and search again."
            core.portsNotOpened(message)
            core.findDeviceFinished()
            verify(dialog.visible)
            compare(dialog.text, "No instrument was found")
            compare(dialog.informativeText, message)
        }

        function test_fileFlow() {
            core.fileReadStarted()
            compare(root.pageHome.warningText.text, "Processing file...")
            core.devName = "DRAVO 2"
            core.fileReadFinished()
            compare(root.pageHome.warningText.text, "")
            compare(root.state, "DravoResultsState")
            compare(root.lastState, "")
        }

        // The visible text items of the scene that say a file is being read.
        function fileStatusTexts(item) {
            var found = []
            if (!item.visible)
                return found
            if (item.textFormat !== undefined && /(processing|reading).*file/i.test(item.text))
                found.push(item.text)
            for (var i = 0; i < item.children.length; ++i)
                found = found.concat(fileStatusTexts(item.children[i]))
            return found
        }

        function test_readingAFileShowsOneStatusText() {
            core.fileReadStarted()
            compare(fileStatusTexts(root), ["Processing file..."])
            core.devName = "DRAVO 2"
            core.fileReadFinished()
            compare(fileStatusTexts(root), [])
        }

        function test_invalidFileStaysHome() {
            core.fileReadStarted()
            core.invalidFile()
            core.fileReadFinished()
            compare(root.state, "")
            verify(root.pageHome.dialogs.invalidFileDialog.visible)
        }

        function test_unsupportedDevice() {
            core.unsupportedDevice()
            verify(root.dialogs.unsupportedDeviceDialog.visible)
            root.dialogs.unsupportedDeviceDialog.close()
        }

        function test_numbers_data() {
            return [
                { tag: "two", fn: "numberToLocalString", value: 3.14159, decimals: 2 },
                { tag: "one", fn: "numberToLocalString1", value: 3.14159, decimals: 1 },
                { tag: "none", fn: "numberToLocalString0", value: 1234.6, decimals: 0 },
                { tag: "text number", fn: "numberToLocalString", value: "85.5", decimals: 2 }
            ]
        }

        function test_numbers(data) {
            compare(root[data.fn](data.value),
                    Number(data.value).toLocaleString(Qt.locale(), 'f', data.decimals))
        }

        function test_notANumberShownAsItCame() {
            compare(root.numberToLocalString("---"), "---")
            compare(root.numberToLocalString(""), "", "an empty value is never shown as 0")
            compare(root.numberToLocalString0("---"), "---")
        }

        function test_dates() {
            var expected = new Date(2021, 9, 29, 14, 20, 2).toLocaleString(Qt.locale(), Locale.ShortFormat)
            compare(root.convertDateTimeATToLocalTimeString("21/10/29,14:20:02+00"), expected)
            compare(root.convertDateTimeATToLocalTimeString("21/10/29,14:20:02-03"), expected)
            compare(root.convertDateTimeATToLocalTimeString("2021-10-29T14:20:02"), expected)
            compare(root.convertDateTimeATToLocalTimeString("---"), "---")
        }

        function test_leftPad() {
            compare(root.leftPad(7, 3), "007")
            compare(root.leftPad(-7, 3), "-007")
            compare(root.leftPad(1234, 2), "1234")
            compare(root.leftPad(0, 2), "00")
        }
    }
}
