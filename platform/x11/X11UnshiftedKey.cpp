// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/X11UnshiftedKey.h"

#include <memory>

#include <X11/Xlib.h>

std::uint32_t x11UnshiftedKeysym(Display* display, std::uint32_t keycode, std::uint32_t state)
{
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    if (keycode < static_cast<std::uint32_t>(minKeycode) || keycode > static_cast<std::uint32_t>(maxKeycode)) {
        return 0;
    }
    // Read from the server each time: Xlib's own copy of the map misses layout changes, whose events
    // Qt reads.
    int perKeycode = 0;
    const std::unique_ptr<KeySym, int (*)(void*)> keysyms(
        XGetKeyboardMapping(display, static_cast<KeyCode>(keycode), 1, &perKeycode), XFree);
    if (!keysyms || perKeycode <= 0) {
        return 0;
    }
    // The core map holds two levels per group: the group's first level is column 2 x group.
    const int group = static_cast<int>(state >> 13 & 3u);
    int column = 2 * group;
    if (column >= perKeycode || keysyms.get()[column] == NoSymbol) {
        column = 0;
    }
    const KeySym keysym = keysyms.get()[column];
    return keysym == NoSymbol ? 0 : static_cast<std::uint32_t>(keysym);
}
