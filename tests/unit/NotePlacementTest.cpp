// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement/NotePlacement.h"
#include "TempDir.h"
#include "model/Note.h"
#include "model/NoteList.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {

// Hands out scripted draws and records the ranges asked for.
struct ScriptedRandom
{
    // Consumed front to back, one value per call; a test that expects no draw passes none and then
    // checks that ranges stayed empty.
    std::deque<int> draws;
    // Every (low, high) pair asked for, in call order, so a test can check both the bounds
    // placeNewNote computed and how many draws it made.
    std::vector<std::pair<int, int>> ranges;

    // The returned function captures this, so the ScriptedRandom must outlive it; a temporary such
    // as ScriptedRandom{} lasts to the end of the full expression that calls placeNewNote.
    RandomInt function()
    {
        // The bounds are only recorded, never applied: the scripted value comes back even when it
        // lies outside them, which the reversed-range case below relies on.
        return [this](int low, int high) {
            ranges.emplace_back(low, high);
            const int value = draws.front();
            draws.pop_front();
            return value;
        };
    }
};

// Settings and an empty note list on a 1024 x 768 screen whose work area is 1024 x 740; a size-code
// 0 note is 240 x 153 there, and the default note sits at (256, 185).
struct Desk
{
    // Members are built in declaration order, so dir exists before settings takes its path, and
    // settings.notesFile and workArea are set before notes reads them.
    explicit Desk(ScreenRect area = {0, 0, 1024, 740})
        : settings(dir.path(), dir.path(), {1024, 768}, {area}), notes(settings.notesFile, settings.colorScheme(0), settings.workArea, 1.0)
    {
        // Off here so that position and cascade tests make no colour draw and their range lists
        // hold only positions.
        settings.randomColor = false;
    }
    TempDir dir;
    Settings settings;
    NoteList notes;
};

} // namespace

// Even with custom colours set, the note takes settings.colorScheme(r) for the drawn r; draws 0, 5
// and 8 cover both ends and the middle of the single range (0, 9).
TEST(NotePlacement, RandomColourTakesOneOfTheNineSchemes)
{
    Desk desk;
    desk.settings.randomColor = true;
    desk.settings.customBack = 1;
    desk.settings.customHeader = 2;
    desk.settings.customText = 3;
    for (const int r : {0, 5, 8}) {
        SCOPED_TRACE(r);
        ScriptedRandom random{{r}, {}};
        Note note = desk.notes.defaultNote;
        placeNewNote(note, desk.notes, desk.settings, random.function());
        EXPECT_EQ((ColorScheme{note.backColor, note.headerColor, note.textColor}), desk.settings.colorScheme(r));
        EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 9}}));
    }

    // Without random colour no draw is made and the note keeps the back colour it came with.
    desk.settings.randomColor = false;
    ScriptedRandom none;
    Note note = desk.notes.defaultNote;
    note.backColor = 42;
    placeNewNote(note, desk.notes, desk.settings, none.function());
    EXPECT_EQ(note.backColor, 42u);
    EXPECT_TRUE(none.ranges.empty());
}

TEST(NotePlacement, RandomPositionDrawsTopThenLeftInsideTheWorkArea)
{
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char* what;
        ScreenRect workArea;
        int width;
        int height;
        std::deque<int> draws;
        Ranges ranges;
        int left;
        int top;
    };
    // Top is drawn first, from 16 to the area's bottom minus the height minus 4 (740 - 153 - 4 =
    // 583), then left likewise (1024 - 240 - 4 = 780); width and height 0 mean size code 0. In the
    // third case the draws are added to the area's left and top (30 + 64 = 94, 20 + 40 = 60).
    // Equal bounds (173 - 153 - 4 = 16) give top 16 with no draw, and a negative upper bound (200
    // - 240 - 4 = -44) is still passed on.
    const Case cases[] = {
        {"size code 0 is 240 x 153", {0, 0, 1024, 740}, 0, 0, {300, 500}, {{16, 583}, {16, 780}}, 500, 300},
        {"pixels", {0, 0, 1024, 740}, 400, 300, {20, 30}, {{16, 436}, {16, 620}}, 30, 20},
        {"below a top bar and right of a dock", {64, 40, 960, 700}, 400, 300, {20, 30}, {{16, 396}, {16, 556}}, 94, 60},
        {"an empty range is not drawn from", {0, 0, 1024, 173}, 0, 0, {40}, {{16, 780}}, 40, 16},
        {"a work area too small gives a reversed range",
         {0, 0, 200, 740},
         0,
         0,
         {16, -30},
         {{16, 583}, {16, -44}},
         -30,
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk(c.workArea);
        desk.settings.randomPosition = true;
        ScriptedRandom random{c.draws, {}};
        Note note = desk.notes.defaultNote;
        note.width = c.width;
        note.height = c.height;
        placeNewNote(note, desk.notes, desk.settings, random.function());
        EXPECT_EQ(random.ranges, c.ranges);
        EXPECT_EQ(note.left, c.left);
        EXPECT_EQ(note.top, c.top);
    }
}

