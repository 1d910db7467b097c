// SPDX-License-Identifier: GPL-3.0-or-later
// What the mouse and keyboard do on a sticker: moving and sizing it by its frame, double clicks,
// help, the sticker menu, untucking under the pointer, and the window manager's close.
#include "sticker/NoteWindow.h"

#include "ProgramContext.h"
#include "WindowMove.h"
#include "settings/Settings.h"
#include "sticker/NoteWindowMetrics.h"
#include "sticker/ScrollingText.h"
#include "sticker/StickerList.h"
#include "sticker/StickerMenu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

using namespace NoteWindowMetrics;

void NoteWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || windowHandle() == nullptr) {
        return;
    }
    const QPoint p = event->position().toPoint();
    Qt::Edges edges;
    if (note.tucked == 0) {
        if (p.x() < frameGrip) {
            edges |= Qt::LeftEdge;
        }
        if (p.x() >= width() - frameGrip) {
            edges |= Qt::RightEdge;
        }
        if (p.y() < frameGrip) {
            edges |= Qt::TopEdge;
        }
        if (p.y() >= height() - frameGrip) {
            edges |= Qt::BottomEdge;
        }
    }
    if (m_ctx.settings.useAlpha && !hovered) {
        m_stickers.mouseOver(*this);
    }
    // No fading while the sticker moves; storing the place, once it settles, lets it fade again.
    fadeBlocked = true;
    m_placeSettled.start();
    if (edges) {
        m_userSized = true;
        startWindowResize(*windowHandle(), edges, event->globalPosition().toPoint());
    } else {
        m_pressAt = event->globalPosition().toPoint();
        m_movePending = true;
    }
}

void NoteWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_movePending || !(event->buttons() & Qt::LeftButton) || windowHandle() == nullptr) {
        return;
    }
    const QPoint moved = event->globalPosition().toPoint() - m_pressAt;
    if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
        return;
    }
    m_movePending = false;
    startWindowMove(*windowHandle(), m_pressAt);
}

void NoteWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_movePending = false;
}

void NoteWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button opens the editor or quick edit; a quick second right click is a menu.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint p = event->position().toPoint();
    for (const QWidget* texts :
         std::initializer_list<const QWidget*>{m_headerLabel, m_textArea, m_dateLabel}) {
        if (texts->isVisible() && texts->geometry().contains(p)) {
            startQuickEdit();
            return;
        }
    }
    openEditor();
}

void NoteWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_ctx.showHelp("sticker");
        return;
    }
    QWidget::keyPressEvent(event);
}

void NoteWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Opened once the press has been handled in full: a second right click soon after the last
    // one also brings a double click, which would close a menu opened at once.
    QTimer::singleShot(0, this, [this, at = event->globalPos()] { m_stickers.menu().popupFor(key(), at); });
}

void NoteWindow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (note.tucked != 0) {
        untuck();
    } else if (m_ctx.settings.useAlpha && !hovered) {
        m_stickers.mouseOver(*this);
    }
}

void NoteWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (closingState == Open) {
        closeSticker();
    }
}
