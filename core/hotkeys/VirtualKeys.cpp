// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotkeys/VirtualKeys.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// One row of the lookup table: a virtual-key code, its shortcut name and the keysyms that lead
// back to it. No two rows share a code, so find meets at most one row.
struct VirtualKey
{
    std::uint16_t code;
    std::string name;
    std::vector<std::uint32_t> keysyms; // the key's own keysyms, the usual one first
    std::uint32_t shiftedKeysym;        // read back only: it belongs to the key on a US layout alone
};

// Windows virtual-key codes and X keysyms are fixed numbers on both sides, written out here so that
// this table needs no platform header.
const std::vector<VirtualKey>& table()
{
    // Built once, on the first call of any lookup, and never changed afterwards, so the spans and
    // pointers the functions below hand out stay valid for the rest of the program.
    static const std::vector<VirtualKey> keys = [] {
        std::vector<VirtualKey> k;
        // `shifted` defaults to 0, which virtualKeyForKeysym reads as "no shifted keysym".
        const auto add = [&k](std::uint16_t code, std::string name, std::initializer_list<std::uint32_t> syms,
                              std::uint32_t shifted = 0) {
            k.push_back({code, std::move(name), syms, shifted});
        };

        add(0x08, "Backspace", {0xff08});
        add(0x09, "Tab", {0xff09, 0xfe20});   // Shift+Tab gives ISO_Left_Tab
        add(0x0D, "Enter", {0xff0d, 0xff8d}); // one code for Return and the keypad's Enter
        add(0x13, "Pause", {0xff13});
        add(0x1B, "Esc", {0xff1b});
        add(0x20, "Space", {0x0020});
        add(0x21, "PgUp", {0xff55});
        add(0x22, "PgDown", {0xff56});
        add(0x23, "End", {0xff57});
        add(0x24, "Home", {0xff50});
        add(0x25, "Left", {0xff51});
        add(0x26, "Up", {0xff52});
        add(0x27, "Right", {0xff53});
        add(0x28, "Down", {0xff54});
        add(0x2D, "Ins", {0xff63});
        add(0x2E, "Del", {0xffff});
        // Digit row: codes 0x30 to 0x39, each named by its digit and with the single keysym 0x30 +
        // d, so code 0x35 is "5" with keysym 0x35.
        for (std::uint16_t d = 0; d <= 9; ++d) {
            add(0x30 + d, std::string(1, static_cast<char>('0' + d)), {0x30u + d});
        }
        // Letters: code 0x41 + c is named 'A' + c, with keysym 0x61 + c listed before 0x41 + c; c
        // = 2 gives code 0x43, "C", keysyms {0x63, 0x43}.
        for (std::uint16_t c = 0; c < 26; ++c) {
            add(0x41 + c, std::string(1, static_cast<char>('A' + c)), {0x61u + c, 0x41u + c});
        }
        // A keypad key grabbed by its keycode fires whatever NumLock says, so the keysym it gives
        // with NumLock off names the same virtual key as the digit.
        const std::uint32_t keypadNavigation[10] = {0xff9e, 0xff9c, 0xff99, 0xff9b, 0xff96,
                                                    0xff9d, 0xff98, 0xff95, 0xff97, 0xff9a};
        // Keypad digits on codes 0x60 to 0x69: d = 5 gives code 0x65, "Num 5", keysyms {0xffb5,
        // keypadNavigation[5]}.
        for (std::uint16_t d = 0; d <= 9; ++d) {
            add(0x60 + d, "Num " + std::string(1, static_cast<char>('0' + d)),
                {0xffb0u + d, keypadNavigation[d]});
        }
        add(0x6A, "Num *", {0xffaa});
        add(0x6B, "Num +", {0xffab});
        add(0x6C, "Num ,", {0xffac});
        add(0x6D, "Num -", {0xffad});
        add(0x6E, "Num .", {0xffae, 0xff9f});
        add(0x6F, "Num /", {0xffaf});
        // F1 to F24 on codes 0x70 to 0x87: f = 9 gives code 0x79, "F10", keysym 0xffc7.
        for (std::uint16_t f = 0; f < 24; ++f) {
            add(0x70 + f, "F" + std::to_string(f + 1), {0xffbeu + f});
        }
        // Only these punctuation rows carry a shifted keysym, and only the second pass of
        // virtualKeyForKeysym reads it.
        add(0xBA, ";", {0x3b}, 0x3a);
        add(0xBB, "=", {0x3d}, 0x2b);
        add(0xBC, ",", {0x2c}, 0x3c);
        add(0xBD, "-", {0x2d}, 0x5f);
        add(0xBE, ".", {0x2e}, 0x3e);
        add(0xBF, "/", {0x2f}, 0x3f);
        add(0xC0, "`", {0x60}, 0x7e);
        add(0xDB, "[", {0x5b}, 0x7b);
        add(0xDC, "\\", {0x5c}, 0x7c);
        add(0xDD, "]", {0x5d}, 0x7d);
        add(0xDE, "'", {0x27}, 0x22);
        return k;
    }();
    return keys;
}

