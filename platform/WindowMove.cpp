// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowMove.h"

#include "x11/X11WindowMove.h"

#include <QGuiApplication>
#include <QWindow>

bool startWindowMove(QWindow& window, QPoint pressedAt)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->display()) {
            return startX11WindowMove(x11->display(), window.winId(), pressedAt.x(), pressedAt.y());
        }
    }
    // Elsewhere the move starts where the pointer is now.
    return window.startSystemMove();
}
