// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotkeys/DesktopShortcuts.h"

#include "hotkeys/VirtualKeys.h"
#include "settings/Settings.h"

#include <array>
#include <utility>

namespace {

// Five hot keys paired with their shortcut ids; both lookups below scan this table.
constexpr std::array<std::pair<int, std::string_view>, Settings::HotKeyCount> shortcutIds{{
    {Settings::HotNewNote, "new-note"},
    {Settings::HotQuickNote, "quick-note"},
    {Settings::HotClipboardNote, "clipboard-note"},
    {Settings::HotEditor, "notes-window"},
    {Settings::HotOptions, "options"},
}};

} // namespace

std::string desktopShortcutId(int hotKey)
{
    for (const auto& [key, id] : shortcutIds) {
        if (key == hotKey) {
            return std::string(id);
        }
    }
    // An empty id for a hot key the table does not hold.
    return {};
}

int hotKeyOfDesktopShortcut(std::string_view id)
{
    for (const auto& [key, name] : shortcutIds) {
        if (name == id) {
            return key;
        }
    }
    // -1 for an id the table does not hold.
    return -1;
}

std::string desktopTrigger(std::int32_t value, std::string_view keyName)
{
    const std::uint16_t modifiers = hotKeyModifiers(value);
    // Empty when no hot key is set, when the key has no name, or when a modifier bit lies outside
    // the known mask.
    if (value == 0 || keyName.empty() || (modifiers & ~hotKeyModifierMask) != 0) {
        return {};
    }
    std::string trigger;
    // The prefixes always come in this order whatever the bits: Ctrl and Shift with key "N" give
    // "CTRL+SHIFT+N".
    for (const auto& [bit, name] : {std::pair{HotKeyCtrl, "CTRL+"}, std::pair{HotKeyAlt, "ALT+"},
                                    std::pair{HotKeyShift, "SHIFT+"}, std::pair{HotKeyWin, "LOGO+"}}) {
        if (modifiers & bit) {
            trigger += name;
        }
    }
    return trigger + std::string(keyName);
}
