// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportConversion.h"
#include "model/AlarmChecks.h"
#include "model/NoteImportName.h"
#include "model/NoteList.h"
#include "settings/Settings.h"
#include "text/NoteTexts.h"

#include <gtest/gtest.h>

namespace {

// Two monitors: 1024 x 768 with a 30-pixel panel at the top, and 800 x 600 to its right.
Settings twoMonitors()
{
    // The first work area is the primary one, 30..768 tall. The second spans x 1024..1824 and y
    // 0..600, so placements can be checked against either area.
    return Settings("/exe/", "/data/", {1024, 768}, {{0, 30, 1024, 738}, {1024, 0, 800, 600}});
}

// The content is "x" so that the note is never empty. Only the rectangle then varies between
// cases.
ImportedNote noteAt(int left, int top, int width, int height)
{
    ImportedNote note;
    note.content = "x";
    note.left = left;
    note.top = top;
    note.width = width;
    note.height = height;
    return note;
}

TEST(ImportConversion, PlacesNotesOnTheWorkAreaTheyBelongTo)
{
    const Settings settings = twoMonitors();
    const Note base = factoryDefaultNote(settings.colorScheme(0), settings.workArea, 46000.0);
    struct Case
    {
        const char* what;
        ImportedNote imported;
        int left, top, width, height;
    };
    // The expected edges stop one pixel short of an area's end. 1523 + 300 = 1823 on the second
    // area, and far away, 1423 + 400 = 1823 and 299 + 300 = 599. A 200 × 100 note grows to the
    // smallest custom size, 240 × 150. An oversized note becomes the whole primary area.
    const Case cases[] = {
        {"inside, kept", noteAt(100, 200, 300, 250), 100, 200, 300, 250},
        {"small, grown to the smallest custom size", noteAt(100, 200, 200, 100), 100, 200, 240, 150},
        {"under the top panel", noteAt(100, 0, 300, 250), 100, 30, 300, 250},
        {"off the right of the second monitor", noteAt(1900, 100, 300, 250), 1523, 100, 300, 250},
        {"far away, pulled onto the nearest", noteAt(5000, 4000, 400, 300), 1423, 299, 400, 300},
        {"larger than the monitor", noteAt(0, 0, 5000, 5000), 0, 30, 1024, 738},
        {"left of everything", noteAt(-900, 300, 300, 250), 0, 300, 300, 250},
    };
    for (const Case& c : cases) {
        const Note note = importedToNote(c.imported, base, settings, 46001.0);
        EXPECT_EQ(note.left, c.left) << c.what;
        EXPECT_EQ(note.top, c.top) << c.what;
        EXPECT_EQ(note.width, c.width) << c.what;
        EXPECT_EQ(note.height, c.height) << c.what;
    }
}

// Colours are packed with red lowest: 255, 238, 153 becomes 0x99EEFF. A named colour always snaps
// to a scheme, however far it is. An exact colour is kept only when no scheme is near.
TEST(ImportConversion, TakesTheNearestSchemeOrKeepsExactColours)
{
    const Settings settings = twoMonitors();
    const ColorScheme yellow = settings.colorScheme(0);
    const ColorScheme blue = settings.colorScheme(1);
    const ColorScheme violet = settings.colorScheme(7);
    struct Case
    {
        const char* what;
        ImportColors colors;
        ColorScheme want;
    };
    const Case cases[] = {
        {"no colour", {}, yellow},
        {"near the blue scheme", {ImportColor{191, 224, 255}, ImportColor{26, 26, 77}, false}, blue},
        {"a named colour, however far", {ImportColor{245, 200, 235}, std::nullopt, true}, violet},
        {"a named colour between schemes", {ImportColor{190, 235, 230}, std::nullopt, true}, blue},
        {"exact, far from every scheme",
         {ImportColor{255, 238, 153}, ImportColor{0, 0, 0}, false},
         {0x99EEFF, 0, 0}},
        {"exact without a text colour: the nearest scheme's",
         {ImportColor{250, 200, 255}, std::nullopt, false},
         {0xFFC8FA, violet.header, violet.text}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importedColors(c.colors, settings), c.want) << c.what;
    }
}

TEST(ImportConversion, SplitsTextsKeepsEveryCharacterAndChoosesTheAlarm)
{
    const Settings settings = twoMonitors();
    Note base = factoryDefaultNote(settings.colorScheme(0), settings.workArea, 46000.0);
    // The base carries an alarm kind, a reminder and a skin. The visible import below clears all
    // three, so nothing is inherited from the default note.
    base.alarm.setKind(AlarmKind::TimeOnly);
    base.alarm.schedule.setRemindOn(1);
    base.alarm.schedule.setUseSkin(1);

    ImportedNote shown = noteAt(10, 40, 300, 300);
    // The first line becomes the header, and the rest becomes the text with \n turned into \r\n
    // and the trailing newline dropped. The Cyrillic word and emoji do not fit code page 1252, so
    // the texts are stored as UTF-8 and flagged.
    shown.content =
        "\xD0\x9F\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBF\xD0\xBA\xD0\xB8 \xF0\x9F\x8E\x89\nline 2\nline 3\n";
    const Note visible = importedToNote(shown, base, settings, 46001.0);
    const NoteTexts texts = readNoteTexts(visible, 1252);
    EXPECT_EQ(texts.header, "\xD0\x9F\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBF\xD0\xBA\xD0\xB8 \xF0\x9F\x8E\x89");
    EXPECT_EQ(texts.text, "line 2\r\nline 3");
    EXPECT_EQ(visible.alarm.schedule.utf8Texts(), 1);
    EXPECT_EQ(visible.alarm.kind(), AlarmKind::Now);
    EXPECT_EQ(visible.alarm.schedule.remindOn(), 0);
    EXPECT_EQ(visible.alarm.schedule.useSkin(), 0);
    // The import time passed in, not the base's 46000, becomes the modification date.
    EXPECT_EQ(visible.alarm.schedule.modDate(), 46001.0);

    // "café" fits code page 1252, so it is stored as the single byte 0xE9 without the UTF-8 flag.
    // The 5000-character body is cut to 4096.
    shown.content = "caf\xC3\xA9\n" + std::string(5000, 'a');
    shown.hidden = true;
    const Note hidden = importedToNote(shown, base, settings, 46001.0);
    EXPECT_EQ(hidden.header, "caf\xE9"); // the ANSI code page holds it
    EXPECT_EQ(hidden.alarm.schedule.utf8Texts(), 0);
    EXPECT_EQ(hidden.text, std::string(4096, 'a'));
    // A hidden source note is kept listed but closed: its kind never shows it by itself, and its
    // month and weekday checks can never fall due.
    EXPECT_EQ(hidden.alarm.kind(), AlarmKind::EveryWithoutTime);
    EXPECT_FALSE(checksCanBeDue(monthTicks(hidden.alarm.schedule), weekdayTicks(hidden.alarm.schedule)));
}

TEST(ImportConversion, AddsOnlyNotesNotThereYet)
{
    const Settings settings = twoMonitors();
    NoteList list("/nonexistent/notes.lst", settings.colorScheme(0), settings.workArea, 46000.0);
    // Every note here shares one rectangle and the list's default note, so only the content
    // decides whether two notes match.
    const auto make = [&](std::string content) {
        ImportedNote imported = noteAt(10, 40, 300, 300);
        imported.content = std::move(content);
        return importedToNote(imported, list.defaultNote, settings, 46001.0);
    };
    // A NUL would end the stored header early: it is left out, so the note still matches itself.
    std::vector<Note> batch{make("A\nbody"), make("B"), make("A\nbody"), make("\xD0\x96"),
                            make(std::string("nul\0 byte", 9))};
    EXPECT_EQ(batch.back().header, "nul byte");
    // Five notes are offered, but the second "A\nbody" matches the first within the same batch, so
    // 4 are added.
    EXPECT_EQ(addImportedNotes(list, batch, 1252, {}).added, 4u);
    EXPECT_TRUE(list.dirty);
    list.dirty = false;
    // Re-adding an identical batch finds every note already listed. Nothing is added and the list
    // stays clean.
    EXPECT_EQ(addImportedNotes(list, batch, 1252, {}).added, 0u);
    EXPECT_FALSE(list.dirty);
    // Same header with a different body is a new note, while "B" is already there, so one is
    // added. The ids count up from 1, so the fifth listed note has id 5.
    EXPECT_EQ(addImportedNotes(list, {make("A\nother body"), make("B")}, 1252, {}).added, 1u);
    ASSERT_EQ(list.count(), 5u);
    EXPECT_EQ(list.at(4).note().id, 5);
}

TEST(ImportConversion, EmptyNotesAndNotesImportedBeforeStayOut)
{
    const Settings settings = twoMonitors();
    NoteList list("/nonexistent/notes.lst", settings.colorScheme(0), settings.workArea, 46000.0);
    // Each note is tagged with its source name in the "xpad:" form that appears in the returned
    // set below.
    const auto make = [&](std::string content, std::string name) {
        ImportedNote imported = noteAt(10, 40, 300, 300);
        imported.content = std::move(content);
        imported.name = std::move(name);
        Note note = importedToNote(imported, list.defaultNote, settings, 46001.0);
        setNoteImportName(note.alarm, importName("xpad", imported));
        return note;
    };
    // The whitespace-only pad is left out as empty. info-9 is in the record but not in the batch,
    // so it does not appear in the returned set.
    const ImportAdded first =
        addImportedNotes(list, {make("kept", "info-1"), make("edited", "info-2"), make(" \r\n\t", "info-3")},
                         1252, {"xpad:info-9"});
    EXPECT_EQ(first.added, 2u);
    EXPECT_EQ(first.imported, (std::set<std::string>{"xpad:info-1", "xpad:info-2"}));
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(noteImportName(list.at(1).note().alarm), "xpad:info-2");

    // The user edited one; another was deleted here after an earlier import (only this machine's
    // record knows it); the empty pad now has text; a new one came; a name that cannot be a line.
    list.at(1).changeNote().text.assign("edited here");
    // The record passed in now holds every name imported before, plus info-9 for the note deleted
    // here.
    std::set<std::string> before = first.imported;
    before.insert("xpad:info-9");
    const ImportAdded again =
        addImportedNotes(list,
                         {make("kept", "info-1"), make("edited", "info-2"), make("back", "info-9"),
                          make("now written", "info-3"), make("new", "info-4"), make("odd", "info\n5")},
                         1252, before);
    // info-1 and info-2 are skipped by name even though info-2 was edited here, and info-9 stays
    // deleted. The three added are info-3, now with text, the new info-4, and the odd one.
    EXPECT_EQ(again.added, 3u);
    ASSERT_EQ(list.count(), 5u);
    EXPECT_EQ(list.at(2).note().header.str(), "now written");
    EXPECT_EQ(list.at(3).note().header.str(), "new");
    // A name holding a newline cannot be stored, so the note is added with an empty import name
    // and kept out of the returned set.
    EXPECT_EQ(noteImportName(list.at(4).note().alarm), "");
    // The set holds the batch's names that were recorded before or added now.
    EXPECT_EQ(again.imported, (std::set<std::string>{"xpad:info-1", "xpad:info-2", "xpad:info-9",
                                                     "xpad:info-3", "xpad:info-4"}));
}

TEST(ImportConversion, ShowsOnlySoManyStickersAndKeepsTheRestInTheList)
{
    const Settings settings = twoMonitors();
    NoteList list("/nonexistent/notes.lst", settings.colorScheme(0), settings.workArea, 46000.0);
    const auto make = [&](const std::string& content, bool hidden) {
        ImportedNote imported = noteAt(10, 40, 300, 300);
        imported.content = content;
        imported.hidden = hidden;
        return importedToNote(imported, list.defaultNote, settings, 46001.0);
    };
    // One here already, shown in the source: a duplicate takes no place among those shown.
    addImportedNotes(list, {make("already", false)}, 1252, {});
    std::vector<Note> batch{make("already", false), make("closed", true)};
    for (std::size_t i = 0; i < maxImportedStickers + 5; ++i) {
        batch.push_back(make("shown " + std::to_string(i), false));
    }

    const ImportAdded added = addImportedNotes(list, batch, 1252, {});
    // The duplicate is skipped, and the closed note plus maxImportedStickers + 5 shown ones make
    // maxImportedStickers + 6 added. Only maxImportedStickers are shown, and the 5 over the limit
    // are held.
    EXPECT_EQ(added.added, maxImportedStickers + 6);
    EXPECT_EQ(added.shown, maxImportedStickers);
    EXPECT_EQ(added.held, 5u);
    std::size_t now = 0;
    for (std::size_t i = 1; i < list.count(); ++i) {
        const NoteRecord& note = list.at(i).note();
        // Every note here is either shown now or kept closed, the way the hidden source note is.
        // The count of shown ones must equal the limit.
        if (note.alarm.kind() == AlarmKind::Now) {
            ++now;
            continue;
        }
        // Kept as closed ones are: listed, never due by itself.
        EXPECT_EQ(note.alarm.kind(), AlarmKind::EveryWithoutTime) << i;
        EXPECT_FALSE(checksCanBeDue(monthTicks(note.alarm.schedule), weekdayTicks(note.alarm.schedule)));
    }
    EXPECT_EQ(now, maxImportedStickers);
    // The held notes are the latest of the batch: the last listed one is closed, while "shown 0"
    // at index 2, right after the closed note, is shown.
    EXPECT_EQ(list.at(list.count() - 1).note().alarm.kind(), AlarmKind::EveryWithoutTime);
    EXPECT_EQ(list.at(2).note().header.str(), "shown 0");
    EXPECT_EQ(list.at(2).note().alarm.kind(), AlarmKind::Now);
}

} // namespace
