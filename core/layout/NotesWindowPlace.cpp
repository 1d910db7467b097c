#include "layout/NotesWindowPlace.h"

#include <algorithm>

namespace {

constexpr int edgeGap = 8;
constexpr int narrowestColumn = 8;

// One axis: origin and length against the area's length.
void correctAxis(int& origin, int& length, int area, int minimum)
{
    origin = std::max(origin, 0);
    if (origin + length > area - edgeGap) {
        length = area - origin - edgeGap;
    }
    if (length < minimum) {
        length = minimum;
        origin = std::max(0, std::min(origin, area - edgeGap - minimum));
    }
}

} // namespace

bool correctWindowPlace(WindowPlace& place, AreaSize workArea, AreaSize minimum)
{
    const WindowPlace before = place;
    correctAxis(place.left, place.width, workArea.width, minimum.width);
    correctAxis(place.top, place.height, workArea.height, minimum.height);
    return place != before;
}

bool correctColumnWidths(std::array<std::int32_t, 4>& widths, const std::array<std::int32_t, 4>& defaults,
                         int workAreaWidth)
{
    bool changed = false;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < narrowestColumn || widths[i] > std::max(workAreaWidth, narrowestColumn)) {
            widths[i] = defaults[i];
            changed = true;
        }
    }
    return changed;
}
