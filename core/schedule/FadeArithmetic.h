// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How much opacity a fading sticker loses per pass: the base step times the fade speed times a
// factor that grows with the sticker's share of the screen, so large stickers fade in fewer,
// larger steps. Never below 0.1.
float fadeStep(int width, int height, std::int64_t screenArea, double alphaStep, float fadeSpeed);

// The whole opacity value (0..255) applied for a fractional one: the next whole number upwards.
int appliedOpacity(float opacity);
