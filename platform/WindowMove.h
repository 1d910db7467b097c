// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

class QWindow;

// Hands the move of `window` to the window manager as if it had started at `pressedAt` (desktop
// coordinates), so that the point grabbed stays under the pointer even when the move starts only
// after the pointer went some way. Returns false where nothing moves windows for the program.
bool startWindowMove(QWindow& window, QPoint pressedAt);
