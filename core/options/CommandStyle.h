// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The panel's Show all, Show scheduled and Hide all commands each work the new way or the classical
// way; the options dialog shows the three choices as one style.
enum class CommandStyle
{
    Classical = 0,
    New = 1,
    Other = 2
};

// New when all three work the new way, Classical when none does, Other for any mix.
CommandStyle commandStyleOf(bool showAllNew, bool scheduledNew, bool hideAllNew);
