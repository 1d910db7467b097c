// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ClassicSkinSheet.h"

#include "skin/PanelLook.h"
#include "skin/SheetCanvas.h"
#include "skin/SheetDrawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResource>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// One small palette for every picture.
constexpr QRgb ink = qRgb(0x24, 0x2b, 0x30);
constexpr QRgb white = qRgb(0xff, 0xff, 0xff);
constexpr QRgb paper = qRgb(0xfd, 0xfd, 0xf6);
constexpr QRgb noteLight = qRgb(0xff, 0xf3, 0xa6);
constexpr QRgb noteDeep = qRgb(0xff, 0xd2, 0x48);
constexpr QRgb noteFold = qRgb(0xe6, 0xaa, 0x26);
constexpr QRgb noteEdge = qRgb(0x6b, 0x4c, 0x08);
constexpr QRgb noteLine = qRgb(0xb8, 0x8c, 0x28);
constexpr QRgb red = qRgb(0xe8, 0x50, 0x42);
constexpr QRgb redDeep = qRgb(0xb0, 0x2a, 0x20);
constexpr QRgb blue = qRgb(0x45, 0x8c, 0xe6);
constexpr QRgb blueDeep = qRgb(0x1e, 0x52, 0xa6);
constexpr QRgb green = qRgb(0x4c, 0xb0, 0x42);
constexpr QRgb pink = qRgb(0xf7, 0xa3, 0xcc);
constexpr QRgb mint = qRgb(0xa6, 0xe6, 0x8e);
constexpr QRgb orange = qRgb(0xff, 0xa1, 0x1e);
constexpr QRgb steelLight = qRgb(0xe8, 0xec, 0xf0);
constexpr QRgb steel = qRgb(0x9c, 0xa8, 0xb4);
constexpr QRgb rule = qRgb(0x8c, 0x96, 0xa0);
constexpr QRgb wood = qRgb(0xc0, 0x86, 0x48);

// The panel: its base colour is green 0x66 over a touch of blue.
constexpr QRgb panelTitleTop = qRgb(0x2c, 0x96, 0x42);
constexpr QRgb panelTitleBottom = qRgb(0x08, 0x70, 0x24);
constexpr QRgb panelBase = qRgb(0x00, 0x66, 0x18);
constexpr QRgb panelBottom = qRgb(0x00, 0x4e, 0x12);
constexpr QRgb panelShade = qRgb(0x00, 0x34, 0x0c);
constexpr QRgb panelWell = qRgb(0x00, 0x4a, 0x12);
constexpr QRgb panelLight = qRgb(0xea, 0xf6, 0xe2);

// The colours the pictures are mostly seen on; antialiased edges are flattened onto them.
constexpr QRgb menuMatte = qRgb(0xf0, 0xf0, 0xf0);
constexpr QRgb trayMatte = qRgb(0x80, 0x80, 0x80);
constexpr QRgb noteMatte = qRgb(0xfa, 0xf6, 0xd0);

using Painting = std::function<void(QPainter&)>;
using Symbol = void (*)(QPainter&, QRgb);

// Round caps and joins keep the ends and corners of the short strokes on these small pictures
// rounded.
QPen pen(QRgb colour, qreal width = 1.0)
{
    return QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush brush(QRgb colour)
{
    return QBrush(QColor(colour));
}

// A picture of `size` units painted at `scale` pixels per unit.
QImage drawn(QSize size, int scale, const Painting& paint)
{
    // A 14 x 14 picture at scale 2 is 28 x 28 pixels.
    return paintedPicture(size * scale, scale, paint);
}

// The disabled look of a panel glyph: grey, lighter and flatter, shape unchanged.
QImage greyed(const QImage& picture)
{
    // Works pixel by pixel: a grey level of 0 to 255 becomes 132 to 217 (132 + 255 / 3), and alpha
    // is copied, so only the colour of the glyph changes.
    QImage grey = picture;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            const int level = 132 + qGray(c) / 3;
            grey.setPixel(x, y, qRgba(level, level, level, qAlpha(c)));
        }
    }
    return grey;
}

// ---- Shared shapes -------------------------------------------------------------------------

// A sticky note with its lower right corner folded up; `fold` is the size of the fold.
void stickyNote(QPainter& p, const QRectF& r, QRgb top, QRgb bottom, qreal fold, int lines)
{
    // Five corners: the lower right one is cut off diagonally by `fold` units, where the flap
    // goes.
    QPainterPath body;
    body.moveTo(r.topLeft());
    body.lineTo(r.right(), r.top());
    body.lineTo(r.right(), r.bottom() - fold);
    body.lineTo(r.right() - fold, r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    p.setPen(pen(noteEdge));
    p.setBrush(verticalGradient(r.top(), r.bottom(), top, bottom));
    p.drawPath(body);

    p.setPen(pen(noteLine));
    // Ruled lines lie 2 units apart from 3 below the top; a line whose half-width reaches past
    // where the fold starts stops before it. For trayNote (bottom 14.5, fold 4) the third line at
    // 9.5 reaches 11 > 10.5, so it ends at 14.5 - 4 - 1.5 = 9.
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 3 + 2 * i;
        const qreal end = (y + 1.5 > r.bottom() - fold) ? r.right() - fold - 1.5 : r.right() - 2.5;
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(end, y));
    }

    // Drawn last, so the flap covers the cut corner of the body and the ends of any lines there.
    QPolygonF flap;
    flap << QPointF(r.right(), r.bottom() - fold) << QPointF(r.right() - fold, r.bottom() - fold)
         << QPointF(r.right() - fold, r.bottom());
    p.setPen(pen(noteEdge));
    p.setBrush(brush(noteFold));
    p.drawPolygon(flap);
}

