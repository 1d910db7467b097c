// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PositionMapView.h"

#include "FocusFrame.h"
#include "NoteStyle.h"
#include "layout/PositionMap.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The colour that fills the whole map before the note is drawn over it.
const QColor desktopColor(58, 110, 165);

// The note's lines leave out their last point, as the rectangle leaves out its right and bottom.
void drawLine(QPainter& painter, int y, int x1, int x2)
{
    // Example: x1 = 4 and x2 = 5 paint only the pixel at 4, and x2 <= x1 paints nothing, so an
    // empty span never leaves a dot.
    if (x2 - 1 >= x1) {
        painter.drawLine(x1, y, x2 - 1, y);
    }
}

} // namespace

PositionMapView::PositionMapView(PositionMap& map, QWidget* parent) : QWidget(parent), m_map(map)
{
    // The widget is exactly the map's size, so mouse positions are already map pixels and go to
    // the map unscaled.
    setFixedSize(PositionMap::width, PositionMap::height);
    // Tracking delivers moves with no button held, so the cursor can change shape as it passes
    // over the note.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Strong focus lets both Tab and a click give the map the keyboard, which the arrow keys need.
    setFocusPolicy(Qt::StrongFocus);
}

void PositionMapView::setNoteColors(std::uint32_t back, std::uint32_t header, std::uint32_t text)
{
    m_back = back;
    m_header = header;
    m_text = text;
    update();
}

void PositionMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), desktopColor);
    const int left = m_map.left();
    const int top = m_map.top();
    const int width = m_map.mapWidth();
    const int height = m_map.mapHeight();
    // The note's place and size are read from the map on every paint, so the picture always
    // follows the map's state after a press and move.
    painter.fillRect(left, top, width, height, colorOf(m_back));
    painter.setPen(colorOf(m_header));
    drawLine(painter, top + 2, left + 4, left + width - 4);
    painter.setPen(colorOf(m_text));
    // Text lines fall on every second row, starting 10 below the top. Example: a note 40 high
    // gives i from 4 to 15, so lines at top + 10 up to top + 32.
    for (int i = 4; i < height / 2 - 4; ++i) {
        drawLine(painter, top + 2 * i + 2, left + 2, left + width - 2);
    }
    if (showsKeyboardFocus(*this)) {
        drawFocusFrame(painter, rect());
    }
}

void PositionMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // Only the left button starts a drag; the map itself decides whether the press lands on
        // the note.
        m_map.press(at.x(), at.y());
    }
}

void PositionMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The map reports whether the note moved, and only then is a repaint needed; the cursor is
    // updated on every move, dragging or not.
    if (m_map.move(at.x(), at.y())) {
        update();
    }
    updateCursor(at);
}

void PositionMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_map.release();
    }
}

void PositionMapView::updateCursor(QPoint at)
{
    // Arrow over the note, cross elsewhere, the same cross the constructor sets.
    setCursor(m_map.contains(at.x(), at.y()) ? Qt::ArrowCursor : Qt::CrossCursor);
}

void PositionMapView::keyPressEvent(QKeyEvent* event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    default:
        // Keys other than the arrows go to QWidget, which leaves them to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    // A drag from the note's corner by the step, so the keys stop at the same edges as the mouse.
    const int x = m_map.left();
    const int y = m_map.top();
    m_map.press(x, y);
    // The target is first kept inside the map's bounds; the map's move then applies its own edge
    // rules.
    if (m_map.move(std::clamp(x + dx, 0, PositionMap::width), std::clamp(y + dy, 0, PositionMap::height))) {
        update();
    }
    // The release ends the drag begun by the press above, whether or not the note moved.
    m_map.release();
}
