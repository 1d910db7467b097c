// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>

#include <functional>
#include <initializer_list>

class QPainter;

// Drawing shared by the built-in skin sheet and the shipped skins' sheets.

// A transparent picture of `size` pixels (Format_ARGB32), painted antialiased with the painter
// scaled by `scale`.
QImage paintedPicture(QSize size, qreal scale, const std::function<void(QPainter&)>& paint);
// Two pictures of one height side by side, as the sheet holds a glyph's two states.
QImage sideBySide(const QImage& left, const QImage& right);
// A gradient from `from` at `top` to `to` at `bottom`.
QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor& from, const QColor& to);

// The outline of a gear wheel of eight teeth around `centre`, between radii `inner` and `outer`.
QPainterPath gearOutline(QPointF centre, qreal inner, qreal outer);

// A closed outline symmetric about x = 0, from the points of its right half, top to bottom.
QPainterPath symmetricOutline(std::initializer_list<QPointF> rightHalf);

// Where alignment marks go: five lines `step` apart from `top`, long and short in turn, within a
// column as wide as the long line from `left`.
struct AlignmentMarks
{
    qreal left;
    qreal top;
    qreal step;
    qreal longLine;
    qreal shortLine;
};
// Draws the marks with the painter's pen, set left (align 0), centred (1) or right (2).
void drawAlignmentMarks(QPainter& p, int align, const AlignmentMarks& marks);
