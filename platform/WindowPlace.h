// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// Where the window system has `window` now (the desktop position of its top-left corner), asked of
// the X server itself rather than taken from Qt's last report. Nothing where it cannot be asked.
std::optional<QPoint> windowPlaceOnScreen(QWindow& window);