// Linear search over the table; nullptr for a code no row has.
const VirtualKey* find(std::uint16_t code)
{
    const auto& keys = table();
    const auto it =
        std::find_if(keys.begin(), keys.end(), [code](const VirtualKey& k) { return k.code == code; });
    return it == keys.end() ? nullptr : &*it;
}

} // namespace

// The span views the row's own vector inside the static table. An unknown code gives an empty
// span, not an error.
std::span<const std::uint32_t> keysymsForVirtualKey(std::uint16_t virtualKey)
{
    const VirtualKey* key = find(virtualKey);
    return key ? std::span<const std::uint32_t>(key->keysyms) : std::span<const std::uint32_t>();
}

// Two passes in order: every row's own keysyms first, then the shifted ones. A keysym that is some
// key's own therefore wins over a shifted match. No row uses 0 as its code, so 0 can mean "none".
std::uint16_t virtualKeyForKeysym(std::uint32_t keysym)
{
    for (const VirtualKey& key : table()) {
        if (std::find(key.keysyms.begin(), key.keysyms.end(), keysym) != key.keysyms.end()) {
            return key.code;
        }
    }
    for (const VirtualKey& key : table()) {
        // The `!= 0` test keeps rows without a shifted keysym from matching keysym 0.
        if (key.shiftedKeysym != 0 && key.shiftedKeysym == keysym) {
            return key.code;
        }
    }
    return 0;
}

std::string virtualKeyName(std::uint16_t virtualKey)
{
    const VirtualKey* key = find(virtualKey);
    return key ? key->name : std::string();
}

// Example: makeHotKey(0x79, HotKeyCtrl | HotKeyShift) = 0x00790006 splits into key 0x79 ("F10")
// and modifiers 6, giving "Ctrl+Shift+F10".
std::string hotKeyText(std::int32_t value)
{
    const std::uint16_t modifiers = hotKeyModifiers(value);
    const std::string name = virtualKeyName(hotKeyVirtualKey(value));
    // Any bit outside the four, such as 0x10, empties the whole text rather than being dropped.
    if (name.empty() || (modifiers & ~hotKeyModifierMask) != 0) {
        return {};
    }
    std::string text;
    // This list fixes the label order, not the bit values, so Alt (bit value 1) still comes after
    // Ctrl and Shift.
    for (const auto& [bit, label] : {std::pair{HotKeyCtrl, "Ctrl+"}, std::pair{HotKeyShift, "Shift+"},
                                     std::pair{HotKeyAlt, "Alt+"}, std::pair{HotKeyWin, "Meta+"}}) {
        if (modifiers & bit) {
            text += label;
        }
    }
    return text + name;
}
