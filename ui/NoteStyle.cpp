#include "NoteStyle.h"

#include <algorithm>

QColor colorOf(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QFont fontOf(const FontDescription& spec)
{
    QFont font(QString::fromStdString(spec.name));
    font.setPointSize(std::clamp(spec.size, 4, 200));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}
