// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinSheetImage.h"

// A stored colour keeps red in its lowest byte, green in the next and blue in the third, and the
// top byte is ignored. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QRgb qtColour(std::uint32_t stored)
{
    return qRgb(static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
                static_cast<int>((stored >> 16) & 0xFF));
}

// This is the inverse of qtColour. Alpha is dropped, so converting an opaque colour there and back
// returns the same value.
std::uint32_t storedColour(QRgb colour)
{
    return static_cast<std::uint32_t>(qRed(colour)) | (static_cast<std::uint32_t>(qGreen(colour)) << 8) |
           (static_cast<std::uint32_t>(qBlue(colour)) << 16);
}

QImage sheetImage(const SkinFile& record)
{
    // A zero or negative size gives a null image before any pixel is read.
    if (record.width <= 0 || record.height <= 0) {
        return {};
    }
    QImage image(record.width, record.height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // Pixels are read in row order, width values per row, so the vector must hold at least width ×
    // height values.
    const std::uint32_t* pixel = record.pixels.data();
    for (int y = 0; y < record.height; ++y) {
        // Format_RGB32 stores each pixel as one 32-bit word, so a scan line can be written as an
        // array of QRgb.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < record.width; ++x) {
            line[x] = qtColour(*pixel++);
        }
    }
    return image;
}

void setSheet(SkinFile& record, const QImage& sheet)
{
    const QImage image = sheet.convertToFormat(QImage::Format_RGB32);
    record.width = image.width();
    record.height = image.height();
    // The old pixels are cleared so nothing of a previous, larger sheet stays behind the new one.
    record.pixels.clear();
    record.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            record.pixels.push_back(storedColour(line[x]));
        }
    }
}
