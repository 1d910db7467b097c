// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/WindowsInWorkArea.h"

#include "layout/FrameFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {
// Often enough that a window out of place is not seen there for long.
constexpr int lookMs = 100;
} // namespace

// Sets the look interval only; the timer starts at the first Show that eventFilter takes and stops
// again in lookAgain once no window is left to place.
WindowsInWorkArea::WindowsInWorkArea(QObject* parent) : QObject(parent)
{
    m_look.setInterval(lookMs);
    connect(&m_look, &QTimer::timeout, this, &WindowsInWorkArea::lookAgain);
}

// Returns false in every case, so each event still reaches its window; only Show events of framed
// top-level widgets are recorded.
bool WindowsInWorkArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show) {
        return false;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !framed(*window)) {
        return false;
    }
    // A window shown again keeps its one entry, so hiding and reshowing never lists it twice.
    auto placing =
        std::find_if(m_placing.begin(), m_placing.end(), [window](const Placing& p) { return p.window == window; });
    if (placing == m_placing.end()) {
        placing = m_placing.insert(m_placing.end(), {window, {}, {}});
    }
    // Restarting shown and invalidating framed makes a reshown window wait for its frame and
    // settle anew, as at its first show.
    placing->shown.start();
    placing->framed.invalidate();
    m_look.start();
    return false;
}

bool WindowsInWorkArea::framed(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

void WindowsInWorkArea::lookAgain()
{
    // QPointer turns null once the widget is destroyed, so deleted, hidden and handle-less windows
    // all leave the list here.
    std::erase_if(m_placing, [](Placing& p) {
        QWidget* window = p.window;
        if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr) {
            return true;
        }
        // The platform window's own frame: the widget's copy can lag behind the window manager.
        if (window->windowHandle()->frameMargins().isNull()) {
            // 30000 ms at one look every 100 ms gives a frameless window about 300 looks before it
            // is let go.
            return p.shown.elapsed() > noFrameMs;
        }
        if (!p.framed.isValid()) {
            p.framed.start();
        }
        // Fitted on every look while settling, because the manager may still move the window after
        // framing it.
        fit(*window);
        // Placed: from here on the user moves the window as they like.
        return p.framed.elapsed() > settleMs;
    });
    if (m_placing.empty()) {
        m_look.stop();
    }
}

// Maximized and full-screen windows are left as the window manager sized them.
void WindowsInWorkArea::fit(QWidget& window)
{
    if (window.isMaximized() || window.isFullScreen()) {
        return;
    }
    QWindow& handle = *window.windowHandle();
    const QRect frame = handle.frameGeometry();
    // The screen under the frame's centre wins; when that centre is on no screen, the window's own
    // screen is used.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = handle.screen();
    }
    const QRect area = screen->availableGeometry();
    if (area.contains(frame)) {
        return;
    }
    // Frame 820x640 around a 800x600 window gives a border of 20x40, so the smallest allowed frame
    // is the minimum content size plus 20x40, in the same frame terms as the area.
    const QSize border = frame.size() - handle.size();
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize()) + border;
    const ScreenRect fitted = frameInsideArea({frame.x(), frame.y(), frame.width(), frame.height()},
                                              {area.x(), area.y(), area.width(), area.height()},
                                              {smallest.width(), smallest.height()});
    if (fitted.width != frame.width() || fitted.height != frame.height()) {
        // resize takes the content size, hence the border is taken off again.
        window.resize(fitted.width - border.width(), fitted.height - border.height());
    }
    // Placing by the frame's corner puts the title bar itself inside the area.
    handle.setFramePosition({fitted.left, fitted.top});
}
