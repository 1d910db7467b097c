// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ExampleNote.h"

#include "NoteStyle.h"
#include "NoteText.h"
#include "model/Note.h"
#include "model/NoteSkin.h"
#include "skin/NotePatterns.h"
#include "skin/PanelLook.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTextLayout>

namespace {

// The sticker buttons as the example shows them: glyph and its distance from the note's right
// edge (negative) or left edge.
struct ButtonSpot
{
    int glyph;
    int x;
    bool fromRight;
};
// Right-side spots are placed at left + width - x and left-side ones at left + x, so on a note 200
// wide at left 10 the spot {0, 22, true} lands at x 188 and {4, 4, false} at x 14; all of them sit
// 4 pixels below the top.
constexpr ButtonSpot buttonSpots[] = {{0, 22, true}, {1, 42, true},  {2, 62, true},
                                      {7, 82, true}, {3, 26, false}, {4, 4, false}};

// The text broken into lines the way a word-wrapping box of this width would.
QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    QTextOption option;
    // Lines break at word boundaries, and inside a word only when it alone is wider than the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each newline starts its own layout, so hard line breaks in the text stay breaks in the list.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Each line is trimmed so the spaces at a break don't shift right or centred
            // alignment.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines.append(QString());
        }
    }
    return lines;
}

} // namespace

void drawExampleNote(QPainter& painter, const Note& note, const QString& header, const QString& text,
                     const ExampleLook& look)
{
    const int left = note.left;
    const int top = note.top;
    const int width = note.width;
    const int height = note.height;
    const QPalette palette = QApplication::palette();

    painter.save();
    painter.setPen(palette.color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen a rect given width w covers w + 1 pixels: for left 10 and width 100
    // this frame runs from x 9 to 110, just around the note, and the body below fills 10 to 109.
    painter.drawRect(left - 1, top - 1, width + 1, height + 1);
    painter.setPen(palette.color(QPalette::Button));
    painter.setBrush(colorOf(note.backColor));
    painter.drawRect(left, top, width - 1, height - 1);

    const Schedule& schedule = note.alarm.schedule;
    // The pattern is drawn only when the schedule asks for a skin and there are skins to choose
    // from; the index goes through usableSkinIndex with the skin count before indexing.
    if (schedule.useSkin() == 1 && !look.skins.empty()) {
        const NoteSkin& skin = look.skins[usableSkinIndex(schedule.skinIndex(), look.skins.size())];
        const QPixmap tile = notePattern(skin.pictureIndex);
        painter.save();
        painter.setClipRect(left + 1, top + 1, width - 2, height - 2);
        // The loops run to <= so a last partial tile covers the rest: a 100-pixel-high note with a
        // 32-pixel pattern gets rows 0 to 3, the fourth cut by the clip.
        for (int r = 0; r <= height / notePatternSize; ++r) {
            for (int c = 0; c <= width / notePatternSize; ++c) {
                painter.drawPixmap(left + 1 + c * notePatternSize, top + 1 + r * notePatternSize, tile);
            }
        }
        painter.restore();
    }

    for (const ButtonSpot& spot : buttonSpots) {
        const auto index = static_cast<std::size_t>(spot.glyph);
        if (index < look.look.stickerGlyphs.size()) {
            const int x = spot.fromRight ? left + width - spot.x : left + spot.x;
            painter.drawPixmap(x, top + 4, stateOf(look.look.stickerGlyphs[index], 0));
        }
    }

    const QFont headerFont = fontOf(note.headerFont);
    const QFontMetrics headerMetrics(headerFont);
    const QRect headerRect(left + 4, top + 26, width - 8, headerMetrics.height());
    const int headerWidth = headerMetrics.horizontalAdvance(header);
    // With a box 192 wide and a header 60 wide, right alignment gives offset 132 and centring 96 -
    // 30 = 66; a header wider than the box gets a negative offset and the clip cuts it.
    const int offset = look.headerAlign == 1   ? 0
                       : look.headerAlign == 3 ? headerRect.width() - headerWidth
                                               : headerRect.width() / 2 - headerWidth / 2;
    painter.setFont(headerFont);
    painter.setPen(colorOf(note.headerColor));
    painter.save();
    painter.setClipRect(headerRect);
    painter.drawText(left + offset + 4, top + 26 + headerMetrics.ascent(), header);
    painter.restore();

    const QFont textFont = fontOf(note.textFont);
    const QFontMetrics textMetrics(textFont);
    const int bodyStart = headerMetrics.height() + 26;
    const int lineHeight = textMetrics.height();
    const QStringList lines = wrappedLines(text, textFont, width - 8);
    painter.setFont(textFont);
    painter.setPen(colorOf(note.textColor));
    for (int j = 0; j < lines.size() && height >= (j + 1) * lineHeight + bodyStart; ++j) {
        const QString& line = lines[j];
        const int lineWidth = textMetrics.horizontalAdvance(line);
        // Centring and right alignment measure against the header box's width, width - 8, plus the
        // 4-pixel margin.
        const int x = look.textAlign == 2   ? left + headerRect.width() / 2 - lineWidth / 2 + 4
                      : look.textAlign == 3 ? left + headerRect.width() - lineWidth + 4
                                            : left + 4;
        painter.drawText(x, top + bodyStart + j * lineHeight + textMetrics.ascent(), line);
    }
    painter.restore();
}

QPixmap defaultNotePreview(QSize size, const Note& note, const QString& emptyHeader, const QString& emptyText,
                           const ExampleLook& look)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), Qt::black);
    painter.setPen(QPen(QColor(0x87, 0xce, 0xeb), 1));
    painter.setBrush(QColor(0x00, 0x00, 0x80));
    painter.drawRect(2, 2, size.width() - 4, size.height() - 4);

    // A copy takes the preview's geometry so the caller's note keeps its own; a 200 by 150 picture
    // shows the note at (10, 10), 180 by 130.
    Note shown = note;
    shown.left = 10;
    shown.top = 10;
    shown.width = size.width() - 20;
    shown.height = size.height() - 20;
    const NoteTexts texts = noteTexts(note);
    const QString header = texts.header.empty() ? emptyHeader : shownText(texts.header);
    const QString text = texts.text.empty()
                             ? QStringList{emptyText, emptyText, emptyText}.join(QLatin1Char(' '))
                             : shownText(texts.text);
    drawExampleNote(painter, shown, header, text, look);
    return picture;
}
