// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingText.h"

#include "text/CodePage.h"
#include "text/TextEncoding.h"

std::string settingTextFromFile(std::string_view stored, int codePage)
{
    // ASCII-only text is the same in both encodings, so only valid UTF-8 carrying a non-ASCII byte
    // is kept unconverted.
    if (hasNonAscii(stored) && isUtf8(stored)) {
        return std::string(stored);
    }
    return toUtf8(stored, codePage);
}

std::string settingTextForFile(std::string_view utf8, int codePage)
{
    return ansiOrUtf8(utf8, codePage);
}
