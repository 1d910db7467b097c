#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QWindow;

// Where the window system has `window` now (the desktop position of its top-left corner), asked of
// the X server itself rather than taken from Qt's last report. Nothing where it cannot be asked.
std::optional<QPoint> windowPlaceOnScreen(QWindow& window);

// Asks the window system once more for `geometry` (desktop coordinates) of `window`, even where Qt
// believes the window has it already: a window manager that took over a window just mapped may
// have placed it elsewhere. Nothing where the platform has no such request.
void requestWindowGeometryAgain(QWindow& window, QRect geometry);
