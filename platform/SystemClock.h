#pragma once

#include "Clock.h"

// The system's local time.
class SystemClock final : public Clock
{
public:
    double now() const override;
};
