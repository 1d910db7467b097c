// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sticker/NoteWindow.h"

#include <memory>

// One entry of the open-sticker list: the sticker window it owns and the sticker's fade state.
struct OpenSticker
{
    explicit OpenSticker(std::unique_ptr<NoteWindow> w) : window(std::move(w)) {}

    std::unique_ptr<NoteWindow> window;
    int fadeState = 1; // 1 opaque and counting idle seconds, -1 fading out, 0 faded
    int idleSeconds = 0;
    float fadeStep = 1.0f; // opacity lost per fade pass, set when the fade starts
};
