// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/AreaSize.h"
#include "layout/ScreenRect.h"

#include <vector>

// The screens and their work areas (a screen less its panels and docks), read at each call so
// that a changed screen is seen. Passed to whatever needs them, so that tests can set them.
class ScreenAreas
{
public:
    virtual ~ScreenAreas() = default;
    // The primary screen's size.
    virtual AreaSize screenSize() const = 0;
    // The primary screen's work area in desktop coordinates.
    virtual ScreenRect workArea() const = 0;
    // The work area of every screen, the primary screen's first.
    virtual std::vector<ScreenRect> workAreas() const = 0;
};
