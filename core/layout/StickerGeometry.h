// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"
#include "layout/ScreenRect.h"

#include <array>
#include <optional>

// A sticker's place and size in screen pixels.
struct StickerRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const StickerRect&) const = default;
};

// The pixel size of a note: size codes (height 0, 1, 2) divide the screen by the code's divisor
// (divisors are positive); other heights are pixels as stored. Either way each side is held between
// the sticker's minimum and the screen, the minimum winning on a screen smaller than it.
AreaSize effectiveSize(int width, int height, AreaSize screen, const std::array<int, 3>& divisors,
                       AreaSize minimum);

// Pulls a sticker back inside a work area: a right edge beyond it moves the sticker to the work
// area's right edge - width - 1, a bottom edge likewise; then a top above the work area, and a left
// before it, moves to its edge. Returns whether it moved.
bool clampIntoWorkArea(StickerRect& rect, const ScreenRect& workArea);

// How wide a tucked sticker is.
constexpr int tuckedStripWidth = 10;

// What a tucked sticker becomes: a strip `tuckedStripWidth` wide and `height` high at the sticker's
// top, inside the work area at its nearer left or right edge (a centre exactly in the middle goes
// right). The window itself is the strip, so that every window manager shows the same.
StickerRect tuckedStrip(const StickerRect& rect, int height, const ScreenRect& workArea);

// A top-left corner on the desktop.
struct ScreenPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where a sticker stands once its window has been quiet for a while. `reported` is the toolkit's idea,
// `actual` the X server's answer (none where it cannot be asked), `requested` the place the program
// itself last asked for. The toolkit's idea can be stale after the window manager placed the window
// while mapping it, and the server's lags while a request of the program's is still on its way; so the
// server wins only when the two differ and the report is not the program's own request.
ScreenPoint settledPlace(ScreenPoint reported, std::optional<ScreenPoint> actual, ScreenPoint requested);