// A pencil lying from lower left (its point) to upper right, `length` long, point at `tip`.
void pencil(QPainter& p, QPointF tip, qreal length, qreal thickness)
{
    // save and restore keep the turn and shift from reaching what the caller draws next; after the
    // -45 degree turn the pencil's +x axis points up and to the right.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    const qreal h = thickness / 2;
    const qreal point = thickness * 1.1;
    p.setPen(pen(ink, 0.9));
    p.setBrush(brush(orange));
    // Body between the point and the eraser; the eraser takes the last 0.8 of a thickness and the
    // wooden cone the first 1.1.
    p.drawRect(QRectF(point, -h, length - point - thickness * 0.8, thickness));
    p.setBrush(brush(pink));
    p.drawRect(QRectF(length - thickness * 0.8, -h, thickness * 0.8, thickness));
    QPolygonF cone;
    cone << QPointF(0, 0) << QPointF(point, -h) << QPointF(point, h);
    p.setBrush(brush(qRgb(0xf0, 0xd8, 0xb0)));
    p.drawPolygon(cone);
    p.setPen(Qt::NoPen);
    p.setBrush(brush(ink));
    // The lead: a small dark triangle over the front 40% of the cone, starting just past the tip.
    p.drawPolygon(QPolygonF() << QPointF(-0.3, 0) << QPointF(point * 0.4, -h * 0.4)
                              << QPointF(point * 0.4, h * 0.4));
    p.restore();
}

// A pushpin in a frame where it stands upright; the caller turns and places it.
void pushpin(QPainter& p, QRgb head, QRgb outline, qreal width)
{
    p.setPen(pen(outline, width));
    // The needle goes first, so the head painted over it hides its upper end.
    p.drawLine(QPointF(0, 1.5), QPointF(0, 6.5));
    p.setBrush(brush(head));
    p.drawPath(symmetricOutline({{2.6, -5.5}, {1.6, -4.2}, {1.6, -1.2}, {3.6, 1.0}}));
}

void alarmClock(QPainter& p, QPointF c, qreal r, QRgb face, QRgb outline, QRgb bells, qreal width)
{
    // The bells are chords of circles 1.3 r wide, set left and right above the face; Qt measures
    // chord angles in sixteenths of a degree, so the left one spans 45 to 225 degrees and the
    // right one -45 to 135.
    p.setPen(pen(outline, width));
    p.setBrush(brush(bells));
    const qreal bell = r * 1.3;
    p.drawChord(QRectF(c.x() - r - 1.2, c.y() - r - 1.6, bell, bell), 45 * 16, 180 * 16);
    p.drawChord(QRectF(c.x() + r + 1.2 - bell, c.y() - r - 1.6, bell, bell), -45 * 16, 180 * 16);
    // The face is painted over the bells; the hands then run from the centre up 0.6 r and down
    // right.
    p.setBrush(brush(face));
    p.drawEllipse(c, r, r);
    p.drawLine(c, c + QPointF(0, -r * 0.6));
    p.drawLine(c, c + QPointF(r * 0.45, r * 0.25));
}

void trashCan(QPainter& p, QRgb outline, QRgb fillTop, QRgb fillBottom, qreal width)
{
    // Handle without a fill, then the lid, then the narrowing body in a gradient, then three ribs
    // on it.
    p.setPen(pen(outline, width));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(5.5, 1.8), QPointF(8.5, 1.8));
    p.setBrush(brush(fillTop));
    p.drawRect(QRectF(2.0, 3.0, 10.0, 1.6));
    QPolygonF can;
    can << QPointF(3.2, 4.6) << QPointF(10.8, 4.6) << QPointF(10.0, 12.8) << QPointF(4.0, 12.8);
    p.setBrush(verticalGradient(4.6, 12.8, fillTop, fillBottom));
    p.drawPolygon(can);
    for (qreal x : {5.6, 7.0, 8.4}) {
        p.drawLine(QPointF(x, 6.5), QPointF(x, 11.0));
    }
}

// Alignment marks: five lines, long and short in turn, pushed to one side or centred.
void alignmentLines(QPainter& p, int align, QRgb colour)
{
    // Flat caps keep every mark exactly as long as drawAlignmentMarks is told, with no round end
    // added.
    p.setPen(QPen(QColor(colour), 1.0, Qt::SolidLine, Qt::FlatCap));
    drawAlignmentMarks(p, align, {.left = 2.5, .top = 2.5, .step = 2, .longLine = 9, .shortLine = 6});
}

// ---- Menu images, 14 x 14 ------------------------------------------------------------------

