// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotkeys/VirtualKeys.h"

#include <gtest/gtest.h>

#include <vector>

// Every code in these inclusive ranges must have at least one keysym and a display name.
TEST(VirtualKeys, EveryKeyOfTheSupportedGroupsIsKnown)
{
    struct Group
    {
        const char* name;
        std::uint16_t first;
        std::uint16_t last;
    };
    const Group groups[] = {
        {"Backspace, Tab", 0x08, 0x09}, {"Enter", 0x0D, 0x0D},
        {"Pause", 0x13, 0x13},          {"Esc", 0x1B, 0x1B},
        {"Space to Down", 0x20, 0x28},  {"Ins, Del", 0x2D, 0x2E},
        {"digits", 0x30, 0x39},         {"letters", 0x41, 0x5A},
        {"keypad", 0x60, 0x6F},         {"F1 to F24", 0x70, 0x87},
        {"punctuation", 0xBA, 0xC0},    {"brackets, quote", 0xDB, 0xDE},
    };
    for (const Group& g : groups) {
        // The counter is `unsigned`, so `<= g.last` still ends even if a group reached 0xFFFF.
        for (unsigned code = g.first; code <= g.last; ++code) {
            const auto vk = static_cast<std::uint16_t>(code);
            EXPECT_FALSE(keysymsForVirtualKey(vk).empty()) << g.name << " " << code;
            EXPECT_FALSE(virtualKeyName(vk).empty()) << g.name << " " << code;
        }
    }
}

// Over the whole code range, so that no keysym is claimed by two keys.
TEST(VirtualKeys, EveryKeysymOfAKeyLeadsBackToIt)
{
    // A `uint16_t` counter would wrap from 0xFFFF to 0 and never leave the loop, hence `unsigned`
    // and the cast inside.
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const auto vk = static_cast<std::uint16_t>(code);
        for (std::uint32_t keysym : keysymsForVirtualKey(vk)) {
            EXPECT_EQ(virtualKeyForKeysym(keysym), vk)
                << std::hex << "key 0x" << code << " keysym 0x" << keysym;
        }
    }
}

// The order matters: letters list the lower-case keysym first, Enter and Tab add their keypad and
// left-tab forms, and keypad keys give the digit keysym before the one sent without NumLock. 0x60
// gives KP_0 then KP_Insert.
TEST(VirtualKeys, KeysymsAreTheXValues)
{
    struct Case
    {
        std::uint16_t vk;
        std::vector<std::uint32_t> keysyms;
    };
    const Case cases[] = {
        {0x56, {0x76, 0x56}},     {0x41, {0x61, 0x41}},     {0x5A, {0x7a, 0x5a}},
        {0x30, {0x30}},           {0x39, {0x39}},           {0x70, {0xffbe}},
        {0x79, {0xffc7}},         {0x7A, {0xffc8}},         {0x87, {0xffd5}},
        {0x0D, {0xff0d, 0xff8d}}, {0x09, {0xff09, 0xfe20}}, {0x08, {0xff08}},
        {0x1B, {0xff1b}},         {0x20, {0x20}},           {0x13, {0xff13}},
        {0x21, {0xff55}},         {0x22, {0xff56}},         {0x23, {0xff57}},
        {0x24, {0xff50}},         {0x25, {0xff51}},         {0x28, {0xff54}},
        {0x2D, {0xff63}},         {0x2E, {0xffff}},         {0x60, {0xffb0, 0xff9e}},
        {0x61, {0xffb1, 0xff9c}}, {0x65, {0xffb5, 0xff9d}}, {0x67, {0xffb7, 0xff95}},
        {0x69, {0xffb9, 0xff9a}}, {0x6A, {0xffaa}},         {0x6C, {0xffac}},
        {0x6E, {0xffae, 0xff9f}}, {0x6F, {0xffaf}},         {0xBC, {0x2c}},
        {0xDE, {0x27}},
    };
    for (const Case& c : cases) {
        const auto syms = keysymsForVirtualKey(c.vk);
        EXPECT_EQ(std::vector<std::uint32_t>(syms.begin(), syms.end()), c.keysyms) << std::hex << c.vk;
    }
}

TEST(VirtualKeys, KeysymsOutsideTheTable)
{
    struct Case
    {
        std::uint32_t keysym;
        std::uint16_t vk;
    };
    // The reverse lookup accepts shifted punctuation for its key, though those keysyms are not in
    // the key's own list, so the round-trip test above still holds. Modifiers, NoSymbol and
    // non-Latin letters give 0.
    const Case cases[] = {
        {0x3c, 0xBC}, {0x3a, 0xBA},   {0x7e, 0xC0}, {0x22, 0xDE}, // shifted punctuation: read back only
        {0, 0},       {0xffe1, 0},    {0xffeb, 0},  {0xff7f, 0},  // NoSymbol, Shift_L, Super_L, Num_Lock
        {0xe9, 0},    {0x1000416, 0},                             // letters of other scripts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyForKeysym(c.keysym), c.vk) << std::hex << c.keysym;
    }
}

// The key sits in the high 16 bits and the modifiers in the low 16: F10 is 121 = 0x79, with Ctrl =
// 2, giving 0x00790002. A value that is negative as `int32_t` still splits into 0xFFFF and 9, and
// makes the same value back.
TEST(VirtualKeys, ValueSplitsIntoKeyAndModifiers)
{
    EXPECT_EQ(makeHotKey(121, HotKeyCtrl), 0x00790002);
    EXPECT_EQ(hotKeyVirtualKey(0x00560006), 0x56);
    EXPECT_EQ(hotKeyModifiers(0x00560006), 6);
    const auto high = static_cast<std::int32_t>(0xFFFF0009u);
    EXPECT_EQ(hotKeyVirtualKey(high), 0xFFFF);
    EXPECT_EQ(hotKeyModifiers(high), 9);
    EXPECT_EQ(makeHotKey(0xFFFF, 9), high);
}

// From these cases, the modifier bits are Alt 1, Ctrl 2, Shift 4 and Meta 8, always written in the
// order Ctrl, Shift, Alt, Meta. Any value whose key is missing, unknown or 0xFFFF, or that sets a
// bit above the four, gives an empty text.
TEST(VirtualKeys, ShortcutTexts)
{
    struct Case
    {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {121 * 65536 + 2, "Ctrl+F10"},
        {122 * 65536 + 4, "Shift+F11"},
        {122 * 65536 + 2, "Ctrl+F11"},
        {121 * 65536, "F10"},
        {86 * 65536 + 6, "Ctrl+Shift+V"},
        {0x65 * 65536 + 3, "Ctrl+Alt+Num 5"},
        {0x2E * 65536 + 15, "Ctrl+Shift+Alt+Meta+Del"},
        {0x22 * 65536 + 8, "Meta+PgDown"},
        {0xDC * 65536 + 1, "Alt+\\"},
        {0x0D * 65536 + 2, "Ctrl+Enter"},
        {0, ""},                                      // no key
        {2, ""},                                      // modifiers alone
        {static_cast<std::int32_t>(0xFFFF0002u), ""}, // key 0xFFFF
        {0x5B * 65536 + 2, ""},                       // the Win key itself is not in the table
        {121 * 65536 + 0x10, ""},                     // a modifier bit beyond the four
        {121 * 65536 + 0x4002, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotKeyText(c.value), c.text) << std::hex << c.value;
    }
}
