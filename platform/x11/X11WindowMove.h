// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct _XDisplay;

// Asks the window manager to move `window` with the pointer, the move counted from the root
// position (x, y). False when the window manager does not offer such moves.
bool startX11WindowMove(_XDisplay* display, unsigned long window, int x, int y);
