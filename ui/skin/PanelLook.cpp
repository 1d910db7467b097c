// SPDX-License-Identifier: GPL-3.0-or-later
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

// Cuts pieces out of a sheet drawn at `sheetScale` and hands them out at `ratio`.
class Cutter
{
public:
    Cutter(const QImage& image, qreal sheetScale, qreal ratio)
        : m_image(image), m_sheetScale(sheetScale), m_ratio(ratio)
    {
    }

    QPixmap operator()(const QRect& place) const
    {
        const QRect pixels(place.topLeft() * m_sheetScale, place.size() * m_sheetScale);
        QImage cut = m_image.copy(pixels);
        const QSize wanted(qRound(place.width() * m_ratio), qRound(place.height() * m_ratio));
        if (cut.size() != wanted) {
            // Premultiplied, so that transparent pixels lend no colour to the edges they blend into.
            cut = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        cut.setDevicePixelRatio(m_ratio);
        return QPixmap::fromImage(cut);
    }

private:
    QImage m_image;
    qreal m_sheetScale;
    qreal m_ratio;
};

} // namespace

PanelLook PanelLook::fromSheet(const QImage& sheet, QRgb transparent, qreal devicePixelRatio)
{
    const qreal sheetScale = sheet.devicePixelRatio();
    const Cutter piece(keyed(sheet, transparent), sheetScale, devicePixelRatio);
    const Cutter opaquePiece(sheet.convertToFormat(QImage::Format_ARGB32), sheetScale, devicePixelRatio);
    PanelLook look;
    look.devicePixelRatio = devicePixelRatio;
    look.background = opaquePiece(SkinSheet::background);
    look.minimizeGlyph = piece(SkinSheet::minimizeGlyph);
    look.closeGlyph = piece(SkinSheet::closeGlyph);

    for (int i = 0; i < SkinSheet::menuImageCount; ++i) {
        look.menuImages.push_back(piece(SkinSheet::menuImage(i)));
    }
    for (int j = 0; j < SkinSheet::stickerGlyphCount; ++j) {
        look.stickerGlyphs.push_back(piece(SkinSheet::stickerGlyph(j)));
    }

    // Button 3 shows the tray picture; buttons 4..11 have their own glyphs, and their first states
    // double as action images 2..9 so that menus and buttons show the same drawing.
    const QPixmap trayPicture = piece(SkinSheet::actionImage(0));
    look.buttonGlyphs[0] = trayPicture;
    look.actionImages = {trayPicture, piece(SkinSheet::actionImage(1))};
    for (int button = 4; button <= 11; ++button) {
        const QPixmap glyph = piece(SkinSheet::buttonGlyph(button));
        look.buttonGlyphs[static_cast<std::size_t>(button - 3)] = glyph;
        look.actionImages.push_back(button <= 8 ? glyph : stateOf(glyph, 0));
    }
    look.actionImages.push_back(piece(SkinSheet::actionImage(10)));
    look.actionImages.push_back(piece(SkinSheet::actionImage(11)));

    look.trayIcon = QIcon(trayPicture);
    return look;
}

QPixmap stateOf(const QPixmap& twoStates, int state)
{
    const int width = twoStates.width() / 2;
    QPixmap half = twoStates.copy(state == 0 ? 0 : width, 0, width, twoStates.height());
    half.setDevicePixelRatio(twoStates.devicePixelRatio());
    return half;
}
