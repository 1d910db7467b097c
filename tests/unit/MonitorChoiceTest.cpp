// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/MonitorChoice.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

// A laptop with a panel on top, and a larger monitor to its right whose top edge is lower.
const std::vector<ScreenRect> twoMonitors{{0, 40, 1366, 728}, {1366, 100, 1920, 1080}};

} // namespace

// Each case names the monitor index that monitorOf should return. A rectangle across the border
// goes by overlap: {1200, 300, 300, 200} spans x 1200 to 1500, which is 166 columns on the first
// monitor and 134 on the second, so it stays on the first. One that touches neither goes by
// nearness, and the two "below" cases show that vertical distance alone doesn't decide it: at y
// 1300 the first is expected, though the second's bottom edge (1180) is closer than the first's
// (768).
TEST(MonitorChoice, AStickerBelongsToTheMonitorHoldingMostOfItAndAStrandedOneToTheNearest)
{
    struct Case
    {
        const char* what;
        StickerRect rect;
        std::size_t monitor;
    };
    const Case cases[] = {
        {"inside the first", {100, 100, 300, 200}, 0},
        {"inside the second", {2000, 500, 300, 200}, 1},
        {"across the border, mostly on the second", {1300, 300, 300, 200}, 1},
        {"across the border, mostly on the first", {1200, 300, 300, 200}, 0},
        {"in the gap above the second, nearer to it", {2000, 0, 300, 60}, 1},
        {"far to the right: the second", {5000, 300, 300, 200}, 1},
        {"below the first, nearer to it than to the second", {300, 1300, 300, 200}, 0},
        {"far below the first, nearer to the lower second", {300, 5000, 300, 200}, 1},
        {"far to the top left: the first", {-5000, -5000, 300, 200}, 0},
        {"at the integer limit", {INT_MAX, INT_MAX, 300, 200}, 1},
        {"at the lower integer limit", {INT_MIN, INT_MIN, 300, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The INT_MAX and INT_MIN cases expect the same answers as rectangles far away in the same
        // direction, so coordinates at the int limits must not change the choice.
        EXPECT_EQ(monitorOf(c.rect, twoMonitors), c.monitor);
    }
}

// Mirrored monitors tie on overlap and on distance, and each tie is expected to go to index 0;
// with a single monitor, even a rectangle far outside it gets index 0.
TEST(MonitorChoice, EqualClaimsGoToTheEarlierMonitorAndOneMonitorTakesAll)
{
    const std::vector<ScreenRect> mirrored{{0, 0, 1024, 768}, {0, 0, 1024, 768}};
    EXPECT_EQ(monitorOf({100, 100, 300, 200}, mirrored), 0u);
    EXPECT_EQ(monitorOf({5000, 100, 300, 200}, mirrored), 0u);
    EXPECT_EQ(monitorOf({5000, 100, 300, 200}, {{0, 0, 1024, 768}}), 0u);
}
