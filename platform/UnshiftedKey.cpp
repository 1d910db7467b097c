// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnshiftedKey.h"

#include "QtX11Display.h"
#include "x11/X11UnshiftedKey.h"

std::uint32_t unshiftedKeysym(std::uint32_t keycode, std::uint32_t state)
{
    _XDisplay* display = qtX11Display();
    // Off X11 the answer is 0, the same as for a key that gives nothing.
    return display != nullptr ? x11UnshiftedKeysym(display, keycode, state) : 0;
}
