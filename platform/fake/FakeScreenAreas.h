// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenAreas.h"

// Screens as the test sets them: the first work area is the primary screen's.
class FakeScreenAreas final : public ScreenAreas
{
public:
    FakeScreenAreas(AreaSize primary, std::vector<ScreenRect> workAreas) : screen(primary), areas(std::move(workAreas)) {}
    AreaSize screenSize() const override { return screen; }
    ScreenRect workArea() const override { return areas.front(); }
    std::vector<ScreenRect> workAreas() const override { return areas; }

    AreaSize screen;
    std::vector<ScreenRect> areas;
};
