// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

// A button drawn from a skin's pictures (the panel's and the stickers' rows) that the keyboard
// reaches too: Tab gives it the focus, which it shows with a dotted frame, and Space, Enter or
// Return press it as a click does. A mouse click does not take the focus from where it is.
class PictureButton : public QToolButton
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
