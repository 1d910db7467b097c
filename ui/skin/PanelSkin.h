// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/SkinManager.h"

#include <functional>
#include <random>

class Settings;
struct PanelLook;

// The panel's skin manager. Putting a skin on cuts its sheet into `look` (the pictures the panel,
// its menus, the tray icon and the stickers take theirs from) at the look's device pixel ratio and
// then calls `lookChanged`, which hands the new pictures to what is already on screen. The built-in
// skin is drawn afresh at that ratio; file skins are scaled to it.
class PanelSkin : public SkinManager
{
public:
    PanelSkin(const Settings& settings, PanelLook& look, std::function<void()> lookChanged);

    // The start-up step: registers "Classic Skin" from the panel's own sheet, which `look` already
    // shows (`classicSheet`, drawn at any scale), then puts on a random skin (randomSkin) or the
    // stored one. A skin that fails to load leaves the built-in look; so does a random draw of the
    // built-in skin, which then becomes the current one. Returns true when it changed
    // settings.skinFile.
    bool startUp(Settings& settings, std::mt19937& random, const QImage& classicSheet);

    // Dresses the look again for screens of another device pixel ratio; nothing when it is the
    // look's own.
    void setDevicePixelRatio(qreal ratio);

protected:
    void dress(const QImage& sheet, QRgb transparent) override;

private:
    PanelLook& m_look;
    std::function<void()> m_lookChanged;
};
