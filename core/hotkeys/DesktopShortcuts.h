// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the five hot keys are named to a desktop that keeps global shortcuts itself.

// The id a desktop keeps hot key `hotKey` (a Settings::HotKey) under: the name of the command-line
// command that does the same ("quick-note"), so that the user meets one name for it everywhere.
// Empty for a number that is none of the five.
std::string desktopShortcutId(int hotKey);
// The hot key (a Settings::HotKey) of a desktop shortcut id; -1 for an id that is not one of ours.
int hotKeyOfDesktopShortcut(std::string_view id);

// A stored hot key value in the shortcuts syntax desktops take: modifiers CTRL, ALT, SHIFT, LOGO and
// the xkb name of the key's keysym, joined by '+' ("CTRL+ALT+F10"). `keyName` is that name for the
// value's key. Empty for a turned-off hot key (0), a key without a name or an unknown modifier bit.
std::string desktopTrigger(std::int32_t value, std::string_view keyName);
