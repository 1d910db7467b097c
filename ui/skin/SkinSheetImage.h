// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skins/SkinFile.h"

#include <QImage>
#include <QString>

// Conversions between a skin record and Qt: its sheet as an image, its colours, its texts.

// The sheet as a Format_RGB32 image of width x height (a null image for an empty sheet).
QImage sheetImage(const SkinFile& record);
// Stores `sheet` (any format; alpha is dropped) as the record's sheet and size.
void setSheet(SkinFile& record, const QImage& sheet);

// A stored colour 0x00BBGGRR and a Qt colour.
QRgb qtColour(std::uint32_t stored);
std::uint32_t storedColour(QRgb colour);

inline QString skinText(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string skinText(const QString& text)
{
    return text.toStdU16String();
}
