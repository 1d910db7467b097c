// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/MonitorChoice.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// How much [from, from + length) and [start, start + size) share; when they do not meet, how far
// apart they are, negated.
std::int64_t shared(int from, int length, int start, int size)
{
    const std::int64_t end = std::int64_t{from} + std::max(length, 0);
    const std::int64_t areaEnd = std::int64_t{start} + std::max(size, 0);
    return std::min(end, areaEnd) - std::max<std::int64_t>(from, start);
}

} // namespace

std::size_t monitorOf(const StickerRect& rect, const std::vector<ScreenRect>& workAreas)
{
    std::size_t best = 0;
    std::int64_t mostShared = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < workAreas.size(); ++i) {
        const ScreenRect& area = workAreas[i];
        const std::int64_t x = shared(rect.left, rect.width, area.left, area.width);
        const std::int64_t y = shared(rect.top, rect.height, area.top, area.height);
        if (x > 0 && y > 0) {
            if (x * y > mostShared) {
                best = i;
                mostShared = x * y;
            }
        } else if (mostShared == 0) {
            // Squared distance between the two rectangles, beyond 64 bits for places far off.
            const auto dx = static_cast<double>(std::max<std::int64_t>(-x, 0));
            const auto dy = static_cast<double>(std::max<std::int64_t>(-y, 0));
            if (dx * dx + dy * dy < nearest) {
                best = i;
                nearest = dx * dx + dy * dy;
            }
        }
    }
    return best;
}

const ScreenRect& workAreaOf(const StickerRect& rect, const std::vector<ScreenRect>& workAreas)
{
    return workAreas[monitorOf(rect, workAreas)];
}
