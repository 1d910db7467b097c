// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/StickerGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// The window cannot be smaller than its minimum, which therefore wins over a tiny screen.
int fit(int value, int minimum, int screen)
{
    return std::max(minimum, std::min(value, screen));
}

// A place worked out in 64 bits, brought back into the range a window position can take.
int toInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

AreaSize effectiveSize(int width, int height, AreaSize screen, const std::array<int, 3>& divisors,
                       AreaSize minimum)
{
    if (height >= 0 && height < static_cast<int>(divisors.size())) {
        const int divisor = divisors[static_cast<std::size_t>(height)];
        width = screen.width / divisor;
        height = screen.height / divisor;
    }
    return {fit(width, minimum.width, screen.width), fit(height, minimum.height, screen.height)};
}

bool clampIntoWorkArea(StickerRect& rect, const ScreenRect& workArea)
{
    const StickerRect before = rect;
    // 64-bit sums: positions and sizes come from the notes file and may be anything.
    const std::int64_t right = std::int64_t{workArea.left} + workArea.width;
    const std::int64_t bottom = std::int64_t{workArea.top} + workArea.height;
    if (std::int64_t{rect.left} + rect.width > right) {
        rect.left = toInt(right - rect.width - 1);
    }
    if (std::int64_t{rect.top} + rect.height > bottom) {
        rect.top = toInt(bottom - rect.height - 1);
    }
    // A sticker larger than the work area keeps its top-left corner, with its buttons, on screen.
    rect.left = std::max(rect.left, workArea.left);
    rect.top = std::max(rect.top, workArea.top);
    return rect != before;
}

StickerRect tuckedStrip(const StickerRect& rect, int height, const ScreenRect& workArea)
{
    const std::int64_t centre = std::int64_t{rect.left} + rect.width / 2;
    const std::int64_t areaCentre2 = 2 * std::int64_t{workArea.left} + workArea.width;
    const std::int64_t left = 2 * centre < areaCentre2
                                  ? std::int64_t{workArea.left}
                                  : std::int64_t{workArea.left} + workArea.width - tuckedStripWidth;
    return {toInt(left), rect.top, tuckedStripWidth, height};
}

ScreenPoint settledPlace(ScreenPoint reported, std::optional<ScreenPoint> actual, ScreenPoint requested)
{
    if (!actual || *actual == reported || reported == requested) {
        return reported;
    }
    return *actual;
}
