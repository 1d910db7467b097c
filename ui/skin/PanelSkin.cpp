// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/PanelSkin.h"

#include "settings/Settings.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"

PanelSkin::PanelSkin(const Settings& settings, PanelLook& look, std::function<void()> lookChanged)
    : SkinManager(settings.skinDir, settings.shippedSkinDir, settings.skinFile), m_look(look),
      m_lookChanged(std::move(lookChanged))
{
}

bool PanelSkin::startUp(Settings& settings, std::mt19937& random, const QImage& classicSheet)
{
    // A skin record holds the sheet at scale 1.
    registerBuiltIn(classicSheet.devicePixelRatio() == 1.0 ? classicSheet : classicSkinSheet(),
                    {QStringLiteral("Classic Skin"), QStringLiteral("1.0"),
                     QStringLiteral("The Memvara Lite developers"),
                     QStringLiteral("skins@memvara-lite.example.org"), QString(), QString()});
    const int index = catalog().startUpIndex(settings.randomSkin, random);
    if (index <= 0) {
        if (!settings.randomSkin || catalog().currentIndex() <= 0) {
            return false;
        }
        // The draw fell on the built-in look the panel already shows: the stored file skin is no
        // longer the one in use, for the catalog and the browser either.
        select(0);
        settings.skinFile = catalog().currentPath();
        return true;
    }
    if (!settings.randomSkin) {
        if (applyCurrent() != SkinCode::ok) {
            select(0);
        }
        return false;
    }
    if (selectAndApply(index) != SkinCode::ok) {
        return false;
    }
    settings.skinFile = catalog().currentPath();
    return true;
}

void PanelSkin::setDevicePixelRatio(qreal ratio)
{
    if (qFuzzyCompare(ratio, m_look.devicePixelRatio)) {
        return;
    }
    m_look.devicePixelRatio = ratio;
    // The skin in use was put on before, so it goes on again.
    applyCurrent();
}

void PanelSkin::dress(const QImage& sheet, QRgb transparent)
{
    const qreal ratio = m_look.devicePixelRatio;
    m_look =
        catalog().fileSkinLoaded() ? PanelLook::fromSheet(sheet, transparent, ratio) : classicLook(ratio);
    m_lookChanged();
}
