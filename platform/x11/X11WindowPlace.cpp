// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/X11WindowPlace.h"

#include <X11/Xlib.h>

// Translates the window's own origin (0, 0) into root coordinates; the child window found under
// that point is not needed.
bool x11WindowRootPosition(Display* display, unsigned long window, int& x, int& y)
{
    Window child = None;
    return XTranslateCoordinates(display, window, XDefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
}

void x11MoveResizeWindow(Display* display, unsigned long window, int x, int y, int width, int height)
{
    // Width and height become unsigned, so they must be positive; the flush sends the request at
    // once.
    XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
}
