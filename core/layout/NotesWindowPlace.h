// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"
#include "layout/ScreenRect.h"

#include <array>
#include <cstdint>

// The notes window's stored place and size, in desktop pixels.
struct WindowPlace
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// Brings a stored place into a work area: a left or top before it moves to its edge; a window
// reaching past 8 pixels before its right edge is shortened to end there, likewise its height; a
// window that would then be smaller than `minimum` keeps the minimum and moves left or up as far
// as needed (not past the work area's edge). Returns whether anything changed.
bool correctWindowPlace(WindowPlace& place, const ScreenRect& workArea, AreaSize minimum);

// Column widths narrower than a few pixels or wider than the work area are taken from
// `defaults`, so that every column stays visible and reachable. Returns whether any changed.
bool correctColumnWidths(std::array<std::int32_t, 4>& widths, const std::array<std::int32_t, 4>& defaults,
                         int workAreaWidth);
