// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-with-the-system entry, which lives outside the program's own files.
class AutoStart
{
public:
    virtual ~AutoStart() = default;
    // Creates the entry when `enabled`, removes it otherwise. Failures are silent.
    virtual void apply(bool enabled) = 0;
};
