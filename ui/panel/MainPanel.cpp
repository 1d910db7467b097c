// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/MainPanel.h"

#include "DesktopWindowKind.h"
#include "LangText.h"
#include "PictureButton.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "WindowMove.h"
#include "panel/PanelActions.h"
#include "panel/TrayMenu.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "skin/PanelLook.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr QSize panelSize(228, 46);
constexpr QRgb panelColor = qRgb(0x00, 0x66, 0x18);
constexpr int moveSettleMs = 400;
constexpr int trayTipLength = 63;

} // namespace

MainPanel::MainPanel(PanelActions& actions, TrayMenu& trayMenu, const PanelLook& look, const RunState& run)
    : QWidget(nullptr, desktopWindowFlags()), m_actions(actions), m_trayMenu(trayMenu), m_look(look),
      m_run(run)
{
    setObjectName(QStringLiteral("mainPanel"));
    setWindowTitle(QStringLiteral("Memvara Lite Panel"));
    setFixedSize(panelSize);
    // The panel is seldom the active window, and its buttons are explained only by their hints.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_moveSettled.setSingleShot(true);
    m_moveSettled.setInterval(moveSettleMs);
    connect(&m_moveSettled, &QTimer::timeout, this, [this] { emit placeSettled(pos()); });
    connect(m_actions.minimize, &QAction::triggered, this, &MainPanel::hidePanel);
    connect(m_actions.restore, &QAction::triggered, this, &MainPanel::showPanel);
    buildButtons();
}

MainPanel::~MainPanel()
{
    delete m_trayIcon;
}

void MainPanel::buildButtons()
{
    struct Button
    {
        QAction* action;
        QRect place;
    };
    const PanelActions& a = m_actions;
    const std::array<Button, 11> buttons{{
        {a.minimize, {194, 4, 14, 14}},
        {a.close, {210, 4, 14, 14}},
        {a.newNote, {2, 20, 23, 23}},
        {a.quickNote, {25, 20, 23, 23}},
        {a.clipboardNote, {48, 20, 23, 23}},
        {a.showScheduled, {79, 20, 23, 23}},
        {a.showAll, {102, 20, 23, 23}},
        {a.hideAll, {125, 20, 23, 23}},
        {a.notesEditor, {156, 20, 23, 23}},
        {a.options, {179, 20, 23, 23}},
        {a.about, {202, 20, 23, 23}},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new PictureButton(this);
        button->setObjectName(buttons[i].action->objectName() + QStringLiteral("Button"));
        button->setGeometry(buttons[i].place);
        m_buttons[i] = button;
    }
    // The two small title buttons have glyphs of their own, so they only trigger their actions.
    for (std::size_t i = 0; i < 2; ++i) {
        connect(m_buttons[i], &QToolButton::clicked, buttons[i].action, &QAction::trigger);
        m_buttons[i]->setIconSize({10, 10});
    }
    for (std::size_t i = 2; i < m_buttons.size(); ++i) {
        m_buttons[i]->setDefaultAction(buttons[i].action);
        m_buttons[i]->setIconSize({16, 16});
    }
    setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid transparent; border-radius: 3px; }"
        "QToolButton:hover { background: rgba(255,255,255,40); border-color: rgba(255,255,255,90); }"
        "QToolButton:pressed { background: rgba(0,0,0,60); }"));
    showLook();
    // The row is read title buttons first, but a person at the keyboard starts with New note.
    m_buttons[2]->setFocus();
}

void MainPanel::showLook()
{
    m_buttons[0]->setIcon(QIcon(m_look.minimizeGlyph));
    m_buttons[1]->setIcon(QIcon(m_look.closeGlyph));
    if (m_trayIcon != nullptr) {
        m_trayIcon->setIcon(m_look.trayIcon);
    }
    update();
}

void MainPanel::applyTexts(const LanguageTables& language)
{
    // Buttons show their action's tool tip; the action's text belongs to the tray menu.
    setPlainToolTip(*m_buttons[0], PanelActions::toolTipOf(m_actions.minimize));
    setPlainToolTip(*m_buttons[1], PanelActions::toolTipOf(m_actions.close));
    // Known by the hint alone: the hot key in the tool tip changes with the settings.
    const std::array<QAction*, 11> byButton{
        m_actions.minimize,      m_actions.close,         m_actions.newNote, m_actions.quickNote,
        m_actions.clipboardNote, m_actions.showScheduled, m_actions.showAll, m_actions.hideAll,
        m_actions.notesEditor,   m_actions.options,       m_actions.about};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setAccessibleName(PanelActions::hintOf(byButton[i]));
    }
    if (m_trayIcon != nullptr) {
        setPlainToolTip(*m_trayIcon, langText(language, language.texts(Hint::TrayTip)).left(trayTipLength));
    }
}

void MainPanel::createTrayIcon(const LanguageTables& language)
{
    m_trayIcon = new QSystemTrayIcon(m_look.trayIcon, this);
    m_trayIcon->setContextMenu(m_trayMenu.menu);
    setPlainToolTip(*m_trayIcon, langText(language, language.texts(Hint::TrayTip)).left(trayTipLength));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            m_panelVisible ? hidePanel() : showPanel();
        }
    });
    m_trayIcon->show();
    m_trayLost = !QSystemTrayIcon::isSystemTrayAvailable();
}

void MainPanel::watchTray()
{
    if (m_trayIcon == nullptr) {
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayLost = true;
    } else if (m_trayLost) {
        m_trayIcon->hide();
        m_trayIcon->show();
        m_trayLost = false;
    }
}

void MainPanel::showPanel()
{
    m_panelVisible = true;
    show();
    raise();
    activateWindow();
}

void MainPanel::waitUntilDrawn()
{
    QWindow* window = windowHandle();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(500);
    // Handling the expose event draws the panel and hands the picture to the window system.
    while (window != nullptr && !window->isExposed() && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}

void MainPanel::hidePanel()
{
    m_panelVisible = false;
    hide();
}

void MainPanel::flushPlace()
{
    if (m_moveSettled.isActive()) {
        m_moveSettled.stop();
        emit placeSettled(pos());
    }
}

void MainPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(panelColor));
    painter.drawPixmap(0, 0, m_look.background);
}

void MainPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressAt = event->globalPosition().toPoint();
    m_dragOffset = m_pressAt - pos();
    m_movePending = true;
}

void MainPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    if (m_movePending) {
        if ((at - m_pressAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
            return;
        }
        m_movePending = false;
        // The window manager moves the panel when it can; otherwise the panel follows the mouse.
        m_manualDrag = windowHandle() == nullptr || !startWindowMove(*windowHandle(), m_pressAt);
    }
    if (m_manualDrag) {
        move(at - m_dragOffset);
    }
}

void MainPanel::mouseReleaseEvent(QMouseEvent*)
{
    m_movePending = false;
    if (m_manualDrag) {
        m_manualDrag = false;
        if (m_trackingPlace) {
            emit placeSettled(pos());
        }
    }
}

void MainPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A system move reports no end; the place is reported once the panel has stopped moving.
    if (m_trackingPlace && !m_manualDrag) {
        m_moveSettled.start();
    }
}

void MainPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Sent before the window is mapped, which is when the window manager reads its kind.
    if (QWindow* window = windowHandle()) {
        prepareDesktopWindow(*window, true);
    }
}

void MainPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainPanel::closeEvent(QCloseEvent* event)
{
    // Quitting closes every window first; only a close that does not come from there starts the
    // orderly stop.
    if (m_run.closing) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}
