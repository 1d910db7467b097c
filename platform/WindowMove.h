// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <Qt>

class QWindow;

// Hands the move of `window` to the window manager as if it had started at `pressedAt` (desktop
// coordinates), so that the point grabbed stays under the pointer even when the move starts only
// after the pointer went some way. Returns false where nothing moves windows for the program.
bool startWindowMove(QWindow& window, QPoint pressedAt);

// Hands the sizing of `window` by its `edges` to the window manager as if it had started at
// `pressedAt` (desktop coordinates), so that the pointer's way before the manager took over counts.
// Returns false where nothing sizes windows for the program.
bool startWindowResize(QWindow& window, Qt::Edges edges, QPoint pressedAt);
