// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/WindowsInWorkArea.h"

#include "layout/FrameFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

bool WindowsInWorkArea::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Paint && type != QEvent::WindowActivate && type != QEvent::Move &&
        type != QEvent::Resize) {
        return false;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !framed(*window)) {
        return false;
    }
    std::erase_if(m_placing, [](const Placing& p) { return p.window.isNull(); });
    const auto placing =
        std::find_if(m_placing.begin(), m_placing.end(), [window](const Placing& p) { return p.window == window; });
    if (type == QEvent::Show) {
        if (placing == m_placing.end()) {
            m_placing.push_back({window, {}});
            m_placing.back().since.start();
        } else {
            placing->since.start();
        }
        return false;
    }
    if (placing == m_placing.end()) {
        return false;
    }
    if (placing->since.elapsed() > settleMs) {
        // Placed: from here on the user moves the window as they like.
        m_placing.erase(placing);
        return false;
    }
    // Qt learns the frame from the window manager some time after the window is drawn, and the
    // manager may still place the window after that; until the window has settled, each report is
    // looked at once the frame is known.
    if (window->frameGeometry().size() != window->size()) {
        QTimer::singleShot(0, this, [this, guarded = QPointer<QWidget>(window)] { fit(guarded); });
    }
    return false;
}

bool WindowsInWorkArea::framed(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

void WindowsInWorkArea::fit(QWidget* window)
{
    if (window == nullptr || !window->isVisible() || window->isMaximized() || window->isFullScreen()) {
        return;
    }
    const QRect frame = window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = window->screen();
    }
    const QRect area = screen->availableGeometry();
    if (area.contains(frame)) {
        return;
    }
    const QSize border = frame.size() - window->size();
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize()) + border;
    const ScreenRect fitted = frameInsideArea({frame.x(), frame.y(), frame.width(), frame.height()},
                                              {area.x(), area.y(), area.width(), area.height()},
                                              {smallest.width(), smallest.height()});
    if (fitted.width != frame.width() || fitted.height != frame.height()) {
        window->resize(fitted.width - border.width(), fitted.height - border.height());
    }
    // A window's pos() is its frame's corner.
    window->move(fitted.left, fitted.top);
}
