// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/CommandStyle.h"
#include "options/Tips.h"
#include "options/TransparencyLevels.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

Settings defaults()
{
    return Settings("/opt/m/", "/data/", {1024, 768}, {{0, 0, 1024, 740}});
}

TEST(TransparencyLevels, SlidersShowTheStoredLevels)
{
    Settings s = defaults();
    EXPECT_EQ(TransparencyLevels::sliderOfLevel(s.maxAlpha), 100);
    EXPECT_EQ(TransparencyLevels::sliderOfLevel(s.minAlpha), 39);
    EXPECT_EQ(TransparencyLevels::sliderOfSpeed(s.fadeSpeed), 10);
    // Every slider position stores a level and a speed that show that position again.
    for (int position = 1; position <= 100; ++position) {
        EXPECT_EQ(TransparencyLevels::sliderOfLevel(TransparencyLevels::levelOfSlider(position)), position);
        EXPECT_EQ(TransparencyLevels::sliderOfSpeed(TransparencyLevels::speedOfSlider(position)), position);
    }
    EXPECT_EQ(TransparencyLevels::speedOfSlider(0), 0.2f);
}

TEST(TransparencyLevels, OkStoresTheSliders)
{
    struct Case
    {
        int upper, lower, speed;
        int maxAlpha, minAlpha, range;
        double step;
        float fadeSpeed;
    };
    const Case cases[] = {
        {100, 39, 10, 255, 100, 155, 1.55, 2.0f}, // the defaults come back unchanged
        {20, 50, 10, 51, 50, 1, 1.0, 2.0f},       // upper below lower: lower goes just under it
        {30, 30, 10, 77, 77, 0, 1.0, 2.0f},       // equal levels stay equal
        {0, 50, 0, 0, 0, 0, 1.0, 0.2f},           // an upper level of 0 does not wrap the lower one
    };
    for (const Case& c : cases) {
        Settings s = defaults();
        TransparencyLevels::store(s, TransparencyLevels::levelOfSlider(c.upper),
                                  TransparencyLevels::levelOfSlider(c.lower), true,
                                  TransparencyLevels::speedOfSlider(c.speed));
        EXPECT_EQ(s.maxAlpha, c.maxAlpha) << c.upper;
        EXPECT_EQ(s.minAlpha, c.minAlpha) << c.lower;
        EXPECT_EQ(s.alphaRange, c.range);
        EXPECT_DOUBLE_EQ(s.alphaStep, c.step);
        EXPECT_FLOAT_EQ(s.fadeSpeed, c.fadeSpeed);
    }
}

TEST(CommandStyle, FollowsTheThreeBoxes)
{
    EXPECT_EQ(commandStyleOf(true, true, true), CommandStyle::New);
    EXPECT_EQ(commandStyleOf(false, true, true), CommandStyle::Other);
    EXPECT_EQ(commandStyleOf(false, false, true), CommandStyle::Other);
    EXPECT_EQ(commandStyleOf(false, false, false), CommandStyle::Classical);
}

TEST(Tips, SplitIntoTitleAndBodyAtWholeCharacters)
{
    struct Case
    {
        const char* entry;
        int codePage;
        const char* title;
        const char* body;
    };
    const Case cases[] = {
        {"Options. All settings|in one place", 1252, "Options", "All settings\r\nin one place"},
        {"No dot here", 1252, "", "o dot here"},
        {"Ends.", 1252, "Ends", ""},
        {"", 1252, "", ""},
        // Big5 "會" is B7 7C: its second byte is no line break.
        {"\xa4\xa3\xb7\x7c. \xa4\xa3\xb7\x7c|\xa7\xd1", 950, "\xa4\xa3\xb7\x7c", "\xa4\xa3\xb7\x7c\r\n\xa7\xd1"},
        // The character skipped after the '.', and the one a text without '.' loses, are whole.
        {"\xa4\xa3.\xb7\x7c\xa7\xd1", 950, "\xa4\xa3", "\xa7\xd1"},
        {"\xb7\x7c\xa7\xd1", 950, "", "\xa7\xd1"},
        {"\xb8\xdf. x", 936, "\xb8\xdf", "x"},
        // A lead byte at the very end stands alone.
        {"a. b\xb7", 950, "a", "b\xb7"},
    };
    for (const Case& c : cases) {
        const TipText tip = splitTip(c.entry, c.codePage);
        EXPECT_EQ(tip.title, c.title) << c.entry;
        EXPECT_EQ(tip.body, c.body) << c.entry;
    }
}

TEST(Tips, NineTipsACycleEachInItsOwnSchemeAndAwayFromTheLast)
{
    TipRotation rotation(590, 193, 256, 185);
    std::mt19937 random(7);
    int lastLeft = 256;
    int lastTop = 185;
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<int> schemes;
        for (int i = 0; i < TipRotation::tipCount; ++i) {
            const TipRotation::Step step = rotation.next(random);
            EXPECT_EQ(step.index, i);
            EXPECT_EQ(step.clear, i == 0);
            schemes.insert(step.scheme);
            EXPECT_GE(step.top, 4);
            EXPECT_LT(step.top, 193 - TipRotation::noteHeight - 4);
            EXPECT_GE(step.left, 4);
            EXPECT_LT(step.left, 590 - TipRotation::noteWidth - 4);
            EXPECT_TRUE(std::abs(step.top - lastTop) >= 16 || std::abs(step.left - lastLeft) >= 80);
            lastLeft = step.left;
            lastTop = step.top;
        }
        EXPECT_EQ(schemes.size(), 9u);
    }
    rotation.restart();
    EXPECT_TRUE(rotation.next(random).clear);
    // An area with no room to move still gives a place, without waiting for one.
    TipRotation tight(240, 170, 4, 4);
    EXPECT_EQ(tight.next(random).left, 4);
}

} // namespace
