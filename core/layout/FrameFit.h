// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"
#include "layout/ScreenRect.h"

// Where a window whose frame (title bar and borders included) covers `frame` goes so that all of
// it lies inside the work area `area`: moved by the least distance, and made smaller, to no less
// than `smallest` (the frame's smallest size), when it is larger than the area. A frame still
// larger than the area keeps its top left corner, with the title bar, at the area's.
ScreenRect frameInsideArea(const ScreenRect& frame, const ScreenRect& area, AreaSize smallest);
