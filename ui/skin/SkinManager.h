// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skins/SkinCatalog.h"

#include <QImage>
#include <QString>

// The skin engine: the catalog of skins with the one in use, and putting a skin on. What a skin
// dresses is the subclass's business (dress()). Codes are SkinCode values.
class SkinManager
{
public:
    struct Texts
    {
        QString name, versionText, author, email, messenger, comment;
    };

    SkinManager(std::string skinDir, std::string shippedDir, const std::string& currentPath);
    virtual ~SkinManager() = default;
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    SkinCatalog& catalog() { return m_catalog; }
    const SkinCatalog& catalog() const { return m_catalog; }

    // Registers the built-in skin: `sheet` with magenta as its transparent colour.
    void registerBuiltIn(const QImage& sheet, const Texts& texts);
    int select(int index) { return m_catalog.select(index); }
    // Dresses the target with the skin in use. failed when its sheet is smaller than a skin
    // sheet, so that a skin without pictures never leaves the panel bare.
    int applyCurrent();
    // Selects and applies; when the apply fails the skin used before is selected again.
    int selectAndApply(int index);

protected:
    virtual void dress(const QImage& sheet, QRgb transparent) = 0;

private:
    SkinCatalog m_catalog;
};