void redCloseBox(QPainter& p, const QRectF& r)
{
    // The cross stands 30% of the width in from every side: 3.3 units in the 11-unit menu box, 3.9
    // in the 13-unit one of closeProgram.
    p.setPen(pen(redDeep));
    p.setBrush(verticalGradient(r.top(), r.bottom(), qRgb(0xf4, 0x78, 0x66), qRgb(0xcc, 0x34, 0x28)));
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setPen(pen(white, 1.7));
    const qreal m = r.width() * 0.3;
    p.drawLine(r.topLeft() + QPointF(m, m), r.bottomRight() - QPointF(m, m));
    p.drawLine(r.topRight() + QPointF(-m, m), r.bottomLeft() + QPointF(m, -m));
}

void menuClose(QPainter& p)
{
    // Edges on half units put a 1-unit outline across whole pixels at scale 1.
    redCloseBox(p, QRectF(1.5, 1.5, 11, 11));
}

void menuTuck(QPainter& p)
{
    // A strip of note at the top and a blue upward chevron under it.
    p.setPen(pen(noteEdge));
    p.setBrush(verticalGradient(1.5, 4.5, noteLight, noteDeep));
    p.drawRect(QRectF(1.5, 1.5, 11, 3));
    p.setPen(pen(blue, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << QPointF(3.5, 11.0) << QPointF(7.0, 7.5) << QPointF(10.5, 11.0));
}

void menuRemind(QPainter& p)
{
    alarmClock(p, QPointF(7, 8), 4.8, paper, ink, red, 1.0);
}

void menuEdit(QPainter& p)
{
    stickyNote(p, QRectF(0.5, 0.5, 10, 11), noteLight, noteDeep, 3, 2);
    pencil(p, QPointF(5.0, 12.5), 11.0, 3.0);
}

void menuOnTop(QPainter& p)
{
    // The pin is moved to its spot and tilted 30 degrees, since pushpin draws it upright around
    // the origin.
    p.translate(7.5, 6.5);
    p.rotate(30);
    pushpin(p, red, ink, 1.0);
}

void menuColour(QPainter& p)
{
    // Three overlapping discs; each one covers the discs before it, so the red one is on top.
    p.setPen(pen(ink, 0.9));
    p.setBrush(brush(qRgb(0x5a, 0x9a, 0xf0)));
    p.drawEllipse(QPointF(7.0, 9.2), 3.4, 3.4);
    p.setBrush(brush(qRgb(0x6c, 0xd0, 0x5a)));
    p.drawEllipse(QPointF(9.4, 5.0), 3.4, 3.4);
    p.setBrush(brush(red));
    p.drawEllipse(QPointF(4.6, 5.0), 3.4, 3.4);
}

void menuSkin(QPainter& p)
{
    // The four note skins' own colours in one tile.
    const QRectF r(1.5, 1.5, 11, 11);
    p.setPen(Qt::NoPen);
    // Four equal quarters, then a single outline over the whole tile.
    p.fillRect(QRectF(1.5, 1.5, 5.5, 5.5), QColor(250, 250, 200));
    p.fillRect(QRectF(7, 1.5, 5.5, 5.5), QColor(230, 230, 230));
    p.fillRect(QRectF(1.5, 7, 5.5, 5.5), QColor(240, 170, 255));
    p.fillRect(QRectF(7, 7, 5.5, 5.5), QColor(165, 255, 255));
    p.setPen(pen(ink));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void menuDelete(QPainter& p)
{
    trashCan(p, ink, steelLight, steel, 1.0);
}

void menuExport(QPainter& p)
{
    // A page with its upper right corner cut; the polyline after it draws the turned-down corner.
    QPainterPath page;
    page.moveTo(1.5, 0.5);
    page.lineTo(7.5, 0.5);
    page.lineTo(10.5, 3.5);
    page.lineTo(10.5, 13.5);
    page.lineTo(1.5, 13.5);
    page.closeSubpath();
    p.setPen(pen(ink));
    p.setBrush(brush(paper));
    p.drawPath(page);
    p.drawPolyline(QPolygonF() << QPointF(7.5, 0.5) << QPointF(7.5, 3.5) << QPointF(10.5, 3.5));
    p.setPen(pen(rule));
    for (qreal y : {5.5, 7.5, 9.5}) {
        p.drawLine(QPointF(3.5, y), QPointF(6.5, y));
    }
    // An arrow leaving the page: the text goes out to a file.
    QPolygonF arrow;
    // Painted after the rules, the arrow covers the lower right of the page and sticks out past
    // its edge.
    arrow << QPointF(6.5, 9.0) << QPointF(9.5, 9.0) << QPointF(9.5, 6.8) << QPointF(13.5, 10.5)
          << QPointF(9.5, 14.2) << QPointF(9.5, 12.0) << QPointF(6.5, 12.0);
    p.setPen(pen(blueDeep));
    p.setBrush(verticalGradient(6.8, 14.2, qRgb(0x7c, 0xb6, 0xff), blue));
    p.drawPolygon(arrow);
}

void menuQuickEdit(QPainter& p)
{
    p.setPen(QPen(QColor(rule), 1.0));
    // Four rules 3 units apart at 1.5, 4.5, 7.5 and 10.5; the last stops at 4.5, leaving room for
    // the pencil.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 1.5 + 3 * i;
        p.drawLine(QPointF(0.5, y), QPointF(i == 3 ? 4.5 : 12.5, y));
    }
    pencil(p, QPointF(5.0, 13.0), 11.0, 3.0);
}

void menuPrint(QPainter& p)
{
    // Paper going in, the printer body over it, paper coming out over the body, then a green lamp.
    p.setPen(pen(ink));
    p.setBrush(brush(paper));
    p.drawRect(QRectF(3.5, 0.5, 7, 5));
    p.setBrush(verticalGradient(4.5, 10.5, steelLight, steel));
    p.drawRoundedRect(QRectF(0.5, 4.5, 13, 6), 1.5, 1.5);
    p.setBrush(brush(paper));
    p.drawRect(QRectF(3.5, 8.5, 7, 5));
    p.setPen(pen(rule));
    p.drawLine(QPointF(5.0, 10.5), QPointF(9.0, 10.5));
    p.drawLine(QPointF(5.0, 12.0), QPointF(8.0, 12.0));
    p.setPen(Qt::NoPen);
    p.setBrush(brush(green));
    p.drawEllipse(QPointF(11.3, 6.8), 0.9, 0.9);
}

// Selected: white marks on a blue rounded plate; otherwise grey marks on nothing.
void menuAlign(QPainter& p, int align, bool selected)
{
    if (selected) {
        p.setPen(pen(blueDeep));
        p.setBrush(verticalGradient(0.5, 13.5, qRgb(0x6a, 0xa8, 0xf4), qRgb(0x2e, 0x6c, 0xcc)));
        p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2.5, 2.5);
        alignmentLines(p, align, white);
    } else {
        alignmentLines(p, align, qRgb(0x5e, 0x68, 0x74));
    }
}

