// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlobalHotKeys.h"

// For platforms without global hot keys: refuses every combination, so no shortcut text is shown.
class NullHotKeys final : public GlobalHotKeys
{
public:
    bool canRegister() const override { return false; }
    bool registerHotKey(int id, std::int32_t value) override;
    void unregisterHotKey(int id) override;
};
