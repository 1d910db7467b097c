// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>

#include <array>
#include <vector>

// Where each piece of the panel's look lies in a skin sheet of 308 x 90 pixels. Everything the
// functions below do not name is the sheet's transparent colour.
namespace SkinSheet {
inline constexpr QSize size{308, 90};
inline constexpr int menuImageCount = 17;
inline constexpr int stickerGlyphCount = 11;
inline constexpr int actionImageCount = 12;

// Image i (0..16) of the 14 x 14 menu images.
constexpr QRect menuImage(int i)
{
    return {14 * i, 0, 14, 14};
}
// The 16 x 16 action images the sheet holds itself: 0, 1 (tray icons), 10 and 11. The others are
// the first states of the button glyphs, so this gives an empty rectangle for them.
constexpr QRect actionImage(int i)
{
    if (i == 0 || i == 1) {
        return {16 * i, 14, 16, 16};
    }
    if (i == 10 || i == 11) {
        return {208 + 16 * (i - 10), 14, 16, 16};
    }
    return {};
}
// The glyph of panel button `button` (4..11): 16 x 16 for 4..8; 32 x 16 for 9..11, which hold a
// normal and a disabled state side by side. Button 3 has none of its own (it shows action image 0).
constexpr QRect buttonGlyph(int button)
{
    if (button >= 4 && button <= 8) {
        return {32 + 16 * (button - 4), 14, 16, 16};
    }
    if (button >= 9 && button <= 11) {
        return {112 + 32 * (button - 9), 14, 32, 16};
    }
    return {};
}
// Sticker button glyph j (0..10), 28 x 14: a normal and a pressed state side by side.
constexpr QRect stickerGlyph(int j)
{
    return {28 * j, 30, 28, 14};
}
inline constexpr QRect background{0, 44, 228, 46};
inline constexpr QRect minimizeGlyph{228, 44, 10, 10};
inline constexpr QRect closeGlyph{238, 44, 10, 10};
} // namespace SkinSheet

// The pictures of the panel, its menus and the sticker buttons, cut out of one skin sheet. Every
// piece but the background has the sheet's transparent colour turned into alpha. Sizes below are
// logical pixels; each piece holds devicePixelRatio times as many pixels and says so.
struct PanelLook
{
    QPixmap background;    // 228 x 46, as drawn (no transparency)
    QPixmap minimizeGlyph; // 10 x 10
    QPixmap closeGlyph;    // 10 x 10
    // Panel buttons 3 to 11 in order: 16 x 16, except 9, 10 and 11 (the last three), which are
    // 32 x 16 with a normal and a disabled state (see stateOf).
    std::array<QPixmap, 9> buttonGlyphs;
    // 12 images of 16 x 16: 0 and 1 tray icons, 2..9 the first states of buttons 4..11,
    // 10 minimise to tray, 11 close.
    std::vector<QPixmap> actionImages;
    std::vector<QPixmap> stickerGlyphs; // 11 sticker button glyphs of 28 x 14, two states each
    std::vector<QPixmap> menuImages;    // 17 menu images of 14 x 14
    QIcon trayIcon;                     // action image 0
    qreal devicePixelRatio = 1.0;       // of every piece

    // `sheet` should be SkinSheet::size times its own device pixel ratio; pieces that lie outside
    // a smaller one come out transparent. Pieces are cut at the sheet's ratio and, where
    // `devicePixelRatio` differs, scaled smoothly to it.
    static PanelLook fromSheet(const QImage& sheet, QRgb transparent = qRgb(255, 0, 255),
                               qreal devicePixelRatio = 1.0);
};

// One state of a picture that holds two equal states side by side: 0 the left half, 1 the right;
// at the picture's device pixel ratio.
QPixmap stateOf(const QPixmap& twoStates, int state);