// Entry i goes to SkinSheet::menuImage(i) in drawClassicSkinSheet, so the order here is the order
// of the sheet; the last six are alignments 0, 1, 2 unselected, then the same three selected.
const std::array<Painting, SkinSheet::menuImageCount> menuImages = {
    menuClose,
    menuTuck,
    menuRemind,
    menuEdit,
    menuOnTop,
    menuColour,
    menuSkin,
    menuDelete,
    menuExport,
    menuQuickEdit,
    menuPrint,
    [](QPainter& p) { menuAlign(p, 0, false); },
    [](QPainter& p) { menuAlign(p, 1, false); },
    [](QPainter& p) { menuAlign(p, 2, false); },
    [](QPainter& p) { menuAlign(p, 0, true); },
    [](QPainter& p) { menuAlign(p, 1, true); },
    [](QPainter& p) { menuAlign(p, 2, true); },
};

// ---- Action images and panel button glyphs, 16 x 16 ----------------------------------------

void trayNote(QPainter& p)
{
    // The note with a red pin head and a white highlight on it.
    stickyNote(p, QRectF(1.5, 2.5, 13, 12), noteLight, noteDeep, 4, 3);
    p.setPen(pen(redDeep, 0.9));
    p.setBrush(verticalGradient(1.0, 5.0, qRgb(0xff, 0x8a, 0x78), red));
    p.drawEllipse(QPointF(8.0, 3.0), 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(brush(white));
    p.drawEllipse(QPointF(7.3, 2.3), 0.6, 0.6);
}

void trayNoteFlat(QPainter& p)
{
    // Equal top and bottom colours make the gradient one flat colour.
    stickyNote(p, QRectF(1.5, 1.5, 13, 13), noteDeep, noteDeep, 4, 4);
}

void quickNote(QPainter& p)
{
    // No ruled lines, since the bolt covers most of the note.
    stickyNote(p, QRectF(0.5, 3.5, 11, 11), noteLight, noteDeep, 3, 0);
    QPolygonF bolt;
    bolt << QPointF(10.0, 0.5) << QPointF(5.0, 8.5) << QPointF(8.5, 8.5) << QPointF(6.5, 15.5)
         << QPointF(14.0, 6.0) << QPointF(10.5, 6.0) << QPointF(13.0, 0.5);
    p.setPen(pen(ink));
    p.setBrush(verticalGradient(0.5, 15.5, qRgb(0xff, 0xe6, 0x50), orange));
    p.drawPolygon(bolt);
}

// A board, its paper, three rules with the last shorter (its y of 11.5 is past 11, so it ends at
// 8), then the clip over the top edge.
void clipboardNote(QPainter& p)
{
    p.setPen(pen(ink));
    p.setBrush(verticalGradient(2.5, 15.5, qRgb(0xd8, 0xa0, 0x60), wood));
    p.drawRoundedRect(QRectF(1.5, 2.5, 12, 13), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(brush(paper));
    p.drawRect(QRectF(3.5, 4.5, 8, 9));
    p.setPen(pen(rule));
    for (qreal y : {7.5, 9.5, 11.5}) {
        p.drawLine(QPointF(5.0, y), QPointF(y > 11 ? 8.0 : 10.0, y));
    }
    p.setPen(pen(ink));
    p.setBrush(verticalGradient(0.5, 4.5, steelLight, steel));
    p.drawRoundedRect(QRectF(4.5, 0.5, 6, 4), 1.2, 1.2);
}

// A calendar sheet with a red header and two rings.
void scheduled(QPainter& p)
{
    p.setPen(pen(ink));
    p.setBrush(brush(paper));
    p.drawRect(QRectF(0.5, 2.5, 13, 12));
    p.setBrush(verticalGradient(2.5, 5.5, qRgb(0xf4, 0x70, 0x60), redDeep));
    p.drawRect(QRectF(0.5, 2.5, 13, 3));
    p.drawLine(QPointF(3.5, 0.5), QPointF(3.5, 3.5));
    p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(brush(rule));
    // Day squares: row 0 takes all four columns, rows 1 and 2 only the first two, so 8 squares and
    // the lower right is left to the clock face.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (row < 1 || col < 2) {
                p.drawRect(QRectF(2 + 2.6 * col, 7 + 2.5 * row, 1.5, 1.5));
            }
        }
    }
    p.setPen(pen(blueDeep, 1.1));
    p.setBrush(brush(white));
    p.drawEllipse(QPointF(11.5, 11.5), 4.0, 4.0);
    p.setPen(pen(ink, 1.1));
    p.drawLine(QPointF(11.5, 11.5), QPointF(11.5, 9.0));
    p.drawLine(QPointF(11.5, 11.5), QPointF(13.5, 12.5));
}

