import QtQuick 2.15
import QtQuick.Window 2.15
import "WindowFrame.js" as WindowFrame

// The frame of the application's modal windows (configuration, report,
// about): it opens at its wanted size only where the screen has room for it,
// since a window larger than a small screen hides its buttons; its least size
// yields to the screen in the same way, and the content scrolls instead.
// Each opening places it in the middle of the screen, and Escape closes it.
Window {
    id: frame

    // The size the window would like, and the least it needs on a screen
    // that has room for it.
    property int wantedWidth: 800
    property int wantedHeight: 600
    property int wantedMinimumWidth: wantedWidth
    property int wantedMinimumHeight: wantedHeight

    // The room the screen leaves for the window's content.
    readonly property var area: WindowFrame.screenArea(Screen)
    readonly property int roomWidth: WindowFrame.roomWidth(area, WindowFrame.allowance)
    readonly property int roomHeight: WindowFrame.roomHeight(area, WindowFrame.allowance)

    modality: Qt.ApplicationModal
    flags: Qt.Dialog
    color: "#e0e0e0"
    width: Math.min(wantedWidth, roomWidth)
    height: Math.min(wantedHeight, roomHeight)
    minimumWidth: Math.min(wantedMinimumWidth, roomWidth)
    minimumHeight: Math.min(wantedMinimumHeight, roomHeight)

    onVisibleChanged: {
        if (!visible)
            return
        var place = WindowFrame.placement(area, WindowFrame.allowance,
                                          { "width": width, "height": height })
        x = place.x
        y = place.y
    }

    Shortcut {
        sequence: StandardKey.Cancel
        context: Qt.WindowShortcut
        onActivated: frame.close()
    }
}
