// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/NotesWindowPlace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Pixels left free before the work area's right and bottom edges.
constexpr int edgeGap = 8;
constexpr int narrowestColumn = 8;

// One axis: origin and length against the area's start and length, in 64 bits since a stored
// place may be anything.
void correctAxis(int& origin, int& length, int areaStart, int areaLength, int minimum)
{
    origin = std::max(origin, areaStart);
    // Area left 0 and width 1000 give an end of 992. A window at 900 with width 300 is cut to 92,
    // and with a minimum of 200 it becomes 200 wide and moves to 792.
    const std::int64_t end = std::int64_t{areaStart} + areaLength - edgeGap;
    if (std::int64_t{origin} + length > end) {
        // When origin lies past end, the difference is negative. Clamping it to the int range
        // keeps the cast defined, and the minimum check below then repairs it.
        length = static_cast<int>(std::max<std::int64_t>(end - origin, std::numeric_limits<int>::min()));
    }
    if (length < minimum) {
        length = minimum;
        origin = static_cast<int>(
            std::max<std::int64_t>(areaStart, std::min<std::int64_t>(origin, end - minimum)));
    }
}

} // namespace

bool correctWindowPlace(WindowPlace& place, const ScreenRect& workArea, AreaSize minimum)
{
    const WindowPlace before = place;
    correctAxis(place.left, place.width, workArea.left, workArea.width, minimum.width);
    correctAxis(place.top, place.height, workArea.top, workArea.height, minimum.height);
    return place != before;
}

bool correctColumnWidths(std::array<std::int32_t, 4>& widths, const std::array<std::int32_t, 4>& defaults,
                         int workAreaWidth)
{
    bool changed = false;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Taking the larger of the area width and the narrowest column means a work area under 8
        // pixels wide does not reject every width.
        if (widths[i] < narrowestColumn || widths[i] > std::max(workAreaWidth, narrowestColumn)) {
            widths[i] = defaults[i];
            changed = true;
        }
    }
    return changed;
}