// Three 9-unit squares, each 3 units lower and further right than the one before and painted over
// it, so the last colour is in front; the third spans 6.5 to 15.5.
void cascade(QPainter& p, const std::array<QRgb, 3>& colours)
{
    for (int i = 0; i < 3; ++i) {
        const QRectF r(0.5 + 3 * i, 0.5 + 3 * i, 9, 9);
        p.setPen(pen(ink));
        p.setBrush(brush(colours[static_cast<std::size_t>(i)]));
        p.drawRect(r);
    }
}

// Two lines of text on the front square.
void showAll(QPainter& p)
{
    cascade(p, {pink, mint, noteDeep});
    p.setPen(pen(noteLine));
    p.drawLine(QPointF(8.5, 10.5), QPointF(13.5, 10.5));
    p.drawLine(QPointF(8.5, 12.5), QPointF(12.5, 12.5));
}

void hideAll(QPainter& p)
{
    // The same cascade in greys, with a red downward arrow over it.
    cascade(p, {qRgb(0xd8, 0xdc, 0xe0), qRgb(0xe8, 0xea, 0xec), qRgb(0xf6, 0xf6, 0xf6)});
    QPolygonF arrow;
    arrow << QPointF(9.5, 5.5) << QPointF(12.5, 5.5) << QPointF(12.5, 9.5) << QPointF(15.0, 9.5)
          << QPointF(11.0, 14.5) << QPointF(7.0, 9.5) << QPointF(9.5, 9.5);
    p.setPen(pen(ink));
    p.setBrush(verticalGradient(5.5, 14.5, qRgb(0xff, 0x96, 0x86), redDeep));
    p.drawPolygon(arrow);
}

// A window with a blue title bar and three rows, each a coloured bullet and a grey bar; the last
// bar is shorter.
void notesList(QPainter& p)
{
    p.setPen(pen(ink));
    p.setBrush(brush(paper));
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setBrush(verticalGradient(1.5, 4.5, qRgb(0x7c, 0xb6, 0xff), blue));
    p.drawRect(QRectF(0.5, 1.5, 15, 3));
    const std::array<QRgb, 3> bullets = {noteDeep, mint, pink};
    for (int row = 0; row < 3; ++row) {
        const qreal top = 6 + 3 * row;
        p.setPen(pen(ink, 0.8));
        p.setBrush(brush(bullets[static_cast<std::size_t>(row)]));
        p.drawRect(QRectF(2.5, top + 0.5, 2, 2));
        p.setPen(Qt::NoPen);
        p.setBrush(brush(rule));
        p.drawRect(QRectF(6, top + 1, row == 2 ? 5 : 8, 1));
    }
}

// Odd-even filling turns the inner circle into a hole through the gear.
void gear(QPainter& p)
{
    const QPointF c(8, 8);
    QPainterPath path = gearOutline(c, 5.2, 7.3);
    path.addEllipse(c, 2.2, 2.2);
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(pen(ink));
    p.setBrush(verticalGradient(1, 15, steelLight, steel));
    p.drawPath(path);
}

void about(QPainter& p)
{
    // A blue disc with a white dot and bar on it.
    p.setPen(pen(blueDeep));
    p.setBrush(verticalGradient(1, 15, qRgb(0x86, 0xc0, 0xff), qRgb(0x2a, 0x6a, 0xd0)));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(brush(white));
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6.2), 0.6, 0.6);
}

