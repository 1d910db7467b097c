// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/X11KeysymName.h"

#include <X11/Xlib.h>

std::string x11KeysymName(std::uint32_t keysym)
{
    // A table lookup in Xlib, no connection needed; the text is Xlib's own and is not freed.
    const char* name = XKeysymToString(keysym);
    return name != nullptr ? std::string(name) : std::string();
}
