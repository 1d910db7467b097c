// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Note.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

// settleAlignment always leaves alignSet at 1 and rewrites the stored header and text alignment so
// that the displayed values stay the same. With alignSet 0, or the value 2, the stored pair
// becomes 2 and 1 whatever it was, for example {2, 1, 3, 2, 1}. With alignSet 1, the stored values
// are kept as they are, 7 and 0 included.
TEST(NoteDisplay, ANoteWithoutAlignmentKeepsTheDisplayedOnesAndOthersStayAsStored)
{
    struct Case
    {
        std::uint8_t alignSet, headerAlign, textAlign;
        std::uint8_t header, text; // stored afterwards
    };
    const Case cases[] = {
        {0, 0, 0, 2, 1}, {0, 3, 3, 2, 1}, {1, 3, 2, 3, 2}, {1, 7, 0, 7, 0}, {2, 1, 3, 2, 1},
    };
    for (const Case& c : cases) {
        Schedule s;
        s.setAlignSet(c.alignSet);
        s.setHeaderAlign(c.headerAlign);
        s.setTextAlign(c.textAlign);
        const HorizontalAlign header = displayedHeaderAlign(s);
        const HorizontalAlign text = displayedTextAlign(s);
        settleAlignment(s);
        EXPECT_EQ(s.alignSet(), 1);
        EXPECT_EQ(s.headerAlign(), c.header) << int(c.alignSet);
        EXPECT_EQ(s.textAlign(), c.text) << int(c.alignSet);
        EXPECT_EQ(displayedHeaderAlign(s), header);
        EXPECT_EQ(displayedTextAlign(s), text);
    }
}

// usableSkinIndex keeps a stored index only in the range 0 to count-1; 4 of 4, -1, and 77 of 1 all
// fall back to 0.
TEST(NoteDisplay, AStoredSkinIndexOutsideTheListUsesTheFirstSkin)
{
    EXPECT_EQ(usableSkinIndex(2, 4), 2u);
    EXPECT_EQ(usableSkinIndex(3, 4), 3u);
    EXPECT_EQ(usableSkinIndex(4, 4), 0u);
    EXPECT_EQ(usableSkinIndex(-1, 4), 0u);
    EXPECT_EQ(usableSkinIndex(77, 1), 0u);
}

TEST(NoteDisplay, ColoursMatchTheFirstSchemeWithExactlyThemOrOther)
{
    Settings settings("/x/", "/x/", {1024, 768}, {{0, 0, 1024, 768}});
    // Every named scheme below customScheme must be recognised as its own index, so no two named
    // schemes may share the same colours unless the earlier one is meant to win.
    for (int k = 0; k < Settings::customScheme; ++k) {
        EXPECT_EQ(settings.schemeOf(settings.colorScheme(k)), k);
    }
    ColorScheme almost = settings.colorScheme(1);
    // Flipping the lowest bit of a single colour is enough to make the scheme no longer match any
    // named one.
    almost.text ^= 1;
    EXPECT_EQ(settings.schemeOf(almost), Settings::customScheme);
    // Custom colours that no named scheme has are "Other".
    settings.customBack = 1;
    EXPECT_EQ(settings.schemeOf(settings.colorScheme(Settings::customScheme)), Settings::customScheme);
}
