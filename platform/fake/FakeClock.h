// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Clock.h"

// A clock that shows what the test sets.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(double start) : value(start) {}
    double now() const override { return value; }

    double value;
};
