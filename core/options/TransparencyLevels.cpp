// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/TransparencyLevels.h"

#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace TransparencyLevels {

int sliderOfLevel(int level)
{
    return std::clamp(level, 0, 255) * 100 / 255;
}

int levelOfSlider(int position)
{
    // In whole numbers: 2.55 has no exact binary form, and 100 x 2.55 must give 255, not 256.
    return (std::clamp(position, 0, 100) * 255 + 99) / 100;
}

int sliderOfSpeed(float speed)
{
    // A speed of 1.4 is stored as 1.39999998; without the small allowance it would show as 6.
    return std::clamp(static_cast<int>(std::floor(static_cast<double>(speed) * 5.0 + 1e-4)), 0, 100);
}

float speedOfSlider(int position)
{
    return static_cast<float>(std::clamp(position, 1, 100) * 0.2);
}

void store(Settings& settings, int upperLevel, int lowerLevel, bool use, float speed)
{
    const int upper = std::clamp(upperLevel, 0, 255);
    int lower = std::clamp(lowerLevel, 0, 255);
    if (upper < lower) {
        // An upper level of 0 keeps a lower level of 0 rather than wrapping round to 255.
        lower = std::max(upper - 1, 0);
    }
    settings.maxAlpha = static_cast<std::uint8_t>(upper);
    settings.minAlpha = static_cast<std::uint8_t>(lower);
    settings.useAlpha = use;
    settings.fadeSpeed = speed;
    settings.updateAlpha();
}

} // namespace TransparencyLevels
