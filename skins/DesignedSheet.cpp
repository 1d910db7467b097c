// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignedSheet.h"

#include "skin/PanelLook.h"
#include "skin/SheetCanvas.h"
#include "skin/SheetDrawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

namespace {

// The colours the pieces are mostly seen on; antialiased edges are flattened onto them.
constexpr QRgb menuMatte = qRgb(0xf4, 0xf4, 0xf4);
// Matte of the sticker buttons, which sit on the note's colour.
constexpr QRgb noteMatte = qRgb(0xfa, 0xf6, 0xd0);
// Matte of the tray pictures.
constexpr QRgb trayMatte = qRgb(0x80, 0x80, 0x80);

// One symbol's drawing state: the ink, the design's line ends and corners, and the scale from
// the 16-unit box the symbols are drawn in to the picture's pixels.
struct Style
{
    // The line, accent and fill colours and the line width the symbol is drawn with.
    SkinDesign::Ink ink;
    Qt::PenCapStyle cap;
    // Corner radius of rounded boxes, in the symbols' 16-unit coordinates.
    qreal corner;
    // Pixels per unit; stays 1 until drawn() sets it from the picture size.
    qreal scale = 1.0;

    QPen line(qreal factor = 1.0) const { return pen(ink.line, factor); }
    QPen accentLine(qreal factor = 1.0) const { return pen(ink.accent, factor); }
    // The painter draws at `scale` pixels per unit, so the width is divided by it to keep strokes
    // at ink.width x factor pixels; ink.width 1.2 in a 14-px picture (scale 0.875) gives a pen of
    // about 1.37 units, which is 1.2 px. Round caps go with round joins, and other caps with
    // mitred ones.
    QPen pen(const QColor& colour, qreal factor) const
    {
        return QPen(colour, ink.width * factor / scale, Qt::SolidLine, cap,
                    cap == Qt::RoundCap ? Qt::RoundJoin : Qt::MiterJoin);
    }
    // A fully transparent fill means an outline-only design, so the shapes get no brush at all.
    QBrush fill() const { return ink.fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(ink.fill); }
};

using Symbol = std::function<void(QPainter&, const Style&)>;

// ---- Symbols, drawn in a 16 x 16 box ------------------------------------------------------

void note(QPainter& p, const Style& s)
{
    // A page with its lower right corner cut off at 45 degrees, from (13.5, 10.5) to (9.5, 14.5).
    QPainterPath body;
    body.moveTo(2.5, 1.5);
    body.lineTo(13.5, 1.5);
    body.lineTo(13.5, 10.5);
    body.lineTo(9.5, 14.5);
    body.lineTo(2.5, 14.5);
    body.closeSubpath();
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawPath(body);
    // The turned-up flap over the cut corner.
    p.drawPolyline(QPolygonF() << QPointF(13.5, 10.5) << QPointF(9.5, 10.5) << QPointF(9.5, 14.5));
    p.setPen(s.accentLine());
    // Two text lines, the lower one shorter.
    p.drawLine(QPointF(5, 5.5), QPointF(11, 5.5));
    p.drawLine(QPointF(5, 8.5), QPointF(9.5, 8.5));
}

void bolt(QPainter& p, const Style& s)
{
    QPolygonF shape;
    shape << QPointF(9.5, 1) << QPointF(3.5, 9) << QPointF(7.5, 9) << QPointF(6, 15) << QPointF(12.5, 6.5)
          << QPointF(8.5, 6.5) << QPointF(10.5, 1);
    p.setPen(s.line(0.9));
    // The bolt is always filled with the accent, even in outline-only designs.
    p.setBrush(s.ink.accent);
    p.drawPolygon(shape);
}

void clipboard(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), s.corner, s.corner);
    // The clip at the top takes the accent; the three lines below it keep the line pen.
    p.setBrush(s.ink.accent);
    p.drawRoundedRect(QRectF(5.5, 1, 5, 3), 1, 1);
    p.drawLine(QPointF(5, 7.5), QPointF(11, 7.5));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
    p.drawLine(QPointF(5, 12.5), QPointF(8.5, 12.5));
}

