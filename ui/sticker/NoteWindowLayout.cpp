// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sticker is and how large: laying out its controls, placing and fitting it into the
// work area, tucking it to a strip, and storing a place or size the window manager gave it.
#include "sticker/NoteWindow.h"

#include "DesktopWindowKind.h"
#include "NoteStyle.h"
#include "ProgramContext.h"
#include "ScreenAreas.h"
#include "WindowPlace.h"
#include "layout/MonitorChoice.h"
#include "layout/StickerGeometry.h"
#include "model/NoteList.h"
#include "schedule/FadeArithmetic.h"
#include "settings/Settings.h"
#include "sticker/NoteWindowMetrics.h"
#include "sticker/ScrollingText.h"
#include "sticker/StickerList.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QResizeEvent>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

using namespace NoteWindowMetrics;

namespace {

// Where the window system put a sticker and what was stored, for tracing places that went wrong.
Q_LOGGING_CATEGORY(lcPlace, "memvara.place", QtInfoMsg)

} // namespace

void NoteWindow::placeButtons()
{
    const int w = width();
    m_closeButton->move(w - 26, 4);
    m_hideButton->move(w - 46, 4);
    m_remindButton->move(w - 66, 4);
    m_deleteButton->move(w - 86, 4);
    // A tucked sticker is a bare strip at the screen's edge.
    const bool tucked = note.tucked != 0;
    for (QToolButton* button : {m_closeButton, m_hideButton, m_remindButton, m_deleteButton, m_editButton}) {
        button->setVisible(!tucked);
    }
    m_pinnedButton->setVisible(!tucked && note.onTop != 0);
    m_unpinnedButton->setVisible(!tucked && note.onTop == 0);
}

int NoteWindow::headerHeight() const
{
    return QFontMetrics(fontOf(note.headerFont)).height();
}

int NoteWindow::dateLineHeight() const
{
    return QFontMetrics(fontOf(note.textFont)).height();
}

void NoteWindow::relayout()
{
    if (m_headerLabel == nullptr) {
        return;
    }
    const int w = width();
    const int h = height();
    const int hh = headerHeight();
    const int dateHeight = showsDate() ? dateLineHeight() : 0;
    if (quickEditing) {
        const int boxWidth = w - 2 * borderWidth;
        const int notice = !m_cutNotice->isHidden() ? m_cutNotice->heightForWidth(boxWidth) : 0;
        const int boxHeight = std::max(buttonRow, h - 2 * buttonRow - 10 - notice);
        m_editBox->setGeometry(borderWidth, 25, boxWidth, boxHeight);
        m_cutNotice->setGeometry(borderWidth, 25 + boxHeight, boxWidth, notice);
        const int top = h - buttonRow - 4;
        m_okButton->move(w - m_cancelButton->width() - 63, top);
        m_cancelButton->move(w - 60, top);
        m_saveButton->move(4, top);
    } else {
        for (QWidget* editing : std::initializer_list<QWidget*>{m_editBox, m_cutNotice, m_okButton,
                                                                m_cancelButton, m_saveButton}) {
            if (editing != nullptr) {
                editing->hide();
            }
        }
        const bool tucked = note.tucked != 0;
        m_headerLabel->setVisible(!tucked);
        m_textArea->setVisible(!tucked);
        m_dateLabel->setVisible(showsDate() && !tucked);
        const int labelWidth = w - 12;
        const int textHeight = std::max(0, h - hh - buttonRow - dateHeight - borderWidth - bevelWidth - 4);
        m_headerLabel->setGeometry(borderWidth + bevelWidth, buttonRow, labelWidth, hh);
        m_textArea->setGeometry(borderWidth + bevelWidth, buttonRow + hh, labelWidth, textHeight);
        m_textArea->setFadeColor(colorOf(note.backColor));
        m_textArea->refit();
        m_dateLabel->setGeometry(borderWidth + bevelWidth, buttonRow + hh + textHeight, w - 14, dateHeight);
    }
    placeButtons();
    update();
}

