// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/HotKeyRows.h"

#include <QString>

#include <array>
#include <functional>

// What the options dialog can do with the global hot keys on this desktop.
struct HotKeysOffer
{
    enum class Kind
    {
        Editable,       // the program claims the combinations of the rows
        DesktopDecides, // the desktop keeps the shortcuts; the rows show its triggers
        NoHotKeys,      // the desktop gives programs no global hot keys
    };
    Kind kind = Kind::Editable;
    // The desktop's triggers in row order; empty where it has none.
    std::array<QString, hotKeyRowCount> triggers;
    // Asks the desktop to let the user change its triggers; empty when it cannot be asked.
    std::function<void()> configure;
};
