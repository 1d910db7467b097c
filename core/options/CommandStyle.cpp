// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/CommandStyle.h"

// The ticked choices are counted: 3 gives New, 0 gives Classical, and 1 or 2 give Other.
CommandStyle commandStyleOf(bool showAllNew, bool scheduledNew, bool hideAllNew)
{
    const int ticked = int{showAllNew} + int{scheduledNew} + int{hideAllNew};
    return ticked == 3 ? CommandStyle::New : ticked == 0 ? CommandStyle::Classical : CommandStyle::Other;
}
