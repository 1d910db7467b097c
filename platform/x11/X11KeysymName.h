// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The keysym's name as xkb and X11 spell it ("F10", "v", "Prior"); empty for a keysym without one.
std::string x11KeysymName(std::uint32_t keysym);
