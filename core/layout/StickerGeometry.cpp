#include "layout/StickerGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The window cannot be smaller than its minimum, which therefore wins over a tiny screen.
int fit(int value, int minimum, int screen)
{
    return std::max(minimum, std::min(value, screen));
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

bool clampIntoWorkArea(StickerRect& rect, AreaSize workArea, bool tucked)
{
    const StickerRect before = rect;
    // 64-bit sums: positions and sizes come from the notes file and may be anything.
    if (!tucked && std::int64_t{rect.left} + rect.width > workArea.width) {
        rect.left = workArea.width - rect.width - 1;
    }
    if (std::int64_t{rect.top} + rect.height > workArea.height) {
        rect.top = workArea.height - rect.height - 1;
    }
    // A sticker larger than the work area keeps its top-left corner, with its buttons, on screen;
    // a tucked one sits partly left of the screen on purpose.
    if (!tucked) {
        rect.left = std::max(rect.left, 0);
    }
    rect.top = std::max(rect.top, 0);
    return rect != before;
}

int tuckedLeft(const StickerRect& rect, AreaSize workArea)
{
    const std::int64_t centre = std::int64_t{rect.left} + rect.width / 2;
    return 2 * centre < workArea.width ? 10 - rect.width : workArea.width - 10;
}