void calendar(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawRoundedRect(QRectF(1.5, 2.5, 12, 11), s.corner, s.corner);
    p.drawLine(QPointF(1.5, 5.5), QPointF(13.5, 5.5));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 3.5));
    p.drawLine(QPointF(10.5, 1), QPointF(10.5, 3.5));
    // A small clock over the lower right corner says "scheduled".
    p.setPen(s.accentLine());
    // The clock gets the same fill as the page so that it covers the calendar's corner it
    // overlaps: the circle of radius 3.6 around (11.5, 11.5) reaches past the box's edge at 13.5.
    p.setBrush(s.ink.fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(s.ink.fill));
    p.drawEllipse(QPointF(11.5, 11.5), 3.6, 3.6);
    // Hands to twelve and toward four o'clock.
    p.drawLine(QPointF(11.5, 11.5), QPointF(11.5, 9.6));
    p.drawLine(QPointF(11.5, 11.5), QPointF(12.9, 12.3));
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink.line);
    // Three day marks drawn as dots in the line colour.
    for (const QPointF& dot : {QPointF(4, 8), QPointF(6.8, 8), QPointF(4, 10.8)}) {
        p.drawEllipse(dot, 0.8, 0.8);
    }
}

void stack(QPainter& p, const Style& s, bool faded)
{
    for (int i = 0; i < 3; ++i) {
        // Three 8.5-unit papers, each 3 units further down and right; i = 2 is the front one, at
        // (7.5, 7.5).
        const QRectF r(1.5 + 3 * i, 1.5 + 3 * i, 8.5, 8.5);
        p.setPen(s.line(faded ? 0.8 : 1.0));
        // Only the front paper of the unfaded stack takes the accent.
        QColor fill = i == 2 && !faded ? s.ink.accent : s.ink.fill;
        p.setBrush(fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(fill));
        // Without a fill, a back paper drawn whole would show through the ones in front. Each
        // paper in front starts 3 units right and down, so only a 3-unit strip along the top and
        // one along the left of each back paper is drawn.
        if (fill.alpha() == 0 && i < 2) {
            // Outline style: only the visible part of the papers behind.
            p.drawPolyline(QPolygonF() << QPointF(r.left(), r.top() + 3 + 0.0) << r.topLeft() << r.topRight()
                                       << QPointF(r.right(), r.top() + 3));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
            p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.left() + 3, r.bottom()));
        } else {
            // The front paper, or papers whose fill covers the ones behind, drawn whole with a
            // smaller corner.
            p.drawRoundedRect(r, s.corner * 0.6, s.corner * 0.6);
        }
    }
}

void showAll(QPainter& p, const Style& s)
{
    stack(p, s, false);
}

void hideAll(QPainter& p, const Style& s)
{
    // The faded stack has thinner lines and no accent paper, with the arrow drawn over it.
    stack(p, s, true);
    // A bar with an arrow down: put away.
    p.setPen(s.accentLine(1.2));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 13.5));
    p.drawPolyline(QPolygonF() << QPointF(8.8, 10.8) << QPointF(11.5, 13.5) << QPointF(14.2, 10.8));
    p.drawLine(QPointF(8, 15.2), QPointF(15, 15.2));
}

void list(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), s.corner, s.corner);
    for (int row = 0; row < 3; ++row) {
        // Rows at y = 5, 8 and 11, each a 2-unit accent bullet and a line; the last line is
        // shorter.
        const qreal y = 5 + 3 * row;
        p.setPen(Qt::NoPen);
        p.setBrush(s.ink.accent);
        p.drawRect(QRectF(3.8, y - 1, 2, 2));
        p.setPen(s.line(0.9));
        p.drawLine(QPointF(7.3, y), QPointF(row == 2 ? 10.5 : 12.2, y));
    }
}

void gear(QPainter& p, const Style& s)
{
    const QPointF c(8, 8);
    p.setPen(s.line(0.9));
    p.setBrush(s.fill());
    p.drawPath(gearOutline(c, 5.0, 7.0));
    p.setPen(s.accentLine());
    // The hub ring is left open so the gear's fill shows through it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 2.2, 2.2);
}

void info(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink.accent);
    // The dot of the "i", then its stem with a thicker accent pen.
    p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    p.setPen(s.accentLine(1.4));
    p.drawLine(QPointF(8, 7.5), QPointF(8, 11.8));
}

void toTray(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    // A window above a bar, with an arrow from it down toward the bar.
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 7), s.corner * 0.6, s.corner * 0.6);
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    p.setPen(s.accentLine(1.2));
    p.drawLine(QPointF(8, 5), QPointF(8, 12));
    p.drawPolyline(QPolygonF() << QPointF(5.3, 9.3) << QPointF(8, 12) << QPointF(10.7, 9.3));
}

