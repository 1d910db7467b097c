// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/HotKeyRows.h"

#include "hotkeys/VirtualKeys.h"

HotKeyRow hotKeyRowFromValue(std::int32_t value)
{
    const std::uint16_t modifiers = hotKeyModifiers(value);
    return HotKeyRow{hotKeyVirtualKey(value), (modifiers & HotKeyShift) != 0, (modifiers & HotKeyAlt) != 0,
                     (modifiers & HotKeyCtrl) != 0};
}

std::int32_t hotKeyValueFromRow(const HotKeyRow& row)
{
    // A keyless row stores 0 even with every box ticked, which is also what clashingHotKeyRows
    // reads as a row that cannot clash.
    if (row.virtualKey == 0) {
        return 0;
    }
    const std::uint16_t modifiers = static_cast<std::uint16_t>(
        (row.ctrl ? HotKeyCtrl : 0) | (row.alt ? HotKeyAlt : 0) | (row.shift ? HotKeyShift : 0));
    return makeHotKey(row.virtualKey, modifiers);
}

std::uint16_t capturedVirtualKey(std::uint32_t keysym)
{
    // The table holds no modifier keys, so a lone Shift, Ctrl or Alt maps to 0 as well.
    return virtualKeyForKeysym(keysym);
}

std::array<bool, hotKeyRowCount> clashingHotKeyRows(const std::array<HotKeyRow, hotKeyRowCount>& rows)
{
    std::array<bool, hotKeyRowCount> clash{};
    // Each pair is compared once, with j starting past i, and both rows of a matching pair are
    // marked. If rows 0 and 3 both encode Ctrl+N, clash[0] and clash[3] are set, and three equal
    // rows are all marked.
    for (int i = 0; i < hotKeyRowCount; ++i) {
        const std::int32_t value = hotKeyValueFromRow(rows[i]);
        // The value != 0 test ends the inner walk at once for a keyless row. A keyless j gives 0,
        // so it can never equal a nonzero value.
        for (int j = i + 1; j < hotKeyRowCount && value != 0; ++j) {
            if (hotKeyValueFromRow(rows[j]) == value) {
                clash[i] = true;
                clash[j] = true;
            }
        }
    }
    return clash;
}
