// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ScreenRect.h"
#include "layout/StickerGeometry.h"

#include <cstddef>
#include <vector>

// The monitor a sticker or the panel belongs to, as an index into the work areas of the connected
// monitors (not empty, the primary first): the one holding the most of it. A place on no monitor,
// one unplugged since it was stored, belongs to the nearest; ties go to the earlier monitor.
std::size_t monitorOf(const StickerRect& rect, const std::vector<ScreenRect>& workAreas);

// The work area of that monitor.
const ScreenRect& workAreaOf(const StickerRect& rect, const std::vector<ScreenRect>& workAreas);
