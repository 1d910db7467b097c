// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusFrame.h"

#include <QPainter>
#include <QWidget>

bool showsKeyboardFocus(const QWidget& widget)
{
    // WA_KeyboardFocusChange is set on the top-level window once focus has moved there by
    // keyboard, so focus that came by a click alone shows no frame.
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawFocusFrame(QPainter& painter, const QRect& rect)
{
    painter.save();
    // A 1-pixel pen's drawRect covers one pixel further right and down, so shrinking by one keeps
    // the frame inside rect.
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawRect(frame);
    // The white dotted pass over the solid black one leaves black and white pixels in turn.
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(frame);
    painter.restore();
}
