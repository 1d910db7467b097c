// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/FadeArithmetic.h"

#include <gtest/gtest.h>

// Each expected step is 1.55 × 2 = 3.1 times a factor picked by the sticker's share of the screen.
// The factor is 1 up to and including 0.04, then 1.2, 1.5, 2 and 2.5 for the larger rows. For
// example, 400 × 400 on 1000 × 1000 is 0.16, so 3.1 × 2 = 6.2.
TEST(FadeArithmetic, LargerStickersTakeLargerSteps)
{
    const std::int64_t screen = 1000 * 1000;
    struct Case
    {
        int width, height;
        float step; // with the default base step 1.55 and speed 2
    };
    const Case cases[] = {
        {100, 100, 3.1f},  // ratio 0.01
        {220, 200, 3.72f}, // 0.044
        {250, 260, 4.65f}, // 0.065
        {400, 400, 6.2f},  // 0.16
        {600, 600, 7.75f}, // 0.36
        {200, 200, 3.1f},  // exactly 0.04 is not above it
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(fadeStep(c.width, c.height, screen, 1.55, 2.0f), c.step)
            << c.width << "x" << c.height;
    }
    // 1.0 × 0.01 would give 0.01, so the expected 0.1 shows that a small step is raised to that
    // floor.
    EXPECT_FLOAT_EQ(fadeStep(100, 100, screen, 1.0, 0.01f), 0.1f);
    // With a zero screen area no share is taken and the factor stays 1, so the step is just base
    // times speed.
    EXPECT_FLOAT_EQ(fadeStep(100, 100, 0, 1.0, 1.0f), 1.0f);
}

// The opacity is rounded up, so 100.01 becomes 101, and clamped to 0..255 at both ends.
TEST(FadeArithmetic, AppliedOpacityRoundsUpWithinRange)
{
    EXPECT_EQ(appliedOpacity(100.0f), 100);
    EXPECT_EQ(appliedOpacity(100.01f), 101);
    EXPECT_EQ(appliedOpacity(-3.0f), 0);
    EXPECT_EQ(appliedOpacity(300.0f), 255);
}
