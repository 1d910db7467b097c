// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"

// A rectangle on the desktop in pixels: a screen's work area, with its origin, since a screen
// beside or below another does not start at (0, 0).
struct ScreenRect
{
    // All four values or none: a rectangle given as a bare size would silently sit at a wrong place.
    constexpr ScreenRect() = default;
    constexpr ScreenRect(int leftArg, int topArg, int widthArg, int heightArg)
        : left(leftArg), top(topArg), width(widthArg), height(heightArg)
    {
    }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    AreaSize size() const { return {width, height}; }
    bool operator==(const ScreenRect&) const = default;
};
