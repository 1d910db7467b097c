#pragma once

#include "model/AreaSize.h"

// A rectangle on the desktop in pixels: a screen's work area, with its origin, since a screen
// beside or below another does not start at (0, 0).
struct ScreenRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    AreaSize size() const { return {width, height}; }
    bool operator==(const ScreenRect&) const = default;
};
