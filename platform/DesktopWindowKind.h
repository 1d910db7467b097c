// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QWindow;

// The program's own desktop windows (the stickers and the panel) are ordinary top-level windows
// without a frame, transient for nothing, kept out of taskbars and pagers and kept on top by the
// window manager's "above" state alone: the one kind every window manager stacks, focuses and passes
// clicks to alike (see docs/architecture.md).

// The widget flags such a window is made with.
Qt::WindowFlags desktopWindowFlags();

// Gives `window` its kind before it is shown; called again before every showing, because window
// managers drop a window's states when it is hidden.
void prepareDesktopWindow(QWindow& window, bool onTop);

// Keeps `window` above other windows, or lets it go under them.
void setDesktopWindowOnTop(QWindow& window, bool onTop);
