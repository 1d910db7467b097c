// SPDX-License-Identifier: GPL-3.0-or-later
#include "null/NullHotKeys.h"

bool NullHotKeys::registerHotKey(int, std::int32_t)
{
    // The id and combination are ignored; refusing means no key is ever held.
    return false;
}

// Nothing was registered, so there is nothing to release.
void NullHotKeys::unregisterHotKey(int) {}
