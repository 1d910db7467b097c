// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct _XDisplay;

// The root position of `window`'s top-left corner as the server has it now, in (x, y). False when the
// window is gone or on another screen.
bool x11WindowRootPosition(_XDisplay* display, unsigned long window, int& x, int& y);

// Asks for `window` at root position (x, y) with the given size.
void x11MoveResizeWindow(_XDisplay* display, unsigned long window, int x, int y, int width, int height);
