// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Note.h"

// Until alignSet is 1 the stored header byte is ignored and the header is centred. A stored 2, or
// any value other than 1 and 3, also gives centre.
HorizontalAlign displayedHeaderAlign(const Schedule& schedule)
{
    if (schedule.alignSet() != 1) {
        return HorizontalAlign::Centre;
    }
    switch (schedule.headerAlign()) {
    case 1:
        return HorizontalAlign::Left;
    case 3:
        return HorizontalAlign::Right;
    default:
        return HorizontalAlign::Centre;
    }
}

// The text defaults to left instead, and stored 1 or any unknown value gives left.
HorizontalAlign displayedTextAlign(const Schedule& schedule)
{
    if (schedule.alignSet() != 1) {
        return HorizontalAlign::Left;
    }
    switch (schedule.textAlign()) {
    case 2:
        return HorizontalAlign::Centre;
    case 3:
        return HorizontalAlign::Right;
    default:
        return HorizontalAlign::Left;
    }
}

std::uint8_t alignValue(HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        return 1;
    case HorizontalAlign::Right:
        return 3;
    case HorizontalAlign::Centre:
        break;
    }
    return 2;
}

// An alignment already set is never overwritten. Both displayed values are read while alignSet is
// still not 1, so they come out as the defaults rather than the raw stored bytes.
void settleAlignment(Schedule& schedule)
{
    if (schedule.alignSet() == 1) {
        return;
    }
    schedule.setHeaderAlign(alignValue(displayedHeaderAlign(schedule)));
    schedule.setTextAlign(alignValue(displayedTextAlign(schedule)));
    schedule.setAlignSet(1);
}

// Stored 5 with 3 skins, or any negative index, gives skin 0.
std::size_t usableSkinIndex(std::int32_t stored, std::size_t skinCount)
{
    return stored >= 0 && static_cast<std::size_t>(stored) < skinCount ? static_cast<std::size_t>(stored) : 0;
}
