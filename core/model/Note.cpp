#include "model/Note.h"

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
