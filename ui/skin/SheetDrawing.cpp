// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SheetDrawing.h"

#include <QPainter>

#include <cmath>
#include <iterator>
#include <numbers>

QImage paintedPicture(QSize size, qreal scale, const std::function<void(QPainter&)>& paint)
{
    // Painted premultiplied, then handed back as straight ARGB32.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // `size` counts real pixels while `paint` draws in units that `scale` enlarges, e.g. size 32 x
    // 32 at scale 2 for a 16 x 16 drawing.
    p.scale(scale, scale);
    paint(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage sideBySide(const QImage& left, const QImage& right)
{
    // The height comes from `left` alone, so a taller `right` is cut off at the bottom.
    QImage both(left.width() + right.width(), left.height(), QImage::Format_ARGB32);
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, left);
    p.drawImage(left.width(), 0, right);
    return both;
}

QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor& from, const QColor& to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

QPainterPath gearOutline(QPointF centre, qreal inner, qreal outer)
{
    constexpr int teeth = 8;
    QPainterPath path;
    for (int k = 0; k < teeth; ++k) {
        // Teeth are 2π/8 ≈ 0.785 rad apart; each spans ±0.36 rad at the inner radius and narrows
        // to ±0.2 at the tip, leaving about 0.065 rad of inner rim between teeth.
        const qreal a = 2 * std::numbers::pi * k / teeth;
        const auto at = [&](qreal radius, qreal da) {
            return centre + QPointF(std::cos(a + da) * radius, std::sin(a + da) * radius);
        };
        if (k == 0) {
            path.moveTo(at(inner, -0.36));
        } else {
            path.lineTo(at(inner, -0.36));
        }
        path.lineTo(at(outer, -0.2));
        path.lineTo(at(outer, 0.2));
        path.lineTo(at(inner, 0.36));
    }
    // Closing joins the last tooth's trailing inner point back to the first tooth's leading one.
    path.closeSubpath();
    return path;
}

QPainterPath symmetricOutline(std::initializer_list<QPointF> rightHalf)
{
    const auto mirrored = [](QPointF point) { return QPointF(-point.x(), point.y()); };
    QPainterPath path;
    // Starting on the mirror of the first point makes the top edge run straight across.
    // {(2,0),(3,5)} gives (-2,0), (2,0), (3,5), (-3,5), then closes.
    path.moveTo(mirrored(*rightHalf.begin()));
    for (QPointF point : rightHalf) {
        path.lineTo(point);
    }
    // The walk back stops before the first point, whose mirror already opened the path and is
    // reached by closing it.
    for (auto it = std::rbegin(rightHalf); it != std::prev(std::rend(rightHalf)); ++it) {
        path.lineTo(mirrored(*it));
    }
    path.closeSubpath();
    return path;
}

void drawAlignmentMarks(QPainter& p, int align, const AlignmentMarks& marks)
{
    for (int i = 0; i < 5; ++i) {
        const qreal y = marks.top + marks.step * i;
        const qreal length = (i % 2 == 0) ? marks.longLine : marks.shortLine;
        // Any align other than 0 or 1 sets right. With left 2, long 10 and short 6, a centred
        // short line starts at 2 + 5 - 3 = 4, a right one at 2 + 10 - 6 = 6.
        const qreal left = align == 0   ? marks.left
                           : align == 1 ? marks.left + marks.longLine / 2 - length / 2
                                        : marks.left + marks.longLine - length;
        p.drawLine(QPointF(left, y), QPointF(left + length, y));
    }
}
