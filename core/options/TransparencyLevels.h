// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class Settings;

// The options dialog's transparency sliders run from 0 to 100; the settings hold opacity levels
// from 0 to 255 and a fade speed. These turn one into the other.
namespace TransparencyLevels {

// Whole part of level x 100 / 255: 255 gives 100, 100 gives 39.
int sliderOfLevel(int level);
// Position x 2.55 raised to the next whole number unless it is one: 100 gives 255, 30 gives 77.
int levelOfSlider(int position);
// Whole part of speed x 5 (2.0 gives 10); a speed stored from a slider always gives that slider back.
int sliderOfSpeed(float speed);
// Position x 0.2; a position of 0 counts as 1.
float speedOfSlider(int position);

// What OK stores: the four values, the lower level kept below the upper one (equal levels stay
// equal), then the fade range and step worked out again.
void store(Settings& settings, int upperLevel, int lowerLevel, bool use, float speed);

} // namespace TransparencyLevels
