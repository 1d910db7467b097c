// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>

class PositionMap;

// The editor's position map: the screen in 160 x 120 pixels with the note drawn on it
// in its colours; the note can be dragged to a new place, or moved with the arrow keys (a map pixel
// at a time, ten with Shift) when the map has the focus. The map state is the caller's.
class PositionMapView : public QWidget
{
    Q_OBJECT

public:
    PositionMapView(PositionMap& map, QWidget* parent);

    // Background, header and text colour of the note (red + 256 x green + 65536 x blue).
    void setNoteColors(std::uint32_t back, std::uint32_t header, std::uint32_t text);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateCursor(QPoint at);

    PositionMap& m_map;
    std::uint32_t m_back = 0;
    std::uint32_t m_header = 0;
    std::uint32_t m_text = 0;
};
