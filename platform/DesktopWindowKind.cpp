// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopWindowKind.h"

#include "x11/X11DesktopWindowKind.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

_XDisplay* x11Display()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

} // namespace

Qt::WindowFlags desktopWindowFlags()
{
    return Qt::Window | Qt::FramelessWindowHint;
}

void prepareDesktopWindow(QWindow& window, bool onTop)
{
    if (_XDisplay* display = x11Display()) {
        prepareX11DesktopWindow(display, window.winId(), onTop);
        return;
    }
    window.setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void setDesktopWindowOnTop(QWindow& window, bool onTop)
{
    if (_XDisplay* display = x11Display()) {
        if (window.isVisible()) {
            setX11WindowAbove(display, window.winId(), onTop);
        } else {
            prepareX11DesktopWindow(display, window.winId(), onTop);
        }
        return;
    }
    window.setFlag(Qt::WindowStaysOnTopHint, onTop);
}
