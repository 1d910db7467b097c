// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/HotKeyRows.h"
#include "model/NoteList.h"
#include "options/EventSounds.h"
#include "settings/Settings.h"
#include "text/NoteTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(HotKeyRows, ValuesAndRowsTranslate)
{
    struct Case
    {
        std::int32_t value;
        HotKeyRow row;
    };
    const Case cases[] = {
        {7929858, {121, false, false, true}},  // Ctrl+F10
        {7929856, {121, false, false, false}}, // F10
        {5636102, {86, true, false, true}},    // Ctrl+Shift+V
        {7995396, {122, true, false, false}},  // Shift+F11
        {7995394, {122, false, false, true}},  // Ctrl+F11
        {8060931, {123, false, true, true}},   // Ctrl+Alt+F12
        {0, {0, false, false, false}},         // turned off
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotKeyRowFromValue(c.value), c.row) << c.value;
        EXPECT_EQ(hotKeyValueFromRow(c.row), c.value) << c.value;
    }
    // The Win bit has no box: the row drops it and OK stores the key without it.
    EXPECT_EQ(hotKeyValueFromRow(hotKeyRowFromValue(121 * 65536 + 8 + 2)), 7929858);
    // Boxes without a key store a turned-off hot key, never a modifier-only combination.
    EXPECT_EQ(hotKeyValueFromRow({0, true, true, true}), 0);
}

TEST(HotKeyRows, DefaultsFillTheRowsInTheirOrder)
{
    const std::int32_t shownTopToBottom[] = {7929858, 7929856, 5636102, 7995396, 7995394};
    for (int row = 0; row < hotKeyRowCount; ++row) {
        EXPECT_EQ(Settings::defaultHotKeys[hotKeyRowSettings[row]], shownTopToBottom[row]) << row;
    }
}

TEST(HotKeyRows, KeyFieldTakesOnlyKeysWithAVirtualKey)
{
    struct Case
    {
        std::uint32_t keysym;
        std::uint16_t virtualKey;
    };
    const Case cases[] = {
        {0x6e, 0x4E},  // n, also as typed with Ctrl held
        {0x4e, 0x4E},  // N with Shift held
        {0xffc9, 123}, // F12
        {0x3c, 0xBC},  // '<' is Shift on the comma key
        {0xffe1, 0},   // Shift_L
        {0xffe3, 0},   // Control_L
        {0xffe9, 0},   // Alt_L
        {0xfe03, 0},   // ISO_Level3_Shift
        {0xff61, 0},   // Print
        {0xfe51, 0},   // dead_acute
        {0x6c4, 0},    // Cyrillic_ka
        {0x0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capturedVirtualKey(c.keysym), c.virtualKey) << std::hex << c.keysym;
    }
}

TEST(HotKeyRows, SameCombinationInTwoRowsClashes)
{
    std::array<HotKeyRow, hotKeyRowCount> rows{};
    EXPECT_EQ(clashingHotKeyRows(rows), (std::array<bool, hotKeyRowCount>{})) << "empty rows never clash";
    rows[0] = {121, false, false, true};
    rows[1] = {121, false, false, false};
    rows[3] = {121, false, false, true};
    rows[4] = {0, false, false, true};
    EXPECT_EQ(clashingHotKeyRows(rows), (std::array<bool, hotKeyRowCount>{true, false, false, true, false}));
}

