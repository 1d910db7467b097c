// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"
#include "layout/ScreenRect.h"

// The note editor's map of one monitor's work area, shrunk to 160 x 120 map pixels, with the
// note's rectangle on it and the rules for dragging that rectangle. Every conversion is integer
// arithmetic that truncates, so a place survives the round trip only to the map's resolution.
class PositionMap
{
public:
    static constexpr int width = 160;
    static constexpr int height = 120;

    // A side of 0 pixels or less counts as 1.
    explicit PositionMap(const ScreenRect& area);

    int toMapX(int screenX) const;
    int toMapY(int screenY) const;
    int toScreenX(int mapX) const;
    int toScreenY(int mapY) const;
    int toMapWidth(int screenWidth) const;
    int toMapHeight(int screenHeight) const;

    // The rectangle's corner from a note's place in screen pixels.
    void placeAt(int screenLeft, int screenTop);
    // The rectangle of a size code whose divisor divides the screen (5, 4, 3), kept inside the map.
    void setSizeCode(int divisor);
    // The rectangle of a custom size in screen pixels, each side raised to its minimum first, kept
    // inside the map.
    void setCustomSize(int screenWidth, int screenHeight, AreaSize minimum);
    // The rectangle of a stored custom size, taken as it is.
    void setStoredSize(int screenWidth, int screenHeight);

    // Whether the map point lies on the rectangle, edges included.
    bool contains(int x, int y) const;
    // Mouse button down at a map point: the rectangle is held when the point is on it.
    void press(int x, int y);
    // Mouse move to a map point. Leaving the map lets go; while held, the rectangle follows the
    // pointer but stops flush with the right and bottom edges and one pixel inside the left and
    // top edges. Returns whether the rectangle moved.
    bool move(int x, int y);
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int mapWidth() const { return m_width; }
    int mapHeight() const { return m_height; }

private:
    void keepInside();

    ScreenRect m_area;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_grabX = 0;
    int m_grabY = 0;
    bool m_dragging = false;
};