void cross(QPainter& p, const Style& s)
{
    p.setPen(s.line(1.3));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void crossInBox(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), s.corner, s.corner);
    p.setPen(s.accentLine(1.3));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void dash(QPainter& p, const Style& s)
{
    p.setPen(s.line(1.3));
    p.drawLine(QPointF(3.5, 11), QPointF(12.5, 11));
}

void pin(QPainter& p, const Style& s, qreal angle)
{
    p.save();
    // Rotates about the centre of the 16-unit box, so every angle keeps the pin in place.
    p.translate(8, 8);
    p.rotate(angle);
    const QPainterPath head = symmetricOutline({{3, -6.5}, {2, -5}, {2, -1.5}, {4.2, 1}});
    p.setPen(s.line(0.9));
    // Upright (angle 0) the head takes the accent; tilted it takes the plain fill, or transparent
    // in outline-only designs.
    p.setBrush(angle == 0 ? s.ink.accent : (s.ink.fill.alpha() == 0 ? QColor(Qt::transparent) : s.ink.fill));
    p.drawPath(head);
    p.drawLine(QPointF(0, 1), QPointF(0, 7));
    p.restore();
}

void palette(QPainter& p, const Style& s)
{
    p.setPen(s.line(0.8));
    // Fixed colours whatever the skin; only the outlines follow the design.
    const std::array<QColor, 3> colours = {QColor(0xe0, 0x4a, 0x3c), QColor(0x3c, 0xa0, 0x4c),
                                           QColor(0x3a, 0x78, 0xd8)};
    const std::array<QPointF, 3> at = {QPointF(5.5, 6), QPointF(10.5, 6), QPointF(8, 10.5)};
    for (std::size_t i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawEllipse(at[i], 3.6, 3.6);
    }
}

void squares(QPainter& p, const Style& s)
{
    p.setPen(s.line(0.8));
    const std::array<QColor, 4> colours = {QColor(250, 250, 200), QColor(230, 230, 230),
                                           QColor(240, 170, 255), QColor(165, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[static_cast<std::size_t>(i)]);
        // A 2 x 2 grid of 5.8-unit squares at a 6.2-unit pitch: i % 2 picks the column and i / 2
        // the row, so i = 3 lands at (8.2, 8.2).
        p.drawRect(QRectF(2 + 6.2 * (i % 2), 2 + 6.2 * (i / 2), 5.8, 5.8));
    }
}

void trash(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    // Lid, handle, then the tapered body with two ribs in the accent.
    p.drawLine(QPointF(2, 4), QPointF(14, 4));
    p.drawLine(QPointF(6, 2), QPointF(10, 2));
    p.drawPolygon(QPolygonF() << QPointF(3.5, 4) << QPointF(12.5, 4) << QPointF(11.5, 14.5)
                              << QPointF(4.5, 14.5));
    p.setPen(s.accentLine(0.9));
    p.drawLine(QPointF(6.5, 6.5), QPointF(6.8, 12));
    p.drawLine(QPointF(9.5, 6.5), QPointF(9.2, 12));
}

void exportPage(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    // A page with its top right corner cut, and an arrow pointing right out of it.
    p.drawPolygon(QPolygonF() << QPointF(1.5, 1.5) << QPointF(8.5, 1.5) << QPointF(11.5, 4.5)
                              << QPointF(11.5, 14.5) << QPointF(1.5, 14.5));
    p.setPen(s.accentLine(1.2));
    p.drawLine(QPointF(6, 9.5), QPointF(14.5, 9.5));
    p.drawPolyline(QPolygonF() << QPointF(12, 7) << QPointF(14.5, 9.5) << QPointF(12, 12));
}

void pencil(QPainter& p, const Style& s)
{
    p.save();
    // The origin goes to the lower left and the axes turn by -45 degrees, so the pencil's length
    // runs up to the right from its tip at (0, 0).
    p.translate(2.5, 13.5);
    p.rotate(-45);
    p.setPen(s.line(0.9));
    p.setBrush(s.ink.accent);
    p.drawPolygon(QPolygonF() << QPointF(0, 0) << QPointF(3.5, -2.2) << QPointF(14, -2.2) << QPointF(14, 2.2)
                              << QPointF(3.5, 2.2));
    // Marks off the sharpened tip from the body.
    p.drawLine(QPointF(3.5, -2.2), QPointF(3.5, 2.2));
    p.restore();
}

