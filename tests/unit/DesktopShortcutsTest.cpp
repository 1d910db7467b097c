// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotkeys/DesktopShortcuts.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// Each hot key index has one fixed id, and the mapping works both ways.
TEST(DesktopShortcuts, IdsAreTheCommandNamesBothWays)
{
    const std::pair<int, const char*> cases[] = {
        {Settings::HotNewNote, "new-note"},
        {Settings::HotQuickNote, "quick-note"},
        {Settings::HotClipboardNote, "clipboard-note"},
        {Settings::HotEditor, "notes-window"},
        {Settings::HotOptions, "options"},
    };
    for (const auto& [hotKey, id] : cases) {
        EXPECT_EQ(desktopShortcutId(hotKey), id);
        EXPECT_EQ(hotKeyOfDesktopShortcut(id), hotKey);
    }
    // HotKeyCount, one past the last hot key, has no id.
    EXPECT_EQ(desktopShortcutId(Settings::HotKeyCount), "");
    // Matching is exact, with no case folding or trimming, and any unknown name gives -1.
    for (const char* foreign : {"", "Quick-Note", "quick-note ", "--quick-note", "quit"}) {
        EXPECT_EQ(hotKeyOfDesktopShortcut(foreign), -1) << foreign;
    }
}

TEST(DesktopShortcuts, TriggersUseTheShortcutsSyntax)
{
    // The low 16 bits hold modifier flags: 2 is CTRL, 1 ALT, 4 SHIFT and 8 LOGO, always written in
    // that order. The key's name comes from the second argument.
    const struct
    {
        std::int32_t value;
        const char* keyName;
        const char* expected;
    } cases[] = {
        {0x00790002, "F10", "CTRL+F10"},
        {0x00790000, "F10", "F10"},
        {0x00560006, "v", "CTRL+SHIFT+v"},
        {0x007B0003, "F12", "CTRL+ALT+F12"},
        {0x0041000F, "a", "CTRL+ALT+SHIFT+LOGO+a"},
        // Turned off, a key without a name, a modifier bit the stored layout does not know.
        {0, "F10", ""},
        {0x00790002, "", ""},
        {0x00790012, "F10", ""},
    };
    // A zero value, an empty key name or any flag beyond those four, such as 0x10 in 0x00790012,
    // gives an empty trigger.
    for (const auto& c : cases) {
        EXPECT_EQ(desktopTrigger(c.value, c.keyName), c.expected) << std::hex << c.value;
    }
}

} // namespace
