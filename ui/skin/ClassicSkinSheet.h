#pragma once

#include <QImage>

// The built-in panel skin "Classic Skin" as a skin sheet: 308 x 90 pixels, Format_RGB32, laid out
// as SkinSheet (PanelLook.h) says, with magenta 0xFF00FF wherever the sheet is transparent.
QImage classicSkinSheet();
