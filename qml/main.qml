import QtQuick 2.15
import QtQuick.Window 2.15
import "WindowFrame.js" as WindowFrame

// The main window: the fonts of the pages and the page container.
Window {
    id: mainWindow
    objectName: "mainWindow"

    // The room the screen leaves for the window's content once the window
    // manager's frame is around it.
    readonly property int roomWidth: WindowFrame.roomWidth(Screen)
    readonly property int roomHeight: WindowFrame.roomHeight(Screen)

    visible: true
    visibility: Window.Maximized
    // The least size the pages are laid out for, yielding to a smaller
    // screen: maximised, the window with its frame never reaches past the
    // screen's free area, which a panel makes smaller than an 800x600 screen.
    minimumWidth: Math.min(800, roomWidth)
    minimumHeight: Math.min(600, roomHeight)
    // Un-maximised, and where nothing maximises it (no window manager), a
    // desktop's size where there is room for it, placed in the middle of the
    // free area with its frame. The place is worked out from the screen
    // alone: a binding on the window's own size would move it once
    // maximised.
    width: Math.min(1280, roomWidth)
    height: Math.min(800, roomHeight)
    x: Screen.virtualX + WindowFrame.side + Math.max(0, (roomWidth - 1280) / 2)
    y: Screen.virtualY + WindowFrame.top + Math.max(0, (roomHeight - 800) / 2)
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

    onClosing: close.accepted = root.mayClose()

    Root {
        id: root
        objectName: "root"
        anchors.fill: parent
    }
}
