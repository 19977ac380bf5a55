.pragma library

// Where a top-level window stands on its screen with the frame a window
// manager puts around it, its title bar above all. The frame is known only
// once the window is shown: until then a window leaves this much room for it
// when it sizes and places itself ({left, top, right, bottom}, pixels).
var allowance = { "left": 4, "top": 32, "right": 4, "bottom": 4 }

// The area a screen leaves for windows, as far as QML can tell: no more
// than one screen of a desktop of several, from the screen's corner.
// `screen` is a Screen attached object.
function screenArea(screen) {
    return { "x": screen.virtualX, "y": screen.virtualY,
             "width": Math.min(screen.width, screen.desktopAvailableWidth),
             "height": Math.min(screen.height, screen.desktopAvailableHeight) }
}

// The room `area` ({x, y, width, height}) leaves for a window's content
// inside `frame` ({left, top, right, bottom}).
function roomWidth(area, frame) {
    return area.width - frame.left - frame.right
}

function roomHeight(area, frame) {
    return area.height - frame.top - frame.bottom
}

// The place and size ({x, y, width, height}) of a window's content of
// `wanted` size ({width, height}), or less where `area` has not the room,
// in the middle of `area` with its `frame` around it inside the area.
function placement(area, frame, wanted) {
    var room = { "width": roomWidth(area, frame), "height": roomHeight(area, frame) }
    var width = Math.min(wanted.width, room.width)
    var height = Math.min(wanted.height, room.height)
    return { "x": area.x + frame.left + Math.max(0, Math.floor((room.width - width) / 2)),
             "y": area.y + frame.top + Math.max(0, Math.floor((room.height - height) / 2)),
             "width": width, "height": height }
}

// Whether `window` ({x, y, width, height}: its content) with `frame` around
// it lies inside `area`.
function inside(area, frame, window) {
    return window.x - frame.left >= area.x && window.y - frame.top >= area.y
            && window.x + window.width + frame.right <= area.x + area.width
            && window.y + window.height + frame.bottom <= area.y + area.height
}
