// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

struct _XDisplay;

// The keysym of the first shift level of `keycode` in the keyboard group of `state`; 0 for none.
std::uint32_t x11UnshiftedKeysym(_XDisplay* display, std::uint32_t keycode, std::uint32_t state);
