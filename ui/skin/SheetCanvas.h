// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>

class QPainter;

// A skin sheet being drawn: SkinSheet::size at `scale` pixels per sheet pixel, Format_RGB32, the
// sheet's transparent key colour wherever no piece is put. A sheet keeps a key colour but no
// alpha, so each piece's antialiased edges are flattened onto the colour it is mostly seen on.
class SheetCanvas
{
public:
    static constexpr QRgb keyColour = qRgb(255, 0, 255);

    explicit SheetCanvas(int scale = 1);

    // Puts `picture`, drawn at the canvas's scale, with its top left at sheet point `at`, its edges
    // flattened onto `matte`; pixels too faint to keep stay transparent.
    void put(const QImage& picture, QPoint at, QRgb matte);
    // Paints the panel background straight onto the sheet, in sheet pixels from the background's
    // top left, clipped to it.
    void paintBackground(const std::function<void(QPainter&)>& paint);
    // The sheet, with its scale as device pixel ratio.
    QImage sheet() const;

private:
    int m_scale;
    QImage m_sheet;
};