// A note is in the way only when it lies less than 16 pixels off on both axes, in either
// direction; the new note then moves 16 right and 16 down and checks again, so a row spaced 16
// apart pushes it three steps while a gap of 32 stops it after one.
TEST(NotePlacement, CascadesPastNotesWithin16Pixels)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> others; // offsets from the new note's place
        int step;                                // how far the new note moves, in 16-pixel steps
    };
    const Case cases[] = {
        {"empty list", {}, 0},
        {"same place", {{0, 0}}, 1},
        {"15 pixels off both ways", {{15, -15}}, 1},
        {"16 pixels off to the right", {{16, 0}}, 0},
        {"16 pixels off downwards", {{0, 16}}, 0},
        {"a note up and to the left", {{-15, -15}}, 1},
        {"a diagonal row", {{0, 0}, {16, 16}, {32, 32}}, 3},
        {"a gap in the row", {{0, 0}, {32, 32}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        const Note start = desk.notes.defaultNote;
        for (const auto& [dx, dy] : c.others) {
            Note other = start;
            other.left += dx;
            other.top += dy;
            desk.notes.addNote(other, 0);
        }
        Note note = start;
        // Neither random option is on, so the empty script must see no call.
        placeNewNote(note, desk.notes, desk.settings, ScriptedRandom{}.function());
        EXPECT_EQ(note.left, start.left + 16 * c.step);
        EXPECT_EQ(note.top, start.top + 16 * c.step);
    }
}

// Each placed note is added to the list, so the next one cascades one step further; once a step
// has taken the note's bottom or right edge to within 4 pixels of the area's, it moves no further.
TEST(NotePlacement, ManyNotesAtOnePlaceStepDownUntilTheEdge)
{
    struct Case
    {
        const char* what;
        int left;
        int top;
        int width;
        int height;
        ScreenRect workArea;
        int lastStep;
    };
    const ScreenRect area{0, 0, 1024, 740};
    const Case cases[] = {
        // 185 + 16 x 25 + 153 = 738 reaches 740 - 4 first.
        {"size code 0 stops at the bottom", 256, 185, 0, 0, area, 25},
        // 300 + 16 x 20 + 400 = 1020 reaches 1024 - 4 first.
        {"a wide note stops at the right", 300, 100, 400, 300, area, 20},
        // 185 + 16 x 32 + 153 = 850 reaches 100 + 740 - 4 first.
        {"a work area lower down stops at its own bottom", 256, 185, 0, 0, {0, 100, 1024, 740}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk(c.workArea);
        for (int i = 0; i < c.lastStep + 5; ++i) {
            SCOPED_TRACE(i);
            Note note = desk.notes.defaultNote;
            note.left = c.left;
            note.top = c.top;
            note.width = c.width;
            note.height = c.height;
            placeNewNote(note, desk.notes, desk.settings, ScriptedRandom{}.function());
            // Every note after lastStep lands where the one before it did, on top of a note
            // already there.
            const int step = std::min(i, c.lastStep);
            EXPECT_EQ(note.left, c.left + 16 * step);
            EXPECT_EQ(note.top, c.top + 16 * step);
            desk.notes.addNote(note, 0);
        }
    }
}
