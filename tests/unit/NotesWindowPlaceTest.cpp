// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/NotesWindowPlace.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest prints a failing WindowPlace through this overload as {left, top, width, height}, so a
// mismatch shows the four numbers.
void PrintTo(const WindowPlace& p, std::ostream* os)
{
    *os << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
}

TEST(NotesWindowPlace, StoredPlacesAreBroughtIntoTheWorkArea)
{
    // Every corrected case implies an 8-pixel gap kept from the right and bottom edges of the
    // area. For example, a stored width of 5000 at left 100 becomes 1024 - 100 - 8 = 916, and a
    // window left at 5000 keeps the 350 minimum and is moved to 1024 - 8 - 350 = 666.
    constexpr ScreenRect area{0, 0, 1024, 740};
    constexpr AreaSize minimum{350, 350};
    struct Case
    {
        const char* what;
        WindowPlace stored;
        WindowPlace corrected;
        bool changed;
    };
    const Case cases[] = {
        {"inside stays", {100, 80, 400, 400}, {100, 80, 400, 400}, false},
        {"negative left and top", {-50, -9, 400, 400}, {0, 0, 400, 400}, true},
        {"wider than the work area is shortened", {100, 80, 5000, 400}, {100, 80, 916, 400}, true},
        {"taller than the work area is shortened", {100, 80, 400, 900}, {100, 80, 400, 652}, true},
        {"off screen to the right keeps the minimum, moved in", {5000, 80, 400, 400}, {666, 80, 350, 400}, true},
        {"off screen below", {100, 3000, 400, 400}, {100, 382, 400, 350}, true},
        {"smaller than the minimum grows", {100, 80, 10, 10}, {100, 80, 350, 350}, true},
        {"ending at the edge gap exactly", {0, 0, 1016, 732}, {0, 0, 1016, 732}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlace place = c.stored;
        // The return value is true when the place was moved or resized at all. A place already
        // inside, including one ending exactly at the 8-pixel gap (1016 = 1024 - 8), reports
        // false.
        EXPECT_EQ(correctWindowPlace(place, area, minimum), c.changed);
        EXPECT_EQ(place, c.corrected);
    }
    // With a work area of 300 by 200, smaller than the 350 minimum, the minimum wins. The window
    // sits at the area's corner and is larger than the area.
    WindowPlace tiny{10, 10, 400, 400};
    correctWindowPlace(tiny, {0, 0, 300, 200}, minimum);
    EXPECT_EQ(tiny, (WindowPlace{0, 0, 350, 350}));
}

TEST(NotesWindowPlace, AWorkAreaAwayFromTheOriginHoldsTheWindowAtItsOwnEdges)
{
    // A second monitor right of the first, below a 40-pixel bar: it ends at x = 2304 and y = 1024.
    constexpr ScreenRect second{1024, 40, 1280, 984};
    constexpr AreaSize minimum{350, 350};
    struct Case
    {
        const char* what;
        WindowPlace stored;
        WindowPlace corrected;
    };
    const Case cases[] = {
        {"inside stays", {1200, 100, 400, 400}, {1200, 100, 400, 400}},
        {"under the bar and left of the monitor", {1000, 0, 400, 400}, {1024, 40, 400, 400}},
        {"past the right edge is shortened", {1800, 100, 600, 400}, {1800, 100, 496, 400}},
        {"far to the right keeps the minimum, moved in", {5000, 100, 400, 400}, {1946, 100, 350, 400}},
        {"far below", {1200, 5000, 400, 400}, {1200, 666, 400, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlace place = c.stored;
        correctWindowPlace(place, second, minimum);
        EXPECT_EQ(place, c.corrected);
    }
}

TEST(NotesWindowPlace, UnusableColumnWidthsTakeTheirDefaults)
{
    const std::array<std::int32_t, 4> defaults{30, 100, 100, 70};
    std::array<std::int32_t, 4> widths{0, 100000, 150, -5};
    // The 0, the -5 and the 100000 (over the 1024 limit) are each replaced by their default, and
    // 150 is kept. The second call finds nothing to change and reports false.
    EXPECT_TRUE(correctColumnWidths(widths, defaults, 1024));
    EXPECT_EQ(widths, (std::array<std::int32_t, 4>{30, 100, 150, 70}));
    EXPECT_FALSE(correctColumnWidths(widths, defaults, 1024));
}
