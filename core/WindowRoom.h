#pragma once

#include <QVariantMap>

class QWindow;

// The room a top-level window has on its screen, for the window to place
// itself (qml/WindowFrame.js): the screen's free area and the frame the
// window manager puts around the window.
class WindowRoom
{
public:
    // {"area": {x, y, width, height}, "frame": {left, top, right, bottom}}
    // of `window`: the area its screen leaves free of panels, and the
    // margins of its frame as the window manager drew it last (none before
    // the window is shown, nor without a window manager; a maximised
    // window's may be thinner). Empty without a window.
    static QVariantMap of(const QWindow *window);
};
