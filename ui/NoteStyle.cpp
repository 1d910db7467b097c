// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteStyle.h"

#include "model/FontFallback.h"

#include <algorithm>

QColor colorOf(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QFont fontOf(const FontDescription& spec)
{
    // The stored face comes first, so an installed one is used as it is; the look-alikes of its
    // kind stand in for a missing one.
    QStringList families{QString::fromStdString(spec.name)};
    for (const std::string_view fallback : fallbackFamilies(fontKindOf(spec.name))) {
        families << QString::fromUtf8(fallback.data(), static_cast<qsizetype>(fallback.size()));
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSize(std::clamp(spec.size, 4, 200));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}
