// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlace.h"

#include "QtX11Display.h"
#include "x11/X11WindowPlace.h"

#include <QGuiApplication>
#include <QWindow>

std::optional<QPoint> windowPlaceOnScreen(QWindow& window)
{
    _XDisplay* display = qtX11Display();
    int x = 0;
    int y = 0;
    // x and y count only when the query succeeds; without an X display, or when the query fails,
    // no place is given.
    if (display == nullptr || !x11WindowRootPosition(display, window.winId(), x, y)) {
        return std::nullopt;
    }
    return QPoint(x, y);
}

bool windowPlacesKept()
{
    // Qt's Wayland platforms are "wayland" and its variants ("wayland-egl", ...).
    static const bool kept = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return kept;
}

void requestWindowGeometryAgain(QWindow& window, QRect geometry)
{
    // winId() is the native window the X server knows; the rectangle's position and size are
    // passed unchanged. Off X11 nothing is sent.
    if (_XDisplay* display = qtX11Display()) {
        x11MoveResizeWindow(display, window.winId(), geometry.x(), geometry.y(), geometry.width(),
                            geometry.height());
    }
}
