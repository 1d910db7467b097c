// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinManager.h"

#include "skin/PanelLook.h"
#include "skin/SkinSheetImage.h"

SkinManager::SkinManager(std::string skinDir, std::string shippedDir, const std::string& currentPath)
    : m_catalog(std::move(skinDir), std::move(shippedDir), currentPath)
{
}

void SkinManager::registerBuiltIn(const QImage& sheet, const Texts& texts)
{
    SkinFile record;
    setSheet(record, sheet);
    record.transparent = SkinFile::magenta;
    record.name = skinText(texts.name);
    record.versionText = skinText(texts.versionText);
    record.author = skinText(texts.author);
    record.email = skinText(texts.email);
    record.messenger = skinText(texts.messenger);
    record.comment = skinText(texts.comment);
    m_catalog.registerBuiltIn(std::move(record));
}

// The build fails if the cut layout and the sheet size skins are checked against ever differ.
static_assert(SkinSheet::size.width() == panelSheetWidth && SkinSheet::size.height() == panelSheetHeight,
              "the panel is cut from the sheet size a skin must have");

int SkinManager::applyCurrent()
{
    const SkinFile& source = m_catalog.inUse();
    // A sheet too small for the panel fails before any image is made; both failures return without
    // calling dress, so the look stays as it was.
    if (!sheetCoversPanel(source)) {
        return SkinCode::failed;
    }
    const QImage sheet = sheetImage(source);
    if (sheet.isNull()) {
        return SkinCode::failed;
    }
    // dress is the override that turns the sheet into pictures; here the skin's own key colour
    // goes along with it.
    dress(sheet, qtColour(source.transparent));
    return SkinCode::ok;
}

int SkinManager::selectAndApply(int index)
{
    // Remembering the index first lets a skin that selects but fails to apply be undone.
    const int previous = m_catalog.currentIndex();
    const int selected = m_catalog.select(index);
    if (selected != SkinCode::ok) {
        return selected;
    }
    const int applied = applyCurrent();
    // With no earlier selection (negative index) the failed skin stays selected; the caller still
    // gets the apply code, not the reselect's.
    if (applied != SkinCode::ok && previous >= 0) {
        m_catalog.select(previous);
    }
    return applied;
}
