// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinDesign.h"

namespace {

// Defines the four skin designs that ship with the program, each built by its own function, which
// fills a default SkinDesign and returns it by value. Fields a design leaves unset keep the
// struct's defaults, so Graphite, for instance, gets an upright 11-pixel title, round caps and a
// 2.0 corner radius. Colours go through rgb, which takes 0xRRGGBB and yields an opaque colour
// because QColor::fromRgb ignores the alpha byte. Ink values are brace lists in member order:
// line, fill, accent, width. shippedDesigns builds every design afresh on each call.
QColor rgb(unsigned value)
{
    return QColor::fromRgb(value);
}

// Transparent: as an Ink fill it means outline only, and for frameLight, titleShadow and ruling it
// means that part is not drawn.
const QColor none(Qt::transparent);

SkinDesign graphite()
{
    SkinDesign d;
    d.fileName = QStringLiteral("Graphite");
    d.name = QStringLiteral("Graphite");
    d.comment = QStringLiteral("A dark panel with light line glyphs and teal accents, for dark desktops.");
    d.titleTop = rgb(0x3c4048);
    d.titleBottom = rgb(0x2c2f35);
    d.bodyTop = rgb(0x26292e);
    d.bodyBottom = rgb(0x1c1e22);
    d.frame = rgb(0x0e0f11);
    // Translucent white at alpha 40 of 255, so the inner edge only slightly lightens the frame;
    // rgb could not carry this alpha.
    d.frameLight = QColor(255, 255, 255, 40);
    d.wellTop = rgb(0x15171a);
    d.wellBottom = rgb(0x1a1c20);
    d.wellEdge = rgb(0x0b0c0e);
    d.titleText = rgb(0xe8ecf1);
    d.titleShadow = rgb(0x101114);
    d.titleFont = QStringLiteral("DejaVu Sans");
    d.ruling = none;
    // The fill is none, so closed shapes stay hollow and only the teal accent sets the symbol
    // apart.
    d.panel = {rgb(0xe6eaf0), none, rgb(0x5fd6c8), 1.3};
    d.disabled = {rgb(0x60666f), none, rgb(0x60666f), 1.3};
    d.tray = {rgb(0xe6eaf0), none, rgb(0x5fd6c8), 1.3};
    d.trayBadge = rgb(0x2c2f35);
    d.menu = {rgb(0x2b3038), none, rgb(0x0f8a7e), 1.3};
    d.menuPlate = rgb(0x2b3038);
    d.sticker = {rgb(0x2b3038), none, rgb(0x2b3038), 1.3};
    d.stickerPressed = {rgb(0xffffff), none, rgb(0x5fd6c8), 1.3};
    d.stickerPlate = rgb(0x2b3038);
    d.stickerWarnPlate = rgb(0xb8403a);
    return d;
}

SkinDesign paper()
{
    SkinDesign d;
    d.fileName = QStringLiteral("Paper");
    d.name = QStringLiteral("Paper");
    d.comment = QStringLiteral("Light ruled paper with brown ink and terracotta accents.");
    d.titleTop = rgb(0xfbf5e4);
    d.titleBottom = rgb(0xf2e7c9);
    d.bodyTop = rgb(0xf4ead0);
    d.bodyBottom = rgb(0xeadcb6);
    d.frame = rgb(0x9c8458);
    d.frameLight = QColor(255, 255, 255, 160);
    d.wellTop = rgb(0xe6d6ac);
    d.wellBottom = rgb(0xeee2c2);
    d.wellEdge = rgb(0xb8a070);
    d.titleText = rgb(0x4a3826);
    d.titleShadow = none;
    d.titleFont = QStringLiteral("DejaVu Serif");
    // Italic and 12 pixels override the upright 11-pixel defaults.
    d.titleItalic = true;
    d.titlePixels = 12;
    // Alpha 70 keeps the ruled lines faint, so they tint the paper rather than cover it.
    d.ruling = QColor(0x8a, 0xa8, 0xc8, 70);
    d.panel = {rgb(0x4a3826), rgb(0xfffbf0), rgb(0xb4502c), 1.1};
    d.disabled = {rgb(0xb4a27c), rgb(0xf4ead0), rgb(0xc8b894), 1.1};
    d.tray = {rgb(0x4a3826), rgb(0xfffbf0), rgb(0xb4502c), 1.1};
    d.trayBadge = rgb(0xe6d6ac);
    d.menu = {rgb(0x4a3826), rgb(0xfffbf0), rgb(0xb4502c), 1.1};
    d.menuPlate = rgb(0xb4502c);
    d.sticker = {rgb(0x4a3826), none, rgb(0xb4502c), 1.2};
    d.stickerPressed = {rgb(0xfffbf0), none, rgb(0xfffbf0), 1.2};
    d.stickerPlate = rgb(0x6a5238);
    d.stickerWarnPlate = rgb(0xb4502c);
    // Half the 2.0 default corner radius.
    d.corner = 1.0;
    return d;
}

SkinDesign highContrast()
{
    SkinDesign d;
    d.fileName = QStringLiteral("HighContrast");
    d.name = QStringLiteral("High Contrast");
    d.comment = QStringLiteral("Black and white with yellow accents and heavy strokes, for poor eyesight.");
    d.titleTop = rgb(0x000000);
    d.titleBottom = rgb(0x000000);
    d.bodyTop = rgb(0x000000);
    d.bodyBottom = rgb(0x000000);
    d.frame = rgb(0xffffff);
    d.frameLight = none;
    d.wellTop = rgb(0x000000);
    d.wellBottom = rgb(0x000000);
    d.wellEdge = rgb(0xffd800);
    d.titleText = rgb(0xffd800);
    d.titleShadow = none;
    d.titleFont = QStringLiteral("DejaVu Sans");
    d.titlePixels = 12;
    d.ruling = none;
    // Heavier strokes than the other designs: 1.4 to 1.9 here, against 1.1 to 1.3 elsewhere.
    d.panel = {rgb(0xffffff), none, rgb(0xffd800), 1.8};
    d.disabled = {rgb(0x808080), none, rgb(0x808080), 1.4};
    d.tray = {rgb(0xffffff), none, rgb(0xffd800), 1.7};
    d.trayBadge = rgb(0x000000);
    d.menu = {rgb(0x000000), none, rgb(0x0040c0), 1.7};
    d.menuPlate = rgb(0x000000);
    d.sticker = {rgb(0x000000), none, rgb(0x000000), 1.9};
    d.stickerPressed = {rgb(0xffd800), none, rgb(0xffd800), 1.9};
    d.stickerPlate = rgb(0x000000);
    d.stickerWarnPlate = rgb(0x000000);
    // Square caps with a 0.5 corner give almost square line ends and shapes.
    d.cap = Qt::SquareCap;
    d.corner = 0.5;
    return d;
}

SkinDesign harbour()
{
    SkinDesign d;
    d.fileName = QStringLiteral("Harbour");
    d.name = QStringLiteral("Harbour");
    d.comment = QStringLiteral("Deep sea blue with white filled glyphs and warm orange accents.");
    d.titleTop = rgb(0x3a7cc0);
    d.titleBottom = rgb(0x24609e);
    d.bodyTop = rgb(0x1f548c);
    d.bodyBottom = rgb(0x163f6c);
    d.frame = rgb(0x0c2848);
    d.frameLight = QColor(255, 255, 255, 70);
    d.wellTop = rgb(0x0f3158);
    d.wellBottom = rgb(0x143a66);
    d.wellEdge = rgb(0x0a2444);
    d.titleText = rgb(0xffffff);
    d.titleShadow = rgb(0x0c2848);
    d.titleFont = QStringLiteral("DejaVu Sans");
    d.ruling = none;
    d.panel = {rgb(0xffffff), rgb(0x9cc8f0), rgb(0xffa640), 1.1};
    d.disabled = {rgb(0x6a8cb0), rgb(0x2a5282), rgb(0x6a8cb0), 1.1};
    // The tray glyph reverses the panel's colours, a dark line on a white fill, and sits on the
    // trayBadge plate.
    d.tray = {rgb(0x0c2848), rgb(0xffffff), rgb(0xe07a10), 1.1};
    d.trayBadge = rgb(0x3a7cc0);
    d.menu = {rgb(0x143a66), rgb(0xd6e8fa), rgb(0xe07a10), 1.1};
    d.menuPlate = rgb(0x24609e);
    d.sticker = {rgb(0x143a66), none, rgb(0xe07a10), 1.3};
    d.stickerPressed = {rgb(0xffffff), none, rgb(0xffc070), 1.3};
    d.stickerPlate = rgb(0x24609e);
    d.stickerWarnPlate = rgb(0xc8502a);
    // The largest corner radius of the four designs.
    d.corner = 3.0;
    return d;
}

} // namespace

std::vector<SkinDesign> shippedDesigns()
{
    // Graphite comes first; make-skins writes each design in this order, naming the file after its
    // fileName plus ".vds".
    return {graphite(), paper(), highContrast(), harbour()};
}
