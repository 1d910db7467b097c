// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ColorScheme.h"

#include <cstdint>
#include <string>

// A built-in note skin: a picture set of the program's own and the colours a note takes with it.
struct NoteSkin
{
    std::string name;
    std::string author;
    std::string contact;
    std::int32_t pictureIndex = 0;
    ColorScheme colors;
};
