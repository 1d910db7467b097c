// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The keysym the key with the X key code `keycode` gives without Shift, in the keyboard group
// that the X modifier state `state` holds: the digit of Shift+1 where Shift+1 types '!'. 0 when the
// program does not run on X11 or the key gives nothing there.
std::uint32_t unshiftedKeysym(std::uint32_t keycode, std::uint32_t state);
