// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

inline constexpr int notePatternCount = 4;
inline constexpr int notePatternSize = 20;

// The 20 x 20 background tile of built-in note skin `pictureIndex`: 0 classic paper, 1 bubbles,
// 2 school grid, 3 squares. Each tiles without seams, its most common colour is the skin's
// background colour and it stays light enough for dark text. Indices outside 0..3 give tile 0.
// Drawn at `devicePixelRatio` (20 x 20 logical pixels, that many times as many real ones).
QPixmap notePattern(int pictureIndex, qreal devicePixelRatio = 1.0);
