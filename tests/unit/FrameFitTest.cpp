// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/FrameFit.h"

#include <gtest/gtest.h>

// Each frame is moved the least distance that brings it inside. In the right-and-bottom case, 900
// + 400 passes 1024, so left becomes 1024 − 400 = 624. Likewise 700 + 300 passes 40 + 728 = 768,
// so top becomes 768 − 300 = 468.
TEST(FrameFit, TheWholeFrameComesInsideTheWorkAreaByTheLeastMove)
{
    // A work area below a 40-pixel top bar on a 1024 x 768 screen.
    const ScreenRect area{0, 40, 1024, 728};
    const struct
    {
        const char* what;
        ScreenRect frame;
        // This is the least size the frame may shrink to. An 800-tall frame shrinks to the area's
        // 728, but a smallest of 750 keeps it at 750: only its top is pinned at 40, and the bottom
        // stays past the area.
        AreaSize smallest;
        ScreenRect fitted;
    } cases[] = {
        {"inside stays", {100, 100, 400, 300}, {0, 0}, {100, 100, 400, 300}},
        {"title bar under the bar", {186, 20, 671, 725}, {0, 0}, {186, 40, 671, 725}},
        {"at the origin", {0, 0, 400, 300}, {0, 0}, {0, 40, 400, 300}},
        {"past the right and bottom", {900, 700, 400, 300}, {0, 0}, {624, 468, 400, 300}},
        {"left of the screen", {-50, 100, 400, 300}, {0, 0}, {0, 100, 400, 300}},
        {"taller than the area shrinks", {100, 0, 400, 800}, {200, 600}, {100, 40, 400, 728}},
        {"not below its smallest", {100, 0, 400, 800}, {200, 750}, {100, 40, 400, 750}},
        {"wider than the area shrinks", {-10, 100, 1100, 300}, {100, 100}, {0, 100, 1024, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The width case shows that shrinking and moving combine: 1100 exceeds 1024, so the width
        // becomes 1024 and left moves from −10 to 0.
        const ScreenRect fitted = frameInsideArea(c.frame, area, c.smallest);
        EXPECT_EQ(fitted.left, c.fitted.left);
        EXPECT_EQ(fitted.top, c.fitted.top);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
    }
}
