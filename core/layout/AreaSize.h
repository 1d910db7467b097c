// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Width and height of the screen or of its work area, in pixels.
struct AreaSize
{
    int width = 0;
    int height = 0;
};
