#include "skin/PanelLook.h"

namespace {

// The sheet with its transparent colour turned into alpha; copies outside it come out transparent.
QImage keyed(const QImage& sheet, QRgb transparent)
{
    QImage image = sheet.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == key) {
                line[x] = 0;
            }
        }
    }
    return image;
}

QPixmap piece(const QImage& image, const QRect& place)
{
    return QPixmap::fromImage(image.copy(place));
}

} // namespace

PanelLook PanelLook::fromSheet(const QImage& sheet, QRgb transparent)
{
    const QImage masked = keyed(sheet, transparent);
    PanelLook look;
    look.background = piece(sheet.convertToFormat(QImage::Format_ARGB32), SkinSheet::background);
    look.minimizeGlyph = piece(masked, SkinSheet::minimizeGlyph);
    look.closeGlyph = piece(masked, SkinSheet::closeGlyph);

    for (int i = 0; i < SkinSheet::menuImageCount; ++i) {
        look.menuImages.push_back(piece(masked, SkinSheet::menuImage(i)));
    }
    for (int j = 0; j < SkinSheet::stickerGlyphCount; ++j) {
        look.stickerGlyphs.push_back(piece(masked, SkinSheet::stickerGlyph(j)));
    }

    // Button 3 shows the tray picture; buttons 4..11 have their own glyphs, and their first states
    // double as action images 2..9 so that menus and buttons show the same drawing.
    const QPixmap trayPicture = piece(masked, SkinSheet::actionImage(0));
    look.buttonGlyphs[0] = trayPicture;
    look.actionImages = {trayPicture, piece(masked, SkinSheet::actionImage(1))};
    for (int button = 4; button <= 11; ++button) {
        const QPixmap glyph = piece(masked, SkinSheet::buttonGlyph(button));
        look.buttonGlyphs[static_cast<std::size_t>(button - 3)] = glyph;
        look.actionImages.push_back(button <= 8 ? glyph : stateOf(glyph, 0));
    }
    look.actionImages.push_back(piece(masked, SkinSheet::actionImage(10)));
    look.actionImages.push_back(piece(masked, SkinSheet::actionImage(11)));

    look.trayIcon = QIcon(trayPicture);
    return look;
}

QPixmap stateOf(const QPixmap& twoStates, int state)
{
    const int width = twoStates.width() / 2;
    return twoStates.copy(state == 0 ? 0 : width, 0, width, twoStates.height());
}
