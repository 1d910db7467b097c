// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A font as the notes and the settings describe it: face name, point size, style set, colour and
// character set. Notes use only the face, the size and the style.
struct FontDescription
{
    std::string name;
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint32_t color = 0;
    int charset = 1;

    bool operator==(const FontDescription&) const = default;
};
