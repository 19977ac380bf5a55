import QtQuick 2.15
import QtQuick.Window 2.15
import "WindowFrame.js" as WindowFrame

// The main window: the fonts of the pages and the page container.
Window {
    id: mainWindow
    objectName: "mainWindow"

    // The screen's free area and the window manager's frame, as core tells
    // them once the window shows un-maximised with a frame that did not fit;
    // null until then, when the frame is allowed for.
    property var room: null
    readonly property var area: room ? room.area : WindowFrame.screenArea(Screen)
    readonly property var frame: room ? room.frame : WindowFrame.allowance
    // Un-maximised, and where nothing maximises it (no window manager), a
    // desktop's size where there is room for it, placed in the middle of the
    // free area with its frame. The place is worked out from the screen
    // alone: a binding on the window's own size would move it once
    // maximised.
    readonly property var normalPlace: WindowFrame.placement(area, frame,
                                                             { "width": 1280, "height": 800 })

    visible: true
    visibility: Window.Maximized
    // The least size the pages are laid out for, yielding to a smaller
    // screen: maximised, the window with its frame never reaches past the
    // screen's free area, which a panel makes smaller than an 800x600 screen.
    minimumWidth: Math.min(800, WindowFrame.roomWidth(area, frame))
    minimumHeight: Math.min(600, WindowFrame.roomHeight(area, frame))
    width: normalPlace.width
    height: normalPlace.height
    x: normalPlace.x
    y: normalPlace.y
    color: "#878787"
    title: "Valtrix Suite"

    FontLoader {
        id: fontValtrix
        source: "qrc:/HANDGOTB.TTF"
    }
    FontLoader {
        id: fontSans
        source: "qrc:/FreeSans, Regular.ttf"
    }
    FontLoader {
        id: fontMono
        source: "qrc:/FreeMono, Regular.ttf"
    }
    FontLoader {
        id: fontSerif
        source: "qrc:/FreeSerif, Regular.ttf"
    }

    onClosing: {
        close.accepted = root.mayClose()
        if (close.accepted)
            root.letGo()
    }

    // A window manager gives an un-maximised window back the place it had
    // before, whatever its frame: once the frame is known, a window that
    // does not fit with it is placed again inside the free area.
    onVisibilityChanged: {
        if (visibility !== Window.Windowed)
            return
        var known = core.windowRoom(mainWindow)
        if (known && known.area && !WindowFrame.inside(known.area, known.frame, mainWindow))
            room = known
    }

    Root {
        id: root
        objectName: "root"
        anchors.fill: parent
    }
}
