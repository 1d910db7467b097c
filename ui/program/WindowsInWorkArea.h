// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

// Keeps every framed window of the program fully inside the work area of its screen, title bar and
// borders included, when it comes on screen: a window placed by Qt, by a stored place or by the
// window manager may otherwise open with its title bar off screen or under a panel, where it
// cannot be dragged. Installed on the application; the frame is known once the window manager
// framed the window (_NET_FRAME_EXTENTS on X11), so a shown window is looked at whenever it is drawn,
// activated, moved or resized in its first seconds on screen. The borderless panel and stickers keep their own rules.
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

    // Shown windows the window manager may still be framing and placing.
    struct Placing
    {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };
    static constexpr qint64 settleMs = 3000;
    std::vector<Placing> m_placing;
};
