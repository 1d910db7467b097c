// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/NotePatterns.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int tile = notePatternSize;

// Paints `motif` nine times around the tile so that whatever crosses an edge comes back in on the
// opposite one: the tile then repeats without seams.
void paintWrapped(QPainter& p, const std::function<void(QPainter&)>& motif)
{
    for (int dy = -tile; dy <= tile; dy += tile) {
        for (int dx = -tile; dx <= tile; dx += tile) {
            p.save();
            p.translate(dx, dy);
            motif(p);
            p.restore();
        }
    }
}

void classicPaper(QPainter& p)
{
    // Short fibres a shade darker or lighter than the paper, scattered by hand.
    struct Fibre
    {
        QPointF from, control, to;
        QRgb colour;
    };
    static const Fibre fibres[] = {
        {{1.5, 3.0}, {3.5, 2.2}, {6.5, 3.2}, qRgb(240, 238, 188)},
        {{11.0, 8.5}, {12.5, 9.5}, {15.0, 9.0}, qRgb(242, 240, 192)},
        {{14.5, 16.0}, {17.0, 15.2}, {21.5, 16.2}, qRgb(240, 238, 188)},
        {{3.5, 12.5}, {4.0, 14.5}, {6.0, 15.5}, qRgb(255, 255, 226)},
        {{8.5, 0.5}, {9.5, -1.5}, {11.0, -2.5}, qRgb(255, 255, 226)},
        {{17.0, 4.0}, {18.0, 5.5}, {17.5, 7.0}, qRgb(243, 241, 194)},
        {{7.5, 6.5}, {8.5, 6.0}, {9.5, 6.8}, qRgb(255, 255, 226)},
    };
    paintWrapped(p, [](QPainter& q) {
        for (const Fibre& f : fibres) {
            QPainterPath path(f.from);
            path.quadTo(f.control, f.to);
            q.setPen(QPen(QColor(f.colour), 0.8, Qt::SolidLine, Qt::RoundCap));
            q.drawPath(path);
        }
    });
}

void bubbles(QPainter& p)
{
    struct Bubble
    {
        QPointF centre;
        qreal radius;
    };
    static const Bubble bubbleList[] = {
        {{5.5, 6.0}, 3.6}, {{14.5, 13.5}, 4.4}, {{16.0, 3.5}, 1.8}, {{4.0, 16.5}, 2.2}, {{10.5, 19.5}, 1.3},
    };
    paintWrapped(p, [](QPainter& q) {
        for (const Bubble& b : bubbleList) {
            q.setPen(QPen(QColor(214, 214, 218), 0.9));
            q.setBrush(QColor(240, 240, 242));
            q.drawEllipse(b.centre, b.radius, b.radius);
            // A glint towards the upper left, as light on a soap film.
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(255, 255, 255));
            const qreal glint = b.radius * 0.28;
            q.drawEllipse(b.centre - QPointF(b.radius * 0.4, b.radius * 0.4), glint, glint);
        }
    });
}

void schoolGrid(QPainter& p)
{
    // Exercise-book squares of 10 pixels; the period divides the tile, so the grid wraps.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(220, 150, 248));
    for (int at = 9; at < tile; at += 10) {
        p.drawLine(at, 0, at, tile - 1);
        p.drawLine(0, at, tile - 1, at);
    }
}

void squares(QPainter& p)
{
    // Two soft tiles per 20 pixels, diagonal to each other: a check with grout between the squares.
    p.setPen(QPen(QColor(140, 232, 240), 1.0));
    p.setBrush(QColor(154, 244, 250));
    p.drawRoundedRect(QRectF(1.5, 1.5, 7, 7), 1.5, 1.5);
    p.drawRoundedRect(QRectF(11.5, 11.5, 7, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 255, 255));
    p.drawRoundedRect(QRectF(12, 2, 6, 6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(2, 12, 6, 6), 1.5, 1.5);
}

struct Pattern
{
    QRgb background;
    void (*motif)(QPainter&);
};

// Background colours as the skins' colour values give them (red + 256 x green + 65536 x blue).
const Pattern patterns[notePatternCount] = {
    {qRgb(250, 250, 200), classicPaper},
    {qRgb(230, 230, 230), bubbles},
    {qRgb(240, 170, 255), schoolGrid},
    {qRgb(165, 255, 255), squares},
};

} // namespace

QPixmap notePattern(int pictureIndex, qreal devicePixelRatio)
{
    const Pattern& pattern =
        patterns[pictureIndex >= 0 && pictureIndex < notePatternCount ? pictureIndex : 0];
    const int pixels = qRound(tile * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(pattern.background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    pattern.motif(p);
    p.end();
    return QPixmap::fromImage(image);
}
