// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main panel's bounds on the screen, as the configuration stores and restores them.
struct PanelPlace
{
    int left = 0;
    int top = 0;
    int width = 228;
    int height = 46;
};