void textCursor(QPainter& p, const Style& s)
{
    p.setPen(s.line(0.9));
    // Three text lines with an I-beam cursor to their right.
    p.drawLine(QPointF(1.5, 4.5), QPointF(8, 4.5));
    p.drawLine(QPointF(1.5, 8), QPointF(8, 8));
    p.drawLine(QPointF(1.5, 11.5), QPointF(6, 11.5));
    p.setPen(s.accentLine(1.2));
    p.drawLine(QPointF(11.5, 2.5), QPointF(11.5, 13.5));
    p.drawLine(QPointF(9.5, 2), QPointF(13.5, 2));
    p.drawLine(QPointF(9.5, 14), QPointF(13.5, 14));
}

void printer(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), s.corner * 0.6, s.corner * 0.6);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink.accent);
    // The printer's light, in the accent.
    p.drawEllipse(QPointF(12, 7.8), 0.9, 0.9);
}

void alignment(QPainter& p, const Style& s, int align, bool chosen, const QColor& plate)
{
    // A copy, so turning the lines white for the chosen variant leaves the caller's style as it
    // is.
    Style lines = s;
    if (chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(plate);
        // The chosen variant sits on a plate of the given colour that fills almost the whole box.
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), s.corner, s.corner);
        lines.ink.line = QColor(Qt::white);
    }
    p.setPen(lines.line(0.9));
    // The marks come from drawAlignmentMarks for the given align value.
    drawAlignmentMarks(p, align, {.left = 3, .top = 3, .step = 2.5, .longLine = 10, .shortLine = 6.5});
}

void alarmClock(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawEllipse(QPointF(8, 8.5), 6, 6);
    p.setPen(s.accentLine(1.1));
    // Hands to twelve and toward four o'clock.
    p.drawLine(QPointF(8, 8.5), QPointF(8, 4.8));
    p.drawLine(QPointF(8, 8.5), QPointF(10.8, 10));
}

void tuck(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.drawLine(QPointF(3, 3), QPointF(13, 3));
    p.setPen(s.accentLine(1.2));
    // A bar at the top with a chevron pointing up to it.
    p.drawPolyline(QPolygonF() << QPointF(4, 12) << QPointF(8, 8) << QPointF(12, 12));
}

void bell(QPainter& p, const Style& s)
{
    QPainterPath shape;
    shape.moveTo(2.5, 12.5);
    shape.cubicTo(4, 11, 3.8, 8, 4.2, 6.5);
    shape.cubicTo(4.8, 2.8, 11.2, 2.8, 11.8, 6.5);
    shape.cubicTo(12.2, 8, 12, 11, 13.5, 12.5);
    shape.closeSubpath();
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawPath(shape);
    p.drawLine(QPointF(8, 1.5), QPointF(8, 3));
    p.setPen(s.accentLine());
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. A start at 180
    // degrees with a span of 180 degrees is the lower half of the ellipse, which forms the clapper
    // under the bell.
    p.drawArc(QRectF(6.3, 12, 3.4, 3), 180 * 16, 180 * 16);
}

void disk(QPainter& p, const Style& s)
{
    p.setPen(s.line());
    p.setBrush(s.fill());
    p.drawPolygon(QPolygonF() << QPointF(2, 2) << QPointF(11.5, 2) << QPointF(14, 4.5) << QPointF(14, 14)
                              << QPointF(2, 14));
    // The disk's shutter at the top, then its label in the accent.
    p.drawRect(QRectF(5, 2, 5, 3.5));
    p.setPen(s.accentLine());
    p.drawRect(QRectF(4.5, 8.5, 7, 5.5));
}

void check(QPainter& p, const Style& s)
{
    p.setPen(s.accentLine(1.5));
    p.drawPolyline(QPolygonF() << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4.5));
}