// A small window above a dark strip that holds a note, and a green arrow pointing down from the
// window to the strip.
void minimiseToTray(QPainter& p)
{
    p.setPen(pen(ink));
    p.setBrush(brush(paper));
    p.drawRect(QRectF(2.5, 0.5, 11, 8));
    p.setBrush(verticalGradient(0.5, 3.0, qRgb(0x7c, 0xb6, 0xff), blue));
    p.drawRect(QRectF(2.5, 0.5, 11, 2.5));
    p.setBrush(verticalGradient(12.5, 15.5, qRgb(0x6a, 0x74, 0x80), qRgb(0x3a, 0x42, 0x4a)));
    p.drawRect(QRectF(0.5, 12.5, 15, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(brush(noteDeep));
    p.drawRect(QRectF(10.5, 13.5, 3, 1.5));
    p.setPen(pen(green, 1.8));
    p.drawLine(QPointF(8, 4.5), QPointF(8, 10));
    p.drawPolyline(QPolygonF() << QPointF(5.5, 7.8) << QPointF(8, 10.3) << QPointF(10.5, 7.8));
}

void closeProgram(QPainter& p)
{
    // The same box as the menu's Close at 13 units, for the 16-unit picture.
    redCloseBox(p, QRectF(1.5, 1.5, 13, 13));
}

// ---- Sticker button symbols, 14 x 14, stroked in one colour ---------------------------------

void stickClose(QPainter& p, QRgb c)
{
    // Every sticker symbol takes its stroke colour from the caller: ink for the normal state,
    // white on the plate for the pressed one.
    p.setPen(pen(c, 1.8));
    p.drawLine(QPointF(4, 4), QPointF(10, 10));
    p.drawLine(QPointF(10, 4), QPointF(4, 10));
}

void stickTuck(QPainter& p, QRgb c)
{
    // A line at the top, then a chevron pointing up.
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 3.5), QPointF(11, 3.5));
    p.setPen(pen(c, 1.8));
    p.drawPolyline(QPolygonF() << QPointF(3.8, 10.2) << QPointF(7, 7) << QPointF(10.2, 10.2));
}

void stickRemind(QPainter& p, QRgb c)
{
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7, 7), 4.6, 4.6);
    p.drawLine(QPointF(7, 7), QPointF(7, 4.2));
    p.drawLine(QPointF(7, 7), QPointF(9.2, 8.2));
}

// An outlined pencil turned -45 degrees about its point; save and restore keep the turn to this
// symbol.
void stickEdit(QPainter& p, QRgb c)
{
    p.save();
    p.translate(3.2, 10.8);
    p.rotate(-45);
    p.setPen(pen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF() << QPointF(0, 0) << QPointF(3, -1.7) << QPointF(10.5, -1.7)
                              << QPointF(10.5, 1.7) << QPointF(3, 1.7));
    p.drawLine(QPointF(3, -1.7), QPointF(3, 1.7));
    p.restore();
}

void stickPinned(QPainter& p, QRgb c)
{
    // The pinned state stands upright with a red head; stickUnpinned tilts it 55 degrees with a
    // pale grey head.
    p.translate(7, 6.5);
    pushpin(p, red, c, 1.1);
}

void stickUnpinned(QPainter& p, QRgb c)
{
    p.translate(7.5, 7);
    p.rotate(55);
    pushpin(p, qRgb(0xd8, 0xdc, 0xe0), c, 1.1);
}

void stickBell(QPainter& p, QRgb c)
{
    QPainterPath bell;
    bell.moveTo(2.5, 10.5);
    bell.cubicTo(4.0, 9.0, 3.5, 7.0, 4.0, 5.5);
    bell.cubicTo(4.5, 3.0, 9.5, 3.0, 10.0, 5.5);
    bell.cubicTo(10.5, 7.0, 10.0, 9.0, 11.5, 10.5);
    bell.closeSubpath();
    p.setPen(pen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bell);
    p.drawLine(QPointF(7, 2.0), QPointF(7, 3.2));
    // The clapper: the lower half of a small ellipse, 180 degrees from 180, in sixteenths of a
    // degree.
    p.drawArc(QRectF(5.5, 10.0, 3, 2.5), 180 * 16, 180 * 16);
}

void stickDelete(QPainter& p, QRgb c)
{
    // The lid line and its handle, then the can, then two ribs.
    p.setPen(pen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2.5, 3.5), QPointF(11.5, 3.5));
    p.drawLine(QPointF(5.5, 1.8), QPointF(8.5, 1.8));
    p.drawPolygon(QPolygonF() << QPointF(3.6, 5.2) << QPointF(10.4, 5.2) << QPointF(9.7, 12.3)
                              << QPointF(4.3, 12.3));
    p.drawLine(QPointF(5.9, 7), QPointF(6.1, 10.5));
    p.drawLine(QPointF(8.1, 7), QPointF(7.9, 10.5));
}

void stickSave(QPainter& p, QRgb c)
{
    // The outline with its upper right corner cut, the shutter and the label.
    p.setPen(pen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF() << QPointF(2.5, 2.5) << QPointF(10, 2.5) << QPointF(11.5, 4)
                              << QPointF(11.5, 11.5) << QPointF(2.5, 11.5));
    p.drawRect(QRectF(4.6, 2.5, 4.4, 3));
    p.drawRect(QRectF(4.2, 7.6, 5.6, 3.9));
}

void stickOk(QPainter& p, QRgb c)
{
    p.setPen(pen(c, 1.9));
    p.drawPolyline(QPolygonF() << QPointF(3, 7.5) << QPointF(6, 10.5) << QPointF(11, 4));
}

