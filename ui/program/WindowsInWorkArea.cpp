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
    if (type != QEvent::Show && type != QEvent::Paint && type != QEvent::WindowActivate) {
        return false;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !framed(*window)) {
        return false;
    }
    const auto placing = std::find(m_placing.begin(), m_placing.end(), window);
    if (type == QEvent::Show) {
        if (placing == m_placing.end()) {
            m_placing.emplace_back(window);
        }
    } else if (placing != m_placing.end()) {
        // Drawn or activated: the window manager has framed and placed it. From here on the user
        // moves the window as they like.
        m_placing.erase(placing);
        QTimer::singleShot(0, this, [this, guarded = QPointer<QWidget>(window)] { fit(guarded); });
    }
    std::erase_if(m_placing, [](const QPointer<QWidget>& w) { return w.isNull(); });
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
