// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/PositionMap.h"

#include <algorithm>
#include <cstdint>

namespace {

// 64-bit products: a damaged note may carry a place near the int limits.
int scale(std::int64_t value, int numerator, int denominator)
{
    // The multiplication is done in 64 bits before dividing, and the result truncates toward zero.
    // For example, 960 * 200 / 1920 = 100 when the map's `width` is 200.
    return static_cast<int>(value * numerator / denominator);
}

} // namespace

// Width and height are kept at least 1 so that scale never divides by zero.
PositionMap::PositionMap(const ScreenRect& area)
    : m_area{area.left, area.top, std::max(area.width, 1), std::max(area.height, 1)}
{
}

int PositionMap::toMapX(int screenX) const
{
    return scale(screenX - std::int64_t{m_area.left}, width, m_area.width);
}

int PositionMap::toMapY(int screenY) const
{
    return scale(screenY - std::int64_t{m_area.top}, height, m_area.height);
}

int PositionMap::toScreenX(int mapX) const
{
    // Each direction truncates, so a screen-to-map-to-screen round trip can land a few pixels
    // short of where it began.
    return m_area.left + scale(m_area.width, mapX, width);
}

int PositionMap::toScreenY(int mapY) const
{
    return m_area.top + scale(m_area.height, mapY, height);
}

int PositionMap::toMapWidth(int screenWidth) const
{
    return scale(screenWidth, width, m_area.width);
}

int PositionMap::toMapHeight(int screenHeight) const
{
    return scale(screenHeight, height, m_area.height);
}

void PositionMap::placeAt(int screenLeft, int screenTop)
{
    m_left = toMapX(screenLeft);
    m_top = toMapY(screenTop);
}

// A divisor below 1 is taken as 1, which gives the rectangle the full map size before keepInside
// moves it.
void PositionMap::setSizeCode(int divisor)
{
    divisor = std::max(divisor, 1);
    m_width = width / divisor;
    m_height = height / divisor;
    keepInside();
}

void PositionMap::setCustomSize(int screenWidth, int screenHeight, AreaSize minimum)
{
    m_width = toMapWidth(std::max(screenWidth, minimum.width));
    m_height = toMapHeight(std::max(screenHeight, minimum.height));
    keepInside();
}

// Unlike the other size setters, this one neither applies a minimum nor calls keepInside.
void PositionMap::setStoredSize(int screenWidth, int screenHeight)
{
    m_width = toMapWidth(screenWidth);
    m_height = toMapHeight(screenHeight);
}

bool PositionMap::contains(int x, int y) const
{
    // Both edges are inclusive, so a press on the right or bottom edge pixel still grabs the
    // rectangle.
    return x >= m_left && x <= m_left + m_width && y >= m_top && y <= m_top + m_height;
}

void PositionMap::press(int x, int y)
{
    m_dragging = contains(x, y);
    if (m_dragging) {
        m_grabX = x - m_left;
        m_grabY = y - m_top;
    }
}

bool PositionMap::move(int x, int y)
{
    // A pointer that leaves the map ends the drag, so a later move inside it does nothing until
    // the next press.
    if (x < 0 || x > width || y < 0 || y > height) {
        m_dragging = false;
    }
    if (!m_dragging) {
        return false;
    }
    // The grab offset is shifted so the new left is width minus m_width, putting the right edge
    // exactly on the map's edge.
    if (x - m_grabX + m_width >= width) {
        m_grabX = x + m_width - width;
    }
    if (y - m_grabY + m_height >= height) {
        m_grabY = y + m_height - height;
    }
    // This check runs after the right-edge one, so a rectangle wider than the map ends with its
    // left at 1 and not beyond the right.
    if (x - m_grabX < 0) {
        m_grabX = x - 1;
    }
    if (y - m_grabY < 0) {
        m_grabY = y - 1;
    }
    // Returns false when nothing moved, so the caller can tell that no redraw is needed.
    if (x - m_grabX == m_left && y - m_grabY == m_top) {
        return false;
    }
    m_left = x - m_grabX;
    m_top = y - m_grabY;
    return true;
}

// A size change leaves one free pixel at the right and bottom, unlike a drag.
void PositionMap::keepInside()
{
    // With a width of 200, m_width of 100 and m_left of 150, the test 200 < 251 moves the left to
    // 99, leaving pixel 199 free.
    if (width < m_width + m_left + 1) {
        m_left = width - m_width - 1;
    }
    if (height < m_height + m_top + 1) {
        m_top = height - m_height - 1;
    }
}