void stickRevert(QPainter& p, QRgb c)
{
    p.setPen(pen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    // The negative span runs the arc 270 degrees clockwise from 150 degrees; the filled triangle
    // is its arrowhead.
    p.drawArc(QRectF(3.5, 3.8, 7.5, 7.5), 150 * 16, -270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(brush(c));
    p.drawPolygon(QPolygonF() << QPointF(1.6, 5.4) << QPointF(5.6, 4.0) << QPointF(3.3, 8.4));
}

struct StickerGlyph
{
    // Paints the symbol in the colour given, at 14 x 14 units.
    Symbol symbol;
    QRgb plate; // of the pressed state
};

constexpr QRgb slate = qRgb(0x3a, 0x46, 0x52);

// Entry j goes to SkinSheet::stickerGlyph(j); Close and Delete get a red plate, OK a green one,
// the rest slate.
const std::array<StickerGlyph, SkinSheet::stickerGlyphCount> stickerGlyphs = {{
    {stickClose, qRgb(0xd4, 0x40, 0x34)},
    {stickTuck, slate},
    {stickRemind, slate},
    {stickEdit, slate},
    {stickPinned, slate},
    {stickUnpinned, slate},
    {stickBell, slate},
    {stickDelete, qRgb(0xd4, 0x40, 0x34)},
    {stickSave, slate},
    {stickOk, qRgb(0x36, 0x94, 0x3a)},
    {stickRevert, slate},
}};

// Two 14-unit pictures joined by sideBySide, the normal one first: the symbol in ink on nothing,
// then the plate with the symbol in white on it.
QImage stickerButton(const StickerGlyph& glyph, int scale)
{
    const QImage normal = drawn({14, 14}, scale, [&](QPainter& p) { glyph.symbol(p, ink); });
    const QImage pressed = drawn({14, 14}, scale, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush(glyph.plate));
        p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
        glyph.symbol(p, white);
    });
    return sideBySide(normal, pressed);
}

// ---- The panel -----------------------------------------------------------------------------

// The recessed wells behind the three groups of panel buttons (x of the group's first button).
constexpr std::array<int, 3> buttonGroups = {2, 79, 156};

void panelBackground(QPainter& p)
{
    // 228 x 46 units: the title strip over rows 0 to 19, the button row over 19 to 46.
    const QRectF all(0, 0, 228, 46);
    p.fillRect(QRectF(0, 0, 228, 19), verticalGradient(0, 19, panelTitleTop, panelTitleBottom));
    p.fillRect(QRectF(0, 19, 228, 27), verticalGradient(19, 46, panelBase, panelBottom));
    // Gloss on the upper half of the title strip.
    p.fillRect(QRectF(0, 0, 228, 9), QColor(255, 255, 255, 26));

    // The seam between title strip and button row.
    p.setPen(QPen(QColor(panelShade), 1));
    // The seam is a dark line at 18.5 with a faint light one just under it.
    p.drawLine(QPointF(1, 18.5), QPointF(227, 18.5));
    p.setPen(QPen(QColor(0x4c, 0xb0, 0x5c, 110), 1));
    p.drawLine(QPointF(1, 19.5), QPointF(227, 19.5));

    for (int x : buttonGroups) {
        // Each well starts half a unit left of its group's first button and is 70 x 25 units: the
        // group at 79 spans 78.5 to 148.5; a faint light line along its lower edge runs from x + 2
        // to x + 67.
        const QRectF well(x - 0.5, 19.5, 70, 25);
        p.setPen(QPen(QColor(panelShade), 1));
        p.setBrush(verticalGradient(19.5, 44.5, qRgb(0x00, 0x3e, 0x0e), qRgb(0x00, 0x54, 0x15)));
        p.drawRoundedRect(well, 3, 3);
        p.setPen(QPen(QColor(0x5c, 0xc0, 0x6a, 90), 1));
        p.drawLine(QPointF(x + 2, 44.5), QPointF(x + 67, 44.5));
    }
    // Two 13-unit plates in the title strip, at 194 and 210.
    for (int x : {194, 210}) {
        const QRectF plate(x + 0.5, 4.5, 13, 13);
        p.setPen(QPen(QColor(panelShade), 1));
        p.setBrush(verticalGradient(4.5, 17.5, qRgb(0x04, 0x5a, 0x1a), panelWell));
        p.drawRoundedRect(plate, 3, 3);
    }

    // Frame: dark outline, light inner edge at the top and on the left.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x00, 0x2a, 0x08), 1));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(0x8c, 0xd8, 0x96, 120), 1));
    p.drawLine(QPointF(1.5, 1.5), QPointF(226.5, 1.5));
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 17.5));

    // A small note and the program's name in the title strip.
    p.save();
    // Scaled to 75%, the 13-unit note is about 9.75 units high and fits the 19-unit strip with 4
    // units above.
    p.translate(4, 4);
    p.scale(0.75, 0.75);
    stickyNote(p, QRectF(0.5, 0.5, 13, 13), noteLight, noteDeep, 4, 2);
    p.restore();

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const QRectF title(20, 2, 170, 15);
    // The name is written twice, first one unit down and right in a dark colour as a shadow, then
    // in the light colour over it.
    p.setPen(QColor(0x00, 0x30, 0x0a));
    p.drawText(title.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Memvara Lite"));
    p.setPen(QColor(panelLight));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Memvara Lite"));
}

