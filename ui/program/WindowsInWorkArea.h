// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

// Keeps every framed window of the program fully inside the work area of its screen, title bar and
// borders included, when it comes on screen: a window placed by Qt, by a stored place or by the
// window manager may otherwise open with its title bar off screen or under a panel, where it
// cannot be dragged. Installed on the application. The frame is known only once the window manager
// framed the window (_NET_FRAME_EXTENTS on X11), which on a busy machine can be seconds after the
// window was drawn and with no event of the window's own to follow, so a shown window is looked at
// on a short timer until it has had a frame for a few seconds. The borderless panel and stickers
// keep their own rules.
class WindowsInWorkArea : public QObject
{
    Q_OBJECT

public:
    explicit WindowsInWorkArea(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool framed(const QWidget& window);
    // Looks at every window still being placed; drops those that settled or went.
    void lookAgain();
    static void fit(QWidget& window);

    // Shown windows the window manager may still be framing and placing.
    struct Placing
    {
        QPointer<QWidget> window;
        // Since it was shown, and since its frame was first known (invalid until then).
        QElapsedTimer shown;
        QElapsedTimer framed;
    };
    // After the frame is known, the manager may still place the window for a while.
    static constexpr qint64 settleMs = 3000;
    // A window manager that draws no frame never gives one: such a window is let go after this.
    static constexpr qint64 noFrameMs = 30000;
    std::vector<Placing> m_placing;
    QTimer m_look;
};
