// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Clock.h"

// The system's local time.
class SystemClock final : public Clock
{
public:
    double now() const override;
};
