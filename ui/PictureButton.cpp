// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureButton.h"

#include "FocusFrame.h"

#include <QKeyEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAutoRaise(true);
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (showsKeyboardFocus(*this)) {
        QPainter painter(this);
        drawFocusFrame(painter, rect());
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter comes with the keypad modifier; any other modifier means another command.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && held == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}
