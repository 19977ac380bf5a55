import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/qml"
import "qrc:/qml/WindowFrame.js" as WindowFrame

// Every window of the application opened on a screen of 800 by 600 (the
// test platform's screen): it lies inside the screen with its buttons in
// view, and Escape closes it. The main window lies inside it with a window
// manager's frame around it, maximised or not.
Item {
    id: scene
    width: 800
    height: 600

    FontLoader { id: fontValtrix; source: "qrc:/HANDGOTB.TTF" }
    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }

    FakeCore { id: core }

    Root {
        id: root
        anchors.fill: parent
        visible: false
    }

    TestCase {
        id: testCase
        name: "Windows"
        when: windowShown

        readonly property var reportButtons: ["generatePdf", "cancelReport", "fileName"]
        readonly property var configButtons: ["eraseMemoryBtn", "applyCfgBtn", "closeCfgBtn"]

        property var window: null

        function cleanup() {
            if (window)
                window.destroy()
            window = null
            core.givenWindowRoom = null
        }

        function test_mainWindowWithItsFrameInsideTheScreen_data() {
            return [
                { tag: "maximised", maximised: true },
                { tag: "not maximised", maximised: false }
            ]
        }

        function test_mainWindowWithItsFrameInsideTheScreen(data) {
            var component = Qt.createComponent("qrc:/qml/main.qml")
            verify(component.status === Component.Ready, component.errorString())
            // Opened as it is, or as where nothing maximises it.
            window = component.createObject(scene, data.maximised ? {}
                                                                  : { visibility: Window.Windowed })
            verify(window)
            compare(scene.Screen.desktopAvailableWidth, 800)
            compare(scene.Screen.desktopAvailableHeight, 600)
            tryVerify(function () { return window.visible }, waitLimit)
            compare(window.visibility, data.maximised ? Window.Maximized : Window.Windowed)

            // The frame's allowance around the window: a title bar above it
            // and thin sides.
            var screen = { "x": 0, "y": 0, "width": 800, "height": 600 }
            var frame = WindowFrame.allowance
            // Maximised, the window manager gives the window the screen less
            // its frame: the least size the window allows must fit there.
            verify(window.minimumWidth <= WindowFrame.roomWidth(screen, frame)
                   && window.minimumHeight <= WindowFrame.roomHeight(screen, frame),
                   "least size " + window.minimumWidth + "x" + window.minimumHeight)
            if (data.maximised) {
                verify(WindowFrame.inside(screen, { "left": 0, "top": 0, "right": 0, "bottom": 0 },
                                          window),
                       "size " + window.width + "x" + window.height + " at " + window.x + "," + window.y)
                return
            }
            // Not maximised, and with no window manager to maximise it, it
            // opens where its frame fits.
            verify(WindowFrame.inside(screen, frame, window),
                   "size " + window.width + "x" + window.height + " at " + window.x + "," + window.y)
            verify(window.width >= window.minimumWidth && window.height >= window.minimumHeight)
        }

        // Screens' free areas and window managers' frames: openbox's on a
        // bare 800x600 screen (a title bar of 20 pixels, sides of 1 and a
        // handle of 5 below), and frames and panels around them.
        function frames() {
            function room(area, frame) {
                return { "area": { "x": area[0], "y": area[1], "width": area[2], "height": area[3] },
                         "frame": { "left": frame[0], "top": frame[1], "right": frame[2],
                                    "bottom": frame[3] } }
            }
            return [
                { tag: "openbox", room: room([0, 0, 800, 600], [1, 20, 1, 5]) },
                { tag: "panel above", room: room([0, 30, 800, 570], [4, 24, 4, 4]) },
                { tag: "panel at the left", room: room([48, 0, 752, 600], [1, 20, 1, 5]) },
                { tag: "thick frame", room: room([0, 0, 800, 600], [8, 40, 8, 8]) },
                { tag: "no frame", room: room([0, 0, 800, 600], [0, 0, 0, 0]) },
                { tag: "large screen", room: room([0, 0, 1920, 1080], [1, 20, 1, 5]) }
            ]
        }

        // A desktop's size, or the room there is, in the middle of the area
        // with the frame inside it.
        function test_placementKeepsTheFrameInside_data() { return frames() }

        function test_placementKeepsTheFrameInside(data) {
            var area = data.room.area
            var frame = data.room.frame
            var place = WindowFrame.placement(area, frame, { "width": 1280, "height": 800 })
            verify(WindowFrame.inside(area, frame, place), JSON.stringify(place))
            compare(place.width, Math.min(1280, WindowFrame.roomWidth(area, frame)))
            compare(place.height, Math.min(800, WindowFrame.roomHeight(area, frame)))
            var leftOver = place.x - frame.left - area.x
            var rightOver = area.x + area.width - place.x - place.width - frame.right
            verify(Math.abs(leftOver - rightOver) <= 1, leftOver + " and " + rightOver)
        }

        // Un-maximised, a window manager gives the main window back its
        // place from before, which its frame may not fit: once the frame is
        // known, the window is placed again with it inside the free area.
        function test_mainWindowFitsTheFrameItMeets_data() { return frames() }

        function test_mainWindowFitsTheFrameItMeets(data) {
            core.givenWindowRoom = data.room
            var component = Qt.createComponent("qrc:/qml/main.qml")
            verify(component.status === Component.Ready, component.errorString())
            window = component.createObject(scene, { visibility: Window.Windowed })
            verify(window)
            tryVerify(function () { return window.visible }, waitLimit)
            // Where the window asks to be. (The test platform keeps a
            // window's left clear of a frame of its own, so its x is not
            // read back.)
            var place = window.normalPlace
            verify(WindowFrame.inside(data.room.area, data.room.frame, place), JSON.stringify(place))
            tryCompare(window, "y", place.y, waitLimit)
            tryCompare(window, "width", place.width, waitLimit)
            tryCompare(window, "height", place.height, waitLimit)
            verify(window.width >= window.minimumWidth && window.height >= window.minimumHeight)
        }

        function test_opensInsideTheScreen_data() {
            function report(family, name) {
                return { tag: name, url: "qrc:/" + family + "/qml/" + name + ".qml", buttons: reportButtons }
            }
            function config(family, name) {
                return { tag: name, url: "qrc:/" + family + "/qml/" + name + ".qml", buttons: configButtons }
            }
            return [
                report("bemari", "BemariPrinterConfiguration"),
                report("bemariplus", "BemariPlusPrinterConfiguration"),
                report("dravo", "Dravo2PrinterConfiguration"),
                report("kestrum2", "Kestrum2PrinterConfiguration"),
                report("kestrum4", "Kestrum4PrinterConfiguration"),
                report("quillon", "QuillonPrinterConfiguration"),
                { tag: "RumoPrinterConfiguration", url: "qrc:/rumo/qml/RumoPrinterConfiguration.qml",
                  buttons: ["prnConfirmBtn", "cancelReport", "vfSelectFile"] },
                report("tolvar", "TolvarPrinterConfiguration"),
                report("tolvar4", "Tolvar4PrinterConfiguration"),
                config("bemari", "BemariConfiguration"),
                config("bemariplus", "BemariPlusConfiguration"),
                config("dravo", "Dravo2Configuration"),
                { tag: "Dravo2Configuration schedule", url: "qrc:/dravo/qml/Dravo2Configuration.qml",
                  buttons: ["applySchBtn", "closeSchBtn"], tab: 1 },
                config("kestrum2", "Kestrum2Configuration"),
                config("kestrum4", "Kestrum4Configuration"),
                config("quillon", "QuillonConfiguration"),
                { tag: "RumoConfiguration", url: "qrc:/rumo/qml/RumoConfiguration.qml",
                  buttons: configButtons.concat(["applyCalibrationBtn"]) },
                { tag: "AboutWindow", url: "qrc:/qml/AboutWindow.qml", buttons: [] },
                { tag: "VfCalendar", url: "qrc:/qml/VfCalendar.qml", buttons: [] }
            ]
        }

        // Inside `window`, as its content lies in it.
        function inside(item) {
            var place = item.mapToItem(window.contentItem, 0, 0)
            return place.x >= 0 && place.y >= 0 && place.x + item.width <= window.width
                    && place.y + item.height <= window.height
        }

        function test_opensInsideTheScreen(data) {
            var component = Qt.createComponent(data.url)
            verify(component.status === Component.Ready, component.errorString())
            window = component.createObject(scene)
            verify(window)
            // The test means nothing on a larger screen.
            compare(scene.Screen.desktopAvailableWidth, 800)
            compare(scene.Screen.desktopAvailableHeight, 600)

            window.showNormal()
            window.raise()
            window.requestActivate()
            tryVerify(function () { return window.active }, waitLimit)
            if (data.tab !== undefined)
                window.tabBar.currentIndex = data.tab

            verify(window.x >= 0 && window.y >= 0, "at " + window.x + "," + window.y)
            verify(window.x + window.width <= 800 && window.y + window.height <= 600,
                   "size " + window.width + "x" + window.height + " at " + window.x + "," + window.y)
            verify(window.minimumWidth <= 800 && window.minimumHeight <= 600)
            for (var i = 0; i < data.buttons.length; ++i) {
                var button = findChild(window.contentItem, data.buttons[i])
                verify(button, data.buttons[i])
                verify(button.visible, data.buttons[i])
                // Once the window's layouts have placed it.
                tryVerify(function () { return inside(button) }, waitLimit,
                          data.buttons[i] + " lies outside the window")
            }

            // Options taller than the window scroll inside it.
            var options = findChild(window.contentItem, "reportOptions")
            if (options) {
                verify(inside(options))
                if (options.contentHeight > options.availableHeight)
                    verify(options.ScrollBar.vertical.visible)
            }

            keyClick(Qt.Key_Escape)
            tryVerify(function () { return !window.visible }, waitLimit)
        }
    }
}