ScreenRect NoteWindow::monitorArea() const
{
    // A tucked sticker is a strip at its monitor's edge; its untucked place says where it is.
    const bool parked = note.tucked != 0 && m_savedLeft >= 0;
    const StickerRect untucked{parked ? m_savedLeft : note.left, note.top, parked ? m_savedWidth : note.width,
                               parked ? note.height + m_savedHeight : note.height};
    return workAreaOf(untucked, m_ctx.screens.workAreas());
}

void NoteWindow::applyGeometry()
{
    const ScreenRect area = monitorArea();
    const bool tucking = note.tucked != 0 && m_savedLeft < 0;
    if (tucking) {
        // The height given back on untucking is the labels' height at the note's own size.
        resize(note.width, note.height);
        relayout();
        const int labels =
            m_headerLabel->height() + m_textArea->height() + (showsDate() ? m_dateLabel->height() : 0);
        m_savedHeight = std::max(0, labels - 3);
        m_savedLeft = note.left;
        m_savedWidth = note.width;
        const StickerRect strip = tuckedStrip({note.left, note.top, note.width, note.height},
                                              std::max(note.height - m_savedHeight, 1), area);
        note.left = strip.left;
        note.width = strip.width;
        note.height = strip.height;
        opacity = 255.0f;
    }
    // A tucked sticker does not fade.
    fadeBlocked = note.tucked != 0 || quickEditing;
    applyOpacity();
    // A tucked sticker is only its button row, below the size an open one must keep.
    setMinimumSize(note.tucked != 0 ? QSize(0, 0)
                                    : QSize(m_ctx.settings.minCustomWidth, m_ctx.settings.minCustomHeight));
    StickerRect rect{note.left, note.top, note.width, note.height};
    // Where the window system keeps no places the stored one stays as it is: the compositor puts
    // the sticker where it likes anyway, and the place still counts for a later X11 session.
    const bool placesKept = windowPlacesKept();
    if (clampIntoWorkArea(rect, area)) {
        note.left = rect.left;
        note.top = rect.top;
        note.width = rect.width;
        note.height = rect.height;
        m_ctx.notes.dirty = m_ctx.notes.dirty || placesKept;
    }
    resize(note.width, note.height);
    relayout();
    if (m_ctx.notes.dirty) {
        if (stored != nullptr && note.tucked == 0 && placesKept) {
            stored->changeNote().left = note.left;
            stored->changeNote().top = note.top;
            stored->changeNote().width = note.width;
            stored->changeNote().height = note.height;
        }
        saveNotes();
    }
    if (stored == nullptr || stored->shown == 0) {
        return;
    }
    if (tucking && isVisible()) {
        // The strip is shown anew rather than moved: a window being mapped only has to be on screen,
        // while some managers keep the height of a title bar of every window moved at an edge on
        // screen, which a 10-pixel strip cannot give. Shown again it must not take the keyboard.
        hide();
        requestGeometry();
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        // A manager that had not let the window go when the strip's place was asked for maps it
        // where it was; asked again once mapped, it moves it (the others see no change).
        requestWindowGeometryAgain(*windowHandle(), geometry());
        return;
    }
    requestGeometry();
    setOnTopFlag(note.onTop != 0);
    show();
}

void NoteWindow::applyOpacity()
{
    if (!m_ctx.settings.alphaAvailable) {
        return;
    }
    setWindowOpacity(m_ctx.settings.useAlpha ? appliedOpacity(opacity) / 255.0 : 1.0);
}

void NoteWindow::setOnTopFlag(bool onTop)
{
    // The native window is changed in place; a window not made yet takes it when it is shown.
    if (QWindow* window = windowHandle()) {
        setDesktopWindowOnTop(*window, onTop);
    }
}

void NoteWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Sent before the window is mapped, which is when the window manager reads its kind.
    if (QWindow* window = windowHandle()) {
        prepareDesktopWindow(*window, note.onTop != 0);
    }
}

