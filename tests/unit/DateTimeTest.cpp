// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DateTime, EncodesAndDecodesKnownDays)
{
    struct Case
    {
        CivilDateTime civil;
        double value;
        int weekday; // 1 = Sunday
    };
    // Values count days from 30 December 1899, with the time as the fraction, so 1 January 1900 is
    // 2.0. Below zero the fraction still counts forward from the day's start: -1.25 is 29 December
    // at 06:00, not 28 December at 18:00.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0, 7},     {{1900, 1, 1, 0, 0, 0, 0}, 2.0, 2},
        {{2000, 2, 29, 12, 0, 0, 0}, 36585.5, 3}, {{2026, 12, 13, 6, 0, 0, 0}, 46369.25, 1},
        {{2027, 1, 1, 18, 0, 0, 0}, 46388.75, 6}, {{1899, 12, 29, 6, 0, 0, 0}, -1.25, 6},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(encodeDateTime(c.civil), c.value) << c.value;
        EXPECT_EQ(decodeDateTime(c.value), c.civil) << c.value;
        EXPECT_EQ(dayOfWeek(c.value), c.weekday) << c.value;
    }
}

TEST(DateTime, DecodeRoundsToTheMillisecondAndSurvivesGarbage)
{
    // 0.4 ms past 23:59:59.999 rounds down to that millisecond.
    const double almostMidnight = encodeDate(2026, 12, 31) + encodeTime(23, 59, 59, 999) + 0.4 / 86400000.0;
    EXPECT_EQ(decodeDateTime(almostMidnight), (CivilDateTime{2026, 12, 31, 23, 59, 59, 999}));
    // 0.9999999999 of a day lies within half a millisecond of midnight and rolls over into 1
    // January.
    EXPECT_EQ(decodeDateTime(encodeDate(2026, 12, 31) + 0.9999999999),
              (CivilDateTime{2027, 1, 1, 0, 0, 0, 0}));
    // Values no date can hold decode to a default CivilDateTime.
    EXPECT_EQ(decodeDateTime(1.0e300), CivilDateTime{});
    EXPECT_EQ(decodeDateTime(std::numeric_limits<double>::quiet_NaN()), CivilDateTime{});
}
