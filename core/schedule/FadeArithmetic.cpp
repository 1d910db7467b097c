// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/FadeArithmetic.h"

#include <algorithm>
#include <cmath>

// Opacity lost per fade pass, scaled up for stickers that cover more of the screen.
float fadeStep(int width, int height, std::int64_t screenArea, double alphaStep, float fadeSpeed)
{
    // The sticker's share of the screen; a zero or negative screen area gives 0, so the factor
    // stays 1.
    const double ratio = screenArea > 0 ? static_cast<double>(height) * static_cast<double>(width) /
                                              static_cast<double>(screenArea)
                                        : 0.0;
    double factor = 1.0;
    // Thresholds are checked largest first, e.g. 800x600 on 1920x1080 gives 480000/2073600 ≈
    // 0.231, so factor 2.0.
    if (ratio > 0.3333) {
        factor = 2.5;
    } else if (ratio > 0.1444) {
        factor = 2.0;
    } else if (ratio > 0.0625) {
        factor = 1.5;
    } else if (ratio > 0.04) {
        factor = 1.2;
    }
    // The 0.1 floor keeps a fade moving even when the fade speed is 0.
    return std::max(static_cast<float>(alphaStep * fadeSpeed * factor), 0.1f);
}

int appliedOpacity(float opacity)
{
    // Rounds up and then clamps, e.g. 12.1 gives 13 and 300.0 gives 255.
    return std::clamp(static_cast<int>(std::ceil(opacity)), 0, 255);
}