void NoteWindow::moveEvent(QMoveEvent* event)
{
    qCDebug(lcPlace) << "moved" << note.header.data() << event->pos();
    QWidget::moveEvent(event);
    m_placeSettled.start();
}

void NoteWindow::resizeEvent(QResizeEvent* event)
{
    qCDebug(lcPlace) << "resized" << note.header.data() << event->size();
    QWidget::resizeEvent(event);
    relayout();
    m_placeSettled.start();
}

void NoteWindow::flushPlace()
{
    if (m_placeSettled.isActive()) {
        m_placeSettled.stop();
        storePlace();
    }
}

void NoteWindow::storePlace()
{
    fadeBlocked = note.tucked != 0 || quickEditing;
    m_stickers.resetFade(*this);
    if (note.tucked != 0 || !isVisible()) {
        return;
    }
    if (!windowPlacesKept()) {
        storeSizeOnly();
        return;
    }
    QRect g = geometry();
    const std::optional<QPoint> actual = windowPlaceOnScreen(*windowHandle());
    const ScreenPoint settled = settledPlace(
        {g.x(), g.y()}, actual ? std::optional<ScreenPoint>({actual->x(), actual->y()}) : std::nullopt,
        {m_requestedPlace.x(), m_requestedPlace.y()});
    if (settled.x != g.x() || settled.y != g.y()) {
        // Qt missed where the window manager put the window while mapping it; the stored place and
        // Qt's own must be where the sticker is seen.
        qCDebug(lcPlace) << "corrected" << note.header.data() << g.topLeft() << "to" << *actual;
        g.moveTopLeft({settled.x, settled.y});
        move(g.topLeft());
    }
    qCDebug(lcPlace) << "settled" << note.header.data() << g;
    if (g == QRect(note.left, note.top, note.width, note.height)) {
        return;
    }
    note.left = g.x();
    note.top = g.y();
    note.width = g.width();
    note.height = g.height();
    if (stored != nullptr) {
        stored->changeNote().left = note.left;
        stored->changeNote().top = note.top;
        stored->changeNote().width = note.width;
        stored->changeNote().height = note.height;
    }
    markChanged();
    applyGeometry();
}

void NoteWindow::storeSizeOnly()
{
    // Where the window system keeps no places, the size is the only thing the user can have
    // changed, and only by sizing the frame: any other size is the compositor's or the program's.
    qCDebug(lcPlace) << "kept" << note.header.data() << QRect(note.left, note.top, note.width, note.height);
    if (!m_userSized || size() == QSize(note.width, note.height)) {
        return;
    }
    m_userSized = false;
    qCDebug(lcPlace) << "sized" << note.header.data() << size();
    note.width = width();
    note.height = height();
    if (stored != nullptr) {
        stored->changeNote().width = note.width;
        stored->changeNote().height = note.height;
    }
    markChanged();
}

void NoteWindow::requestGeometry()
{
    m_requestedPlace = QPoint(note.left, note.top);
    setGeometry(note.left, note.top, note.width, note.height);
}

void NoteWindow::toggleTucked()
{
    if (note.tucked != 0) {
        untuck();
        return;
    }
    note.tucked = 1;
    if (stored != nullptr) {
        stored->changeNote().tucked = 1;
    }
    markChanged();
    applyGeometry();
}

void NoteWindow::untuck()
{
    note.tucked = 0;
    if (m_savedLeft >= 0) {
        note.left = m_savedLeft;
        note.width = m_savedWidth;
        note.height += m_savedHeight;
    }
    m_savedLeft = -1;
    m_savedHeight = -1;
    if (stored != nullptr) {
        stored->changeNote().tucked = 0;
    }
    markChanged();
    if (!quickEditing) {
        fadeBlocked = false;
    }
    {
        QMutexLocker lock(&m_ctx.lock);
        hovered = true;
        faded = false;
        m_stickers.resetFade(*this);
    }
    applyGeometry();
}
