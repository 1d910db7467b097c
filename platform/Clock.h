// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The local wall clock. Passed to whatever reads the time, so that tests can set it.
class Clock
{
public:
    virtual ~Clock() = default;
    // The local date-time now, in the files' date-time encoding (days since 30 December 1899).
    virtual double now() const = 0;
};