void revert(QPainter& p, const Style& s)
{
    p.setPen(s.line(1.1));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 160 degrees and runs 290 degrees clockwise, leaving a 70-degree gap on the
    // upper left; the arrowhead sits at its start.
    p.drawArc(QRectF(3.5, 3.5, 9.5, 9.5), 160 * 16, -290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(s.ink.accent);
    p.drawPolygon(QPolygonF() << QPointF(1.2, 6) << QPointF(6.2, 4.8) << QPointF(3.2, 10));
}

// ---- Putting pictures on the sheet --------------------------------------------------------

QImage drawn(int size, const Symbol& symbol, const Style& style)
{
    // A copy with the scale for this size: 14 px gives 0.875, 16 px gives 1 and 10 px gives 0.625.
    Style scaled = style;
    scaled.scale = size / 16.0;
    return paintedPicture({size, size}, scaled.scale, [&](QPainter& p) { symbol(p, scaled); });
}

Style styleOf(const SkinDesign& d, const SkinDesign::Ink& ink)
{
    // The scale is left at its default; drawn() sets it.
    return {ink, d.cap, d.corner};
}

// The recessed wells behind the three groups of panel buttons (x of each group's first button).
constexpr std::array<int, 3> buttonGroups = {2, 79, 156};
// x of the two wells in the title strip.
constexpr std::array<int, 2> titleButtons = {194, 210};

void panelBackground(QPainter& p, const SkinDesign& d)
{
    // A panel 228 x 46 px: the title strip fills rows 0 to 19 and the body fills rows 19 to 46,
    // each with its own gradient.
    p.fillRect(QRectF(0, 0, 228, 19), verticalGradient(0, 19, d.titleTop, d.titleBottom));
    p.fillRect(QRectF(0, 19, 228, 27), verticalGradient(19, 46, d.bodyTop, d.bodyBottom));
    if (d.ruling.alpha() != 0) {
        p.setPen(QPen(d.ruling, 1));
        // Ruled lines every 6 px, at y = 6.5, 12.5 ... 42.5; the half-pixel offset centres each
        // 1-px line on a pixel row.
        for (qreal y = 6.5; y < 46; y += 6) {
            p.drawLine(QPointF(0, y), QPointF(228, y));
        }
    }
    p.setPen(QPen(d.frame, 1));
    p.drawLine(QPointF(1, 18.5), QPointF(227, 18.5));

    for (int x : buttonGroups) {
        p.setPen(QPen(d.wellEdge, 1));
        p.setBrush(verticalGradient(19.5, 44.5, d.wellTop, d.wellBottom));
        // Each group's well starts half a pixel left of its first button and is 70 px wide.
        p.drawRoundedRect(QRectF(x - 0.5, 19.5, 70, 25), d.corner + 1, d.corner + 1);
    }
    for (int x : titleButtons) {
        p.setPen(QPen(d.wellEdge, 1));
        p.setBrush(verticalGradient(4.5, 17.5, d.wellTop, d.wellBottom));
        p.drawRoundedRect(QRectF(x + 0.5, 4.5, 13, 13), d.corner + 1, d.corner + 1);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(d.frame, 1));
    p.drawRect(QRectF(0.5, 0.5, 227, 45));
    // A light edge along the top and the left of the title strip, for designs that have one.
    if (d.frameLight.alpha() != 0) {
        p.setPen(QPen(d.frameLight, 1));
        p.drawLine(QPointF(1.5, 1.5), QPointF(226.5, 1.5));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 17.5));
    }

    // The program's note and name in the title strip.
    p.save();
    p.translate(4, 3);
    // The note is drawn at 13 px. The painter is scaled here by hand, and the style's scale is
    // given the same factor so its pen widths stay in pixels.
    p.scale(13 / 16.0, 13 / 16.0);
    Style title = styleOf(d, d.panel);
    title.scale = 13 / 16.0;
    note(p, title);
    p.restore();

    QFont font(d.titleFont);
    font.setPixelSize(d.titlePixels);
    font.setBold(true);
    font.setItalic(d.titleItalic);
    p.setFont(font);
    const QRectF text(21, 2, 168, 15);
    // The shadow sits 1 px down and right and is drawn first, so the text covers it.
    if (d.titleShadow.alpha() != 0) {
        p.setPen(d.titleShadow);
        p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Memvara Lite"));
    }
    p.setPen(d.titleText);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Memvara Lite"));
}

// Two 14-px states side by side: the normal one on transparency, and the pressed one on a plate,
// which is the warning plate when `warn` is set.
QImage stickerButton(const SkinDesign& d, const Symbol& symbol, bool warn)
{
    const QImage normal = drawn(14, symbol, styleOf(d, d.sticker));
    QImage pressed(14, 14, QImage::Format_ARGB32);
    pressed.fill(Qt::transparent);
    QPainter p(&pressed);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(warn ? d.stickerWarnPlate : d.stickerPlate);
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), d.corner + 1, d.corner + 1);
    p.drawImage(0, 0, drawn(14, symbol, styleOf(d, d.stickerPressed)));
    p.end();
    return sideBySide(normal, pressed);
}

} // namespace

