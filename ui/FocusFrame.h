// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QRect;
class QWidget;

// The keyboard focus on controls that paint themselves, shown the way the style shows it on its own
// controls: only after the focus came by keyboard.
bool showsKeyboardFocus(const QWidget& widget);
// A 1-pixel dotted frame just inside `rect`, black and white in turn so that it shows on any picture.
void drawFocusFrame(QPainter& painter, const QRect& rect);
