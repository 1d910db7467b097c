// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// The shortcut text of a stored hot key value as menus and hints show it, in the language of Qt's
// loaded translation ("Strg+F10" under the German one); a key Qt names differently keeps the
// table's name ("Num 5"). Empty for a key the table does not know.
QString shownHotKeyText(std::int32_t value);