QImage designedSheet(const SkinDesign& d)
{
    SheetCanvas canvas;
    // Matte of the glyphs that show inside the recessed wells.
    const QRgb wellMatte = d.wellBottom.rgb();

    const auto pin0 = [](QPainter& p, const Style& s) { pin(p, s, 0); };
    const auto pin55 = [](QPainter& p, const Style& s) { pin(p, s, 55); };
    // Makes an alignment symbol for one align value and chosen state; `d` is captured by reference
    // and is used only while this function runs.
    const auto aligned = [&](int align, bool chosen) {
        return
            [&d, align, chosen](QPainter& p, const Style& s) { alignment(p, s, align, chosen, d.menuPlate); };
    };
    // Each entry's position is the index it is put at through SkinSheet::menuImage.
    const std::array<Symbol, SkinSheet::menuImageCount> menuImages = {
        crossInBox,
        tuck,
        alarmClock,
        pencil,
        pin0,
        palette,
        squares,
        trash,
        exportPage,
        textCursor,
        printer,
        aligned(0, false),
        aligned(1, false),
        aligned(2, false),
        aligned(0, true),
        aligned(1, true),
        aligned(2, true),
    };
    for (int i = 0; i < SkinSheet::menuImageCount; ++i) {
        canvas.put(drawn(14, menuImages[static_cast<std::size_t>(i)], styleOf(d, d.menu)),
                   SkinSheet::menuImage(i).topLeft(), menuMatte);
    }

    // The tray pictures: the program's note on a badge of the skin's colour.
    const auto badgeNote = [&d](bool flat) {
        return [&d, flat](QPainter& p, const Style& s) {
            p.setPen(Qt::NoPen);
            p.setBrush(d.trayBadge);
            p.drawRoundedRect(QRectF(0, 0, 16, 16), flat ? 1 : 3.5, flat ? 1 : 3.5);
            note(p, s);
        };
    };
    canvas.put(drawn(16, badgeNote(false), styleOf(d, d.tray)), SkinSheet::actionImage(0).topLeft(),
               trayMatte);
    canvas.put(drawn(16, badgeNote(true), styleOf(d, d.tray)), SkinSheet::actionImage(1).topLeft(),
               trayMatte);
    canvas.put(drawn(16, toTray, styleOf(d, d.menu)), SkinSheet::actionImage(10).topLeft(), menuMatte);
    canvas.put(drawn(16, crossInBox, styleOf(d, d.menu)), SkinSheet::actionImage(11).topLeft(), menuMatte);

    // These are placed at button glyphs 4 to 8.
    const std::array<Symbol, 5> singles = {bolt, clipboard, calendar, showAll, hideAll};
    for (int i = 0; i < 5; ++i) {
        canvas.put(drawn(16, singles[static_cast<std::size_t>(i)], styleOf(d, d.panel)),
                   SkinSheet::buttonGlyph(4 + i).topLeft(), wellMatte);
    }
    const std::array<Symbol, 3> doubles = {list, gear, info};
    // Each is drawn once with the panel ink and once with the disabled ink, side by side, at
    // button glyphs 9 to 11.
    for (int i = 0; i < 3; ++i) {
        const Symbol& symbol = doubles[static_cast<std::size_t>(i)];
        canvas.put(
            sideBySide(drawn(16, symbol, styleOf(d, d.panel)), drawn(16, symbol, styleOf(d, d.disabled))),
            SkinSheet::buttonGlyph(9 + i).topLeft(), wellMatte);
    }

    const std::array<Symbol, SkinSheet::stickerGlyphCount> stickerSymbols = {
        cross, tuck, alarmClock, pencil, pin0, pin55, bell, trash, disk, check, revert};
    for (int j = 0; j < SkinSheet::stickerGlyphCount; ++j) {
        // Entries 0 (cross) and 7 (trash) get the warning plate when pressed.
        canvas.put(stickerButton(d, stickerSymbols[static_cast<std::size_t>(j)], j == 0 || j == 7),
                   SkinSheet::stickerGlyph(j).topLeft(), noteMatte);
    }

    canvas.paintBackground([&d](QPainter& p) { panelBackground(p, d); });
    // The title-strip glyphs are 10 px, which is 0.625 px per unit.
    canvas.put(drawn(10, dash, styleOf(d, d.panel)), SkinSheet::minimizeGlyph.topLeft(), wellMatte);
    canvas.put(drawn(10, cross, styleOf(d, d.panel)), SkinSheet::closeGlyph.topLeft(), wellMatte);
    return canvas.sheet();
}
