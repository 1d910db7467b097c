// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

// A stored hot key value is a Windows virtual-key code x 65536 + modifier bits; the files keep this
// packing, so every layer passes the value as it is and splits it with the helpers below.
enum HotKeyModifier : std::uint16_t
{
    HotKeyAlt = 1,
    HotKeyCtrl = 2,
    HotKeyShift = 4,
    HotKeyWin = 8,
};
inline constexpr std::uint16_t hotKeyModifierMask = HotKeyAlt | HotKeyCtrl | HotKeyShift | HotKeyWin;

constexpr std::uint16_t hotKeyVirtualKey(std::int32_t value)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16);
}
constexpr std::uint16_t hotKeyModifiers(std::int32_t value)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}
constexpr std::int32_t makeHotKey(std::uint16_t virtualKey, std::uint16_t modifiers)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(virtualKey) << 16 | modifiers);
}

// The X keysyms of the key behind a virtual-key code, the usual one first: both cases of a letter,
// a keypad key with NumLock on and off, Return with the keypad's Enter. Grabbing the keys of all of
// them claims the virtual key. Empty for a code the table does not know.
std::span<const std::uint32_t> keysymsForVirtualKey(std::uint16_t virtualKey);

// The virtual-key code a keysym comes from, 0 when none does. Also knows the US layout's shifted
// punctuation ('<' gives the comma key), so a key recorded with Shift held maps to its key.
std::uint16_t virtualKeyForKeysym(std::uint32_t keysym);

// The name of a virtual key as a shortcut shows it ("F10", "V", "PgUp", "Num 5"); empty for a code
// the table does not know.
std::string virtualKeyName(std::uint16_t virtualKey);

// The menu shortcut text of a hot key value, modifiers in the order Ctrl, Shift, Alt, Meta (the Win
// key): "Ctrl+F10", "Ctrl+Shift+V", "F10". Empty when the key is not in the table or a modifier bit
// other than the four is set.
std::string hotKeyText(std::int32_t value);
