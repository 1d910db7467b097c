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
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}
