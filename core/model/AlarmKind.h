// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The alarm kind: kindBit0 + 2 x kindBit1 + 4 x kindBit2. Its value is also the index of the
// editor's quick-alarm list. 7 is not a valid kind.
enum class AlarmKind
{
    Now = 0,
    DateTime = 1,
    TimeOnly = 2,
    DateOnly = 3,
    EveryStartup = 4,
    EveryWithTime = 5,
    EveryWithoutTime = 6,
};
