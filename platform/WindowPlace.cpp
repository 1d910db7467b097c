// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlace.h"

#include "x11/X11WindowPlace.h"

#include <QGuiApplication>
#include <QWindow>

std::optional<QPoint> windowPlaceOnScreen(QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    int x = 0;
    int y = 0;
    if (x11 == nullptr || x11->display() == nullptr ||
        !x11WindowRootPosition(x11->display(), window.winId(), x, y)) {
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
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->display() != nullptr) {
        x11MoveResizeWindow(x11->display(), window.winId(), geometry.x(), geometry.y(), geometry.width(),
                            geometry.height());
    }
}
