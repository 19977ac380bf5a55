.pragma library

// The frame a window manager puts around a top-level window, its title bar
// above all. Its size is known only once the window is shown, so a window
// leaves this much room for it when it sizes and places itself.
var side = 4
var top = 32

// The room a screen leaves for a window's content: no more than one screen
// of a desktop of several, less the frame. `screen` is a Screen attached
// object.
function roomWidth(screen) {
    return Math.min(screen.width, screen.desktopAvailableWidth) - 2 * side
}

function roomHeight(screen) {
    return Math.min(screen.height, screen.desktopAvailableHeight) - top - side
}
