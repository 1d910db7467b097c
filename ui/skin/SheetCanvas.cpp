// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SheetCanvas.h"

#include "skin/PanelLook.h"

#include <QPainter>

namespace {

// Pixels this faint stay transparent.
constexpr int keepAlpha = 0x60;

} // namespace

// The sheet holds SkinSheet::size times `scale` pixels; at scale 2 that is 616 x 180.
SheetCanvas::SheetCanvas(int scale) : m_scale(scale), m_sheet(SkinSheet::size * scale, QImage::Format_RGB32)
{
    // Starting from the key colour means every spot no piece or background is put on comes out
    // transparent once the sheet is keyed.
    m_sheet.fill(keyColour);
}

void SheetCanvas::put(const QImage& picture, QPoint at, QRgb matte)
{
    const QPoint origin = at * m_scale;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            const int a = qAlpha(c);
            // Below 0x60 (96 of 255) a pixel is skipped and keeps the key colour; every other
            // pixel is blended onto `matte` and made opaque.
            if (a < keepAlpha) {
                continue;
            }
            // Rounded blend of the picture's colour over the matte by alpha, e.g. a = 128, over
            // 255, under 0: (32640 + 127) / 255 gives 128.
            const auto mix = [a](int over, int under) { return (over * a + under * (255 - a) + 127) / 255; };
            m_sheet.setPixel(
                origin + QPoint(x, y),
                qRgb(mix(qRed(c), qRed(matte)), mix(qGreen(c), qGreen(matte)), mix(qBlue(c), qBlue(matte))));
        }
    }
}

void SheetCanvas::paintBackground(const std::function<void(QPainter&)>& paint)
{
    QPainter p(&m_sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling first makes the translation and clip below count in sheet pixels, so `paint` draws
    // the same at every scale.
    p.scale(m_scale, m_scale);
    p.translate(SkinSheet::background.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), SkinSheet::background.size()));
    paint(p);
}

QImage SheetCanvas::sheet() const
{
    // The ratio goes on the returned copy; PanelLook::fromSheet reads it as the sheet's scale.
    QImage sheet = m_sheet;
    sheet.setDevicePixelRatio(m_scale);
    return sheet;
}