TEST(EventSounds, ChangedDefaultSoundReachesTheNotesThatPlayedIt)
{
    Settings settings("/opt/m/", "/data/", {1024, 768}, {{0, 0, 1024, 740}});
    EXPECT_EQ(&eventSound(settings, SoundEvent::ShowDefault), &settings.soundDefault);
    EXPECT_EQ(&eventSound(settings, SoundEvent::Vip), &settings.soundVip);
    EXPECT_EQ(defaultEventSound(settings, SoundEvent::Late), settings.defaultSounds[1]);

    NoteList list("/nonexistent/notes.lst", settings.colorScheme(0), {0, 0, 1024, 740}, 0.0);
    struct Case
    {
        std::uint8_t playSound;
        const char* file;
        const char* after;
    };
    const Case cases[] = {
        {1, "/s/old.wav", "/s/new.wav"},
        {0, "/s/old.wav", "/s/old.wav"}, // its sound is off
        {1, "/s/other.wav", "/s/other.wav"},
    };
    for (const Case& c : cases) {
        Note note = list.defaultNote;
        note.playSound = c.playSound;
        note.soundFile = c.file;
        list.addNote(note, 0);
    }
    list.dirty = false;
    EXPECT_EQ(carryDefaultSound(list, "/s/old.wav", "/s/new.wav", 1252), 1);
    EXPECT_TRUE(list.dirty);
    for (std::size_t i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.at(i).note().soundFile.str(), cases[i].after) << i;
    }

    Note copy = list.defaultNote;
    copy.playSound = 1;
    copy.soundFile = "/s/old.wav";
    EXPECT_TRUE(carryDefaultSound(copy, "/s/old.wav", "/s/new.wav", 1252));
    EXPECT_EQ(copy.soundFile, "/s/new.wav");
    EXPECT_FALSE(carryDefaultSound(copy, "/s/old.wav", "/s/new.wav", 1252));

    // A path beyond the code page: the note's texts go to UTF-8, and its old ANSI path still matches.
    Note ansi = list.defaultNote;
    ansi.playSound = 1;
    storeNoteTexts(ansi, {"h", "t", "/s/caf\xc3\xa9.wav"}, 1252);
    ASSERT_EQ(storedEncoding(ansi), TextEncoding::Ansi);
    EXPECT_TRUE(carryDefaultSound(ansi, "/s/caf\xc3\xa9.wav", "/s/\xd0\xb7.wav", 1252));
    EXPECT_EQ(readNoteTexts(ansi, 1252).soundFile, "/s/\xd0\xb7.wav");
}

} // namespace

TEST(EventSounds, CarriedSoundReplacesOnlyTheSoundFieldInTheNotesCodePage)
{
    struct Case
    {
        int codePage;
        const char* header; // stored bytes
        const char* text;
        const char* sound;
        const char* oldPath; // UTF-8
        const char* newPath;
        const char* storedAfter;
    };
    const Case cases[] = {
        // Japanese bytes, 81 90 among them, that another code page would not read.
        {932, "\x93\xfa\x96\x7b\x81\x90", "\x83\x65\x83\x58\x83\x67\r\n\x81\x90", "/s/old.wav", "/s/old.wav",
         "/s/new.wav", "/s/new.wav"},
        // The paths themselves in the notes' code page: "/s/音.wav" becomes "/s/鳴.wav".
        {932, "\x93\xfa", "", "/s/\x89\xb9.wav", "/s/\xe9\x9f\xb3.wav", "/s/\xe9\xb3\xb4.wav", "/s/\x96\xc2.wav"},
        // A byte the code page leaves undefined stays as it is.
        {1252, "\x81\x90 odd", "caf\xe9", "/s/old.wav", "/s/old.wav", "/s/\xc3\xa9t\xc3\xa9.wav", "/s/\xe9t\xe9.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        Note note;
        note.playSound = 1;
        note.header = c.header;
        note.text = c.text;
        note.soundFile = c.sound;
        ASSERT_EQ(storedEncoding(note), TextEncoding::Ansi);
        EXPECT_TRUE(carryDefaultSound(note, c.oldPath, c.newPath, c.codePage));
        EXPECT_EQ(note.header, c.header);
        EXPECT_EQ(note.text, c.text);
        EXPECT_EQ(note.soundFile, c.storedAfter);
        EXPECT_EQ(note.alarm.schedule.utf8Texts(), 0);
    }
}
