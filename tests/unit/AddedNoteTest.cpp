// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/AddedNote.h"
#include "command/NoteListing.h"
#include "model/NoteList.h"
#include "schedule/DateTime.h"
#include "text/NoteTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// cut is fillAddedNote's report that something was shortened, texts holds the note's header and
// text as read back, and line is the note's listing line.
struct Added
{
    bool cut;
    NoteTexts texts;
    std::string line;
};

// Adds the command's note to a fresh list, as the running program does, and lists it.
Added add(const Command& command, int codePage = 1252)
{
    // The list is only built in memory; nothing here loads or saves the path.
    NoteList list("/nonexistent/notes.lst", {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
    Note note = list.defaultNote;
    // The kind is set to Now first, so a command without an alarm keeps it and lists as "now".
    note.alarm.setKind(AlarmKind::Now);
    const bool cut = fillAddedNote(note, command, codePage);
    list.addNote(note, 0);
    const NoteEntry& node = list.at(0);
    // The listing is numbered 1, the number that opens each expected line.
    return {cut, readNoteTexts(node.note(), codePage), listingLine(1, node, codePage)};
}

// The first line becomes the header, and the remaining lines are joined with "\r\n" into the text.
// A tab in the header stays in the note but shows as a space in the tab-separated listing line.
TEST(AddedNote, TakesTheFirstLineAsHeaderAndTheAlarmAsAsked)
{
    struct Case
    {
        const char* what;
        Command command;
        std::string header;
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"the default note's alarm",
         {Command::Kind::Add, "Milk\nbread\nbutter", {}},
         "Milk",
         "bread\r\nbutter",
         "1\tMilk\tnow\tok\n"},
        {"once at a date",
         {Command::Kind::Add, "Call Anna", {AddAlarm::When::At, 2026, 3, 1, 9, 30}},
         "Call Anna",
         "",
         "1\tCall Anna\t2026-03-01 09:30\tok\n"},
        {"every day",
         {Command::Kind::Add, "Pills\nthe blue ones", {AddAlarm::When::Daily, 0, 0, 0, 8, 5}},
         "Pills",
         "the blue ones",
         "1\tPills\tdaily 08:05\tok\n"},
        {"a tab in the header", {Command::Kind::Add, "a\tb", {}}, "a\tb", "", "1\ta b\tnow\tok\n"},
        {"Cyrillic under 1252",
         {Command::Kind::Add, "Привет\nмир", {}},
         "Привет",
         "мир",
         "1\tПривет\tnow\tok\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Added added = add(c.command);
        EXPECT_FALSE(added.cut);
        EXPECT_EQ(added.texts.header, c.header);
        EXPECT_EQ(added.texts.text, c.text);
        EXPECT_EQ(added.line, c.line);
    }
}

// A daily command becomes EveryWithTime with every weekday, the monthly flag and the schedule flag
// set. 23:59 is stored as second 23 * 3600 + 59 * 60 = 86340 of the day.
TEST(AddedNote, ADailyAlarmComesUpOnEveryDayOfEveryMonth)
{
    NoteList list("/nonexistent/notes.lst", {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
    Note note = list.defaultNote;
    fillAddedNote(note, {Command::Kind::Add, "x", {AddAlarm::When::Daily, 0, 0, 0, 23, 59}}, 1252);
    EXPECT_EQ(note.alarm.kind(), AlarmKind::EveryWithTime);
    EXPECT_EQ(note.alarm.schedule.weekdays(), Schedule::everyDay);
    EXPECT_NE(note.alarm.schedule.monthly(), 0);
    EXPECT_NE(note.alarm.schedule.scheduleSet(), 0);
    EXPECT_EQ(secondOfDay(note.alarm.time), 23 * 3600 + 59 * 60);
}

TEST(AddedNote, CutsTextANoteCannotHoldAtAWholeCharacterAndSaysSo)
{
    // Cyrillic needs UTF-8 under 1252: two bytes a letter, so 256 bytes hold 128 of them.
    const Added header = add({Command::Kind::Add, repeat("П", 200) + "\nshort", {}});
    EXPECT_TRUE(header.cut);
    EXPECT_EQ(header.texts.header, repeat("П", 128));
    EXPECT_EQ(header.texts.text, "short");

    // A 5000-byte ASCII text is cut to 4096 bytes and reported as cut.
    const Added text = add({Command::Kind::Add, "h\n" + repeat("x", 5000), {}});
    EXPECT_TRUE(text.cut);
    EXPECT_EQ(text.texts.text, repeat("x", 4096));
}

} // namespace
