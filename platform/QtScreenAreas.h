// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenAreas.h"

// The screens as Qt sees them; 1024 x 768 at (0, 0) when there is no screen at all.
class QtScreenAreas final : public ScreenAreas
{
public:
    AreaSize screenSize() const override;
    ScreenRect workArea() const override;
    std::vector<ScreenRect> workAreas() const override;
};
