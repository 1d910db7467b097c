#include "dialogs/PositionMapView.h"

#include "NoteStyle.h"
#include "layout/PositionMap.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor desktopColor(58, 110, 165);

// The note's lines leave out their last point, as the rectangle leaves out its right and bottom.
void drawLine(QPainter& painter, int y, int x1, int x2)
{
    if (x2 - 1 >= x1) {
        painter.drawLine(x1, y, x2 - 1, y);
    }
}

} // namespace

PositionMapView::PositionMapView(PositionMap& map, QWidget* parent) : QWidget(parent), m_map(map)
{
    setFixedSize(PositionMap::width, PositionMap::height);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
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
    painter.fillRect(left, top, width, height, colorOf(m_back));
    painter.setPen(colorOf(m_header));
    drawLine(painter, top + 2, left + 4, left + width - 4);
    painter.setPen(colorOf(m_text));
    for (int i = 4; i < height / 2 - 4; ++i) {
        drawLine(painter, top + 2 * i + 2, left + 2, left + width - 2);
    }
}

void PositionMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        m_map.press(at.x(), at.y());
    }
}

void PositionMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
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
    setCursor(m_map.contains(at.x(), at.y()) ? Qt::ArrowCursor : Qt::CrossCursor);
}
