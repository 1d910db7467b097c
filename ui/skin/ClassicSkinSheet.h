// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

struct PanelLook;

// The built-in panel skin "Classic Skin" as a skin sheet, laid out as SkinSheet (PanelLook.h) says,
// with magenta 0xFF00FF wherever the sheet is transparent: Format_RGB32, drawn at `scale` pixels
// per sheet pixel (308 x 90 at 1, the form skin files store) with that device pixel ratio.
QImage drawClassicSkinSheet(int scale = 1);

// The classic sheet at `scale` as the build drew it into the program's resources (scales 1 to 3,
// ":/classic-sheet/SCALE.rgb32", the Format_RGB32 pixels row by row), or drawn now where the
// program holds no such picture.
QImage classicSkinSheet(int scale = 1);

// The built-in look drawn for a screen of `devicePixelRatio`: every piece as sharp as the screen
// shows it, not a 1x picture scaled up.
PanelLook classicLook(qreal devicePixelRatio);

// The scale classicLook draws the sheet at for a screen of `devicePixelRatio`.
int classicSheetScale(qreal devicePixelRatio);
// classicLook cut from a sheet already drawn at classicSheetScale(devicePixelRatio), so that the
// start draws the sheet once for the panel and the built-in skin.
PanelLook classicLookFrom(const QImage& sheet, qreal devicePixelRatio);
