// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct _XDisplay;

// What the pointer drags: one of the _NET_WM_MOVERESIZE directions.
enum class X11MoveResize : long
{
    SizeTopLeft = 0,
    SizeTop = 1,
    SizeTopRight = 2,
    SizeRight = 3,
    SizeBottomRight = 4,
    SizeBottom = 5,
    SizeBottomLeft = 6,
    SizeLeft = 7,
    Move = 8
};

// Asks the window manager to move or size `window` with the pointer, counted from the root
// position (x, y) where the button went down. False when the window manager offers no such thing.
bool startX11WindowMoveResize(_XDisplay* display, unsigned long window, int x, int y, X11MoveResize what);
