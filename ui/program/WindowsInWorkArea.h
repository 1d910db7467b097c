// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

// Keeps every framed window of the program fully inside the work area of its screen, title bar and
// borders included, when it comes on screen: a window placed by Qt, by a stored place or by the
// window manager may otherwise open with its title bar off screen or under a panel, where it
// cannot be dragged. Installed on the application; the frame is known once the window manager
// framed the window (_NET_FRAME_EXTENTS on X11), so a shown window is looked at when it is first
// drawn or activated after that. The borderless panel and stickers keep their own rules.
class WindowsInWorkArea : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool framed(const QWidget& window);
    void fit(QWidget* window);

    // Shown windows not yet drawn or activated.
    std::vector<QPointer<QWidget>> m_placing;
};
