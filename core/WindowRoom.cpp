/*
 * Reads the free area of a window's screen and the window's frame margins into a nested map of
 * plain integers that script code can read by key.
 */
#include "WindowRoom.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWindow>

QVariantMap WindowRoom::of(const QWindow *window)
{
    // A window not yet on any screen gets the same empty map as no window, so callers test for an
    // empty map rather than zero sizes.
    if (!window || !window->screen())
        return {};
    // Given in virtual desktop coordinates, so a second screen to the right may start at an x such
    // as 1920.
    const QRect area = window->screen()->availableGeometry();
    const QMargins frame = window->frameMargins();
    return {{QStringLiteral("area"), QVariantMap{{QStringLiteral("x"), area.x()},
                                                 {QStringLiteral("y"), area.y()},
                                                 {QStringLiteral("width"), area.width()},
                                                 {QStringLiteral("height"), area.height()}}},
            {QStringLiteral("frame"), QVariantMap{{QStringLiteral("left"), frame.left()},
                                                  {QStringLiteral("top"), frame.top()},
                                                  {QStringLiteral("right"), frame.right()},
                                                  {QStringLiteral("bottom"), frame.bottom()}}}};
}
