// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/FrameFit.h"

#include <algorithm>

namespace {

// One axis: the start and length of the frame inside [areaStart, areaStart + areaLength).
void fitAxis(int& start, int& length, int areaStart, int areaLength, int smallest)
{
    length = std::max(std::min(length, areaLength), std::min(smallest, length));
    start = std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

} // namespace

ScreenRect frameInsideArea(const ScreenRect& frame, const ScreenRect& area, AreaSize smallest)
{
    ScreenRect fitted = frame;
    fitAxis(fitted.left, fitted.width, area.left, area.width, smallest.width);
    fitAxis(fitted.top, fitted.height, area.top, area.height, smallest.height);
    return fitted;
}
