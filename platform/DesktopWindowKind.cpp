// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopWindowKind.h"

#include "QtX11Display.h"
#include "x11/X11DesktopWindowKind.h"

#include <QWindow>

Qt::WindowFlags desktopWindowFlags()
{
    return Qt::Window | Qt::FramelessWindowHint;
}

void prepareDesktopWindow(QWindow& window, bool onTop)
{
    // With an X11 connection, the kind is set through X11 on the native window id; otherwise only
    // Qt's stay-on-top flag is set.
    if (_XDisplay* display = qtX11Display()) {
        prepareX11DesktopWindow(display, window.winId(), onTop);
        return;
    }
    window.setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void setDesktopWindowOnTop(QWindow& window, bool onTop)
{
    if (_XDisplay* display = qtX11Display()) {
        // A shown window has its above state changed in place. A hidden one is prepared again, so
        // the state is applied when it is next shown.
        if (window.isVisible()) {
            setX11WindowAbove(display, window.winId(), onTop);
        } else {
            prepareX11DesktopWindow(display, window.winId(), onTop);
        }
        return;
    }
    window.setFlag(Qt::WindowStaysOnTopHint, onTop);
}
