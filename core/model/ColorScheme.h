// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Background, header and text colour of a note; each colour is red + 256 x green + 65536 x blue.
struct ColorScheme
{
    std::uint32_t back = 0;
    std::uint32_t header = 0;
    std::uint32_t text = 0;

    bool operator==(const ColorScheme&) const = default;
};
