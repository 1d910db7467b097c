// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/PositionMap.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr ScreenRect screen{0, 0, 1024, 768};
constexpr AreaSize minimum{240, 150};

} // namespace

TEST(PositionMap, ConvertsBothWaysTruncating)
{
    const PositionMap map(screen);
    EXPECT_EQ(map.toMapX(512), 80);
    EXPECT_EQ(map.toMapY(384), 60);
    EXPECT_EQ(map.toScreenX(80), 512);
    EXPECT_EQ(map.toScreenY(60), 384);
    // 7 x 160 / 1024 = 1.09 and 1 x 1024 / 160 = 6.4: both truncate.
    EXPECT_EQ(map.toMapX(7), 1);
    EXPECT_EQ(map.toScreenX(1), 6);
    EXPECT_EQ(map.toScreenY(1), 6);
    EXPECT_EQ(map.toMapX(-7), -1);
    // A damaged place does not overflow.
    EXPECT_EQ(map.toMapX(INT_MAX), static_cast<int>(static_cast<long long>(INT_MAX) * 160 / 1024));

    const PositionMap empty({0, 0, 0, -5});
    EXPECT_EQ(empty.toMapX(3), 480);
    EXPECT_EQ(empty.toMapY(3), 360);
}

TEST(PositionMap, AMonitorAwayFromTheOriginMapsFromItsOwnCorner)
{
    // A second monitor's work area right of the first, below a 40-pixel bar.
    PositionMap map({1024, 40, 1280, 960});
    EXPECT_EQ(map.toMapX(1024), 0);
    EXPECT_EQ(map.toMapY(40), 0);
    EXPECT_EQ(map.toMapX(1664), 80);
    EXPECT_EQ(map.toMapY(520), 60);
    EXPECT_EQ(map.toScreenX(80), 1664);
    EXPECT_EQ(map.toScreenY(60), 520);
    // A place on the first monitor lies off this map, to its left.
    EXPECT_EQ(map.toMapX(0), -128);
    // Sizes do not depend on the corner.
    map.setStoredSize(320, 240);
    EXPECT_EQ(map.mapWidth(), 40);
    EXPECT_EQ(map.mapHeight(), 30);
}

TEST(PositionMap, SizesOfCodesAndCustomSizes)
{
    struct Case
    {
        const char* what;
        int divisor; // 0: custom
        int width;
        int height;
        int mapWidth;
        int mapHeight;
    };
    const Case cases[] = {
        {"1/25", 5, 0, 0, 32, 24},
        {"1/16", 4, 0, 0, 40, 30},
        {"1/9", 3, 0, 0, 53, 40},
        {"custom below the minimum is raised", 0, 200, 100, 37, 23},
        {"custom as given", 0, 512, 384, 80, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PositionMap map(screen);
        if (c.divisor > 0) {
            map.setSizeCode(c.divisor);
        } else {
            map.setCustomSize(c.width, c.height, minimum);
        }
        EXPECT_EQ(map.mapWidth(), c.mapWidth);
        EXPECT_EQ(map.mapHeight(), c.mapHeight);
    }

    PositionMap stored(screen);
    stored.setStoredSize(200, 100);
    EXPECT_EQ(stored.mapWidth(), 31);
    EXPECT_EQ(stored.mapHeight(), 15);
}

TEST(PositionMap, SizeChangesKeepTheRectangleOnePixelInside)
{
    PositionMap map(screen);
    map.placeAt(1000, 760); // (156, 118)
    map.setSizeCode(3);
    EXPECT_EQ(map.left(), 160 - 53 - 1);
    EXPECT_EQ(map.top(), 120 - 40 - 1);

    map.placeAt(0, 0);
    map.setCustomSize(1020, 740, minimum);
    EXPECT_EQ(map.left(), 0);
    EXPECT_EQ(map.top(), 0);
    map.placeAt(512, 384);
    map.setCustomSize(300, 200, minimum);
    EXPECT_EQ(map.left(), 80);
    EXPECT_EQ(map.top(), 60);
}

TEST(PositionMap, DraggingFollowsThePointerAndStopsAtTheEdges)
{
    PositionMap map(screen);
    map.placeAt(512, 384);
    map.setSizeCode(4); // 40 x 30 at (80, 60)

    map.press(10, 10);
    EXPECT_FALSE(map.dragging());
    EXPECT_FALSE(map.move(20, 20));

    // Edges of the rectangle count as on it.
    EXPECT_TRUE(map.contains(120, 90));
    EXPECT_FALSE(map.contains(121, 90));

    map.press(90, 65); // held 10, 5 inside
    ASSERT_TRUE(map.dragging());
    EXPECT_TRUE(map.move(100, 70));
    EXPECT_EQ(map.left(), 90);
    EXPECT_EQ(map.top(), 65);
    EXPECT_FALSE(map.move(100, 70));

    // As far left and up as it goes: one pixel inside.
    EXPECT_TRUE(map.move(0, 0));
    EXPECT_EQ(map.left(), 1);
    EXPECT_EQ(map.top(), 1);
    EXPECT_EQ(map.toScreenX(map.left()), 6);
    EXPECT_EQ(map.toScreenY(map.top()), 6);

    // As far right and down as it goes: flush with the edges.
    EXPECT_TRUE(map.move(160, 120));
    EXPECT_EQ(map.left(), 120);
    EXPECT_EQ(map.top(), 90);

    // Leaving the map lets go.
    EXPECT_FALSE(map.move(161, 50));
    EXPECT_FALSE(map.dragging());
    EXPECT_EQ(map.left(), 120);

    map.press(130, 100);
    ASSERT_TRUE(map.dragging());
    map.release();
    EXPECT_FALSE(map.move(50, 50));
    EXPECT_EQ(map.left(), 120);
}