void minimisePanel(QPainter& p)
{
    // Flat caps keep the bar exactly from 2 to 8.
    p.setPen(QPen(QColor(panelLight), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(2, 7.5), QPointF(8, 7.5));
}

void closePanel(QPainter& p)
{
    // A cross inside the 10-unit plate picture.
    p.setPen(pen(panelLight, 1.6));
    p.drawLine(QPointF(2.5, 2.5), QPointF(7.5, 7.5));
    p.drawLine(QPointF(7.5, 2.5), QPointF(2.5, 7.5));
}

} // namespace

QImage drawClassicSkinSheet(int scale)
{
    // Order of work: the menu images, four action images, the panel button glyphs, the sticker
    // buttons, then the panel background and last its two title strip glyphs; each piece is placed
    // with the matte of the surface it is mostly seen on.
    SheetCanvas canvas(scale);
    const auto draw = [scale](QSize size, const Painting& paint) { return drawn(size, scale, paint); };
    const auto put = [&canvas](const QImage& picture, QPoint at, QRgb matte) {
        canvas.put(picture, at, matte);
    };

    for (int i = 0; i < SkinSheet::menuImageCount; ++i) {
        put(draw({14, 14}, menuImages[static_cast<std::size_t>(i)]), SkinSheet::menuImage(i).topLeft(),
            menuMatte);
    }

    // Only action images 0, 1, 10 and 11 are drawn here.
    put(draw({16, 16}, trayNote), SkinSheet::actionImage(0).topLeft(), trayMatte);
    put(draw({16, 16}, trayNoteFlat), SkinSheet::actionImage(1).topLeft(), trayMatte);
    put(draw({16, 16}, minimiseToTray), SkinSheet::actionImage(10).topLeft(), trayMatte);
    put(draw({16, 16}, closeProgram), SkinSheet::actionImage(11).topLeft(), trayMatte);

    const std::array<Painting, 5> singleGlyphs = {quickNote, clipboardNote, scheduled, showAll, hideAll};
    // Button glyphs 4 to 8 have one state.
    for (int i = 0; i < 5; ++i) {
        put(draw({16, 16}, singleGlyphs[static_cast<std::size_t>(i)]),
            SkinSheet::buttonGlyph(4 + i).topLeft(), panelWell);
    }
    const std::array<Painting, 3> doubleGlyphs = {notesList, gear, about};
    for (int i = 0; i < 3; ++i) {
        // Button glyphs 9 to 11 are followed by a greyed copy for their disabled state.
        const QImage normal = draw({16, 16}, doubleGlyphs[static_cast<std::size_t>(i)]);
        put(sideBySide(normal, greyed(normal)), SkinSheet::buttonGlyph(9 + i).topLeft(), panelWell);
    }

    for (int j = 0; j < SkinSheet::stickerGlyphCount; ++j) {
        put(stickerButton(stickerGlyphs[static_cast<std::size_t>(j)], scale),
            SkinSheet::stickerGlyph(j).topLeft(), noteMatte);
    }

    canvas.paintBackground(panelBackground);
    put(draw({10, 10}, minimisePanel), SkinSheet::minimizeGlyph.topLeft(), panelWell);
    put(draw({10, 10}, closePanel), SkinSheet::closeGlyph.topLeft(), panelWell);
    return canvas.sheet();
}

QImage classicSkinSheet(int scale)
{
    // Drawing the sheet opens the fonts for its title, and decoding a compressed picture costs
    // almost as much: the pixels are carried as they are, read in place.
    const QResource pixels(QStringLiteral(":/classic-sheet/%1.rgb32").arg(scale));
    const QSize size = SkinSheet::size * scale;
    // Four bytes per RGB32 pixel, counted in 64 bits so that a large sheet cannot overflow int.
    const qint64 bytes = qint64{size.width()} * size.height() * 4;
    // A QImage over outside memory needs its rows 32-bit aligned.
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != bytes || reinterpret_cast<quintptr>(pixels.data()) % 4 != 0) {
        // A missing, compressed, wrongly sized or misaligned resource falls back to drawing the
        // sheet, at the cost the comment above speaks of.
        return drawClassicSkinSheet(scale);
    }
    QImage sheet(pixels.data(), size.width(), size.height(), QImage::Format_RGB32);
    // With the ratio set to the scale, the sheet's logical size is SkinSheet::size whatever the
    // scale.
    sheet.setDevicePixelRatio(scale);
    return sheet;
}

int classicSheetScale(qreal devicePixelRatio)
{
    // The next whole scale, so that every piece starts on a pixel; PanelLook brings a fractional
    // ratio down from there.
    return std::max(1, static_cast<int>(std::ceil(devicePixelRatio - 0.01)));
}

PanelLook classicLookFrom(const QImage& sheet, qreal devicePixelRatio)
{
    // The sheet is cut into pieces by PanelLook::fromSheet, which also gets SheetCanvas::keyColour
    // and the real ratio.
    return PanelLook::fromSheet(sheet, SheetCanvas::keyColour, devicePixelRatio);
}

PanelLook classicLook(qreal devicePixelRatio)
{
    // The sheet is made at the whole scale; the look receives the real ratio, fractional or not.
    return classicLookFrom(classicSkinSheet(classicSheetScale(devicePixelRatio)), devicePixelRatio);
}
