// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QWindow;

// Where the window system has `window` now (the desktop position of its top-left corner), asked of
// the X server itself rather than taken from Qt's last report. Nothing where it cannot be asked.
std::optional<QPoint> windowPlaceOnScreen(QWindow& window);

// Whether the window system lets the program put its windows where it asks and tells where they
// are. Not so on Wayland: the compositor alone places windows and tells a client nothing of it, so
// a place read there is made up and must never replace a stored one. Decided once per run.
bool windowPlacesKept();

// Asks the window system once more for `geometry` (desktop coordinates) of `window`, even where Qt
// believes the window has it already: a window manager that took over a window just mapped may
// have placed it elsewhere. Nothing where the platform has no such request.
void requestWindowGeometryAgain(QWindow& window, QRect geometry);
