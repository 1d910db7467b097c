// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/StickerGeometry.h"
#include "layout/MonitorChoice.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

// A 1024 x 768 screen whose usable area ends 28 pixels above the bottom at y = 740.
constexpr AreaSize screen{1024, 768};
constexpr ScreenRect workArea{0, 0, 1024, 740};
// Divisors for size codes 0, 1 and 2: code 2 on this screen gives 1024 / 3 = 341 by 768 / 3 = 256.
constexpr std::array<int, 3> divisors{5, 4, 3};
constexpr AreaSize minimum{240, 150};

} // namespace

// Lets gtest print rectangles and points as numbers in failure messages.
void PrintTo(const StickerRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

void PrintTo(const ScreenPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

// The height selects the case: 0, 1 or 2 is a code that ignores the stored width, and 3 upwards is
// pixels. Code 0 gives 1024 / 5 = 204 by 768 / 5 = 153, and the width is raised to the minimum
// 240. Pixel sizes are capped at the screen and raised to the minimum, and the minimum wins when
// the screen is smaller than it.
TEST(StickerGeometry, EffectiveSizeResolvesCodesAndKeepsPixelsUsable)
{
    struct Case
    {
        const char* what;
        int width;
        int height;
        AreaSize screen;
        AreaSize size;
    };
    const Case cases[] = {
        {"code 0: 204 x 153, raised to the minimum width", 0, 0, screen, {240, 153}},
        {"code 1", 1, 1, screen, {256, 192}},
        {"code 2", 2, 2, screen, {341, 256}},
        {"a code ignores the width", 999, 0, screen, {240, 153}},
        {"pixels as stored", 300, 200, screen, {300, 200}},
        {"height 3 is pixels", 300, 3, screen, {300, 150}},
        {"below the minimum", 100, 100, screen, {240, 150}},
        {"larger than the screen", 5000, INT_MAX, screen, {1024, 768}},
        {"negative", -50, -7, screen, {240, 150}},
        {"a screen below the minimum", 2, 2, {200, 100}, {240, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AreaSize size = effectiveSize(c.width, c.height, c.screen, divisors, minimum);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
    }
}

// A rectangle already flush with the right or bottom edge stays, but one that has to be moved
// lands one pixel short. For 240 wide, 784 + 240 = 1024 is kept, while 900 becomes 1024 - 240 - 1
// = 783; for 153 high, 740 - 153 - 1 = 586. A rectangle wider or taller than the area is pinned to
// its top left, and INT_MAX coordinates clamp without overflowing.
TEST(StickerGeometry, ClampPullsStickersIntoTheWorkArea)
{
    struct Case
    {
        const char* what;
        StickerRect in;
        StickerRect out;
    };
    const Case cases[] = {
        {"inside", {100, 100, 240, 153}, {100, 100, 240, 153}},
        {"touching the right and bottom edges", {784, 587, 240, 153}, {784, 587, 240, 153}},
        {"beyond the right edge", {900, 100, 240, 153}, {783, 100, 240, 153}},
        {"beyond the bottom edge", {100, 700, 240, 153}, {100, 586, 240, 153}},
        {"beyond both", {1000, 1000, 240, 153}, {783, 586, 240, 153}},
        {"a tucked strip at the right edge only goes up", {1014, 710, 10, 40}, {1014, 699, 10, 40}},
        {"a tucked strip at the left edge stays", {0, 100, 10, 40}, {0, 100, 10, 40}},
        {"far off to the top left", {-5000, -300, 240, 153}, {0, 0, 240, 153}},
        {"a tucked strip above the screen", {0, -20, 10, 40}, {0, 0, 10, 40}},
        {"wider than the work area keeps its left edge", {0, 0, 2000, 900}, {0, 0, 2000, 900}},
        {"wider than the work area, moved to its left edge", {100, 50, 2000, 900}, {0, 0, 2000, 900}},
        {"coordinates at the integer limit", {INT_MAX, INT_MAX, 240, 153}, {783, 586, 240, 153}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickerRect rect = c.in;
        // The return value says whether the rectangle was moved, so it must be false exactly when
        // input and expected output are equal.
        EXPECT_EQ(clampIntoWorkArea(rect, workArea), !(c.in == c.out));
        EXPECT_EQ(rect, c.out);
    }
}

// The centre is left + width / 2 against the middle at 512: 391 + 120 = 511 goes left, and 392 +
// 120 = 512 goes right to 1024 - 10 = 1014. The strip is 10 wide.
TEST(StickerGeometry, TuckGoesToTheNearerEdge)
{
    struct Case
    {
        const char* what;
        int left;
        int width;
        int stripLeft;
    };
    const Case cases[] = {
        {"at the left", 0, 240, 0},
        {"centre one pixel left of the middle", 391, 240, 0},
        {"centre exactly in the middle goes right", 392, 240, 1014},
        {"at the right", 700, 240, 1014},
        {"off screen to the left", -500, 240, 0},
        {"off screen to the right", 5000, 240, 1014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The strip keeps the sticker's top and takes the height it is given.
        EXPECT_EQ(tuckedStrip({c.left, 100, c.width, 153}, 33, workArea),
                  (StickerRect{c.stripLeft, 100, 10, 33}));
    }
}

// `workAreaOf` picks the monitor, and the clamp then uses that monitor's edges. Right gives 2304 -
// 240 - 1 = 2063, bottom gives 1024 - 153 - 1 = 870, and top gives the bar's 40. Rectangles at x =
// 5000 or y = 5000 still end on the second monitor.
TEST(StickerGeometry, ASecondMonitorClampsAndTucksAtItsOwnEdges)
{
    // Right of the first monitor, below a 40-pixel bar: it ends at x = 2304 and y = 1024.
    const std::vector<ScreenRect> monitors{workArea, {1024, 40, 1280, 984}};
    struct Case
    {
        const char* what;
        StickerRect in;
        StickerRect out;
    };
    const Case cases[] = {
        {"inside stays", {1500, 500, 240, 153}, {1500, 500, 240, 153}},
        {"beyond its right edge", {2200, 500, 240, 153}, {2063, 500, 240, 153}},
        {"beyond its bottom edge", {1500, 900, 240, 153}, {1500, 870, 240, 153}},
        {"under its top bar", {1500, 10, 240, 153}, {1500, 40, 240, 153}},
        {"stored far to the right, on no monitor", {5000, 300, 240, 153}, {2063, 300, 240, 153}},
        {"stored far below", {1500, 5000, 240, 153}, {1500, 870, 240, 153}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickerRect rect = c.in;
        clampIntoWorkArea(rect, workAreaOf(c.in, monitors));
        EXPECT_EQ(rect, c.out);
    }

    const ScreenRect& second = monitors[1];
    // The second monitor's middle is 1024 + 1280 / 2 = 1664; the centre 1100 + 120 = 1220 lies
    // left of it, so the strip goes to its left edge.
    EXPECT_EQ(tuckedStrip({1100, 500, 240, 153}, 33, second).left, 1024);
    EXPECT_EQ(tuckedStrip({1600, 500, 240, 153}, 33, second).left, 2294); // 2304 - 10
    EXPECT_EQ(tuckedStrip({1544, 500, 240, 153}, 33, second).left, 2294); // centre 1664 is the middle
    EXPECT_EQ(tuckedStrip({1543, 500, 240, 153}, 33, second).left, 1024);
}

// As the cases trace it, the reported place is kept unless the server answered with a place that
// differs from the report and equals the requested one. A {0, 0} report after mapping is replaced
// by the server's {100, 400}. A report that equals the request outlives the server's older {100,
// 0}.
TEST(StickerGeometry, TheSettledPlaceTrustsTheServerOnlyOverAStaleReport)
{
    struct Case
    {
        const char* what;
        ScreenPoint reported;
        std::optional<ScreenPoint> actual;
        ScreenPoint requested;
        ScreenPoint settled;
    };
    const Case cases[] = {
        {"both agree", {100, 400}, ScreenPoint{100, 400}, {100, 400}, {100, 400}},
        {"no server to ask", {0, 0}, std::nullopt, {100, 400}, {0, 0}},
        {"dragged: the report follows the window manager",
         {300, 230},
         ScreenPoint{300, 230},
         {200, 150},
         {300, 230}},
        {"stale report after mapping", {0, 0}, ScreenPoint{100, 400}, {100, 400}, {100, 400}},
        {"own request still on its way", {100, 40}, ScreenPoint{100, 0}, {100, 40}, {100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settledPlace(c.reported, c.actual, c.requested), c.settled);
    }
}
