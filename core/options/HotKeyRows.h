// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Settings.h"

#include <array>
#include <cstdint>

// The options dialog's five hot key rows: a key alone plus three modifier boxes per row.
struct HotKeyRow
{
    std::uint16_t virtualKey = 0; // 0: no key
    bool shift = false;
    bool alt = false;
    bool ctrl = false;

    bool operator==(const HotKeyRow&) const = default;
};

inline constexpr int hotKeyRowCount = Settings::HotKeyCount;

// The setting each row stands for, top to bottom: new, quick and clipboard note, editor, options.
inline constexpr std::array<Settings::HotKey, hotKeyRowCount> hotKeyRowSettings{
    Settings::HotNewNote, Settings::HotQuickNote, Settings::HotClipboardNote, Settings::HotEditor,
    Settings::HotOptions};

// A stored value as a row shows it: its key and its Shift, Alt and Ctrl bits (others are dropped).
HotKeyRow hotKeyRowFromValue(std::int32_t value);
// What OK stores for a row: the key x 65536 plus the ticked modifiers; 0 when the row has no key,
// so a row of boxes alone is a hot key that is turned off rather than a modifier-only grab.
std::int32_t hotKeyValueFromRow(const HotKeyRow& row);

// The key a key field takes for a pressed keysym: its virtual key, or 0 when the field refuses it
// (a modifier alone, a key without a virtual-key code: Print Screen, a dead key, a non-Latin letter).
std::uint16_t capturedVirtualKey(std::uint32_t keysym);

// Rows whose combination another row has too; rows without a key never clash.
std::array<bool, hotKeyRowCount> clashingHotKeyRows(const std::array<HotKeyRow, hotKeyRowCount>& rows);
