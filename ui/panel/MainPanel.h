// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <array>

class LanguageTables;
class PanelActions;
class QSystemTrayIcon;
class QToolButton;
class TrayMenu;
struct PanelLook;
struct RunState;

// The main panel: a small borderless toolbar that stays on top, with the tray icon and its menu.
// A view of the program's actions; the program owns it and decides what the actions do.
class MainPanel : public QWidget
{
    Q_OBJECT

public:
    MainPanel(PanelActions& actions, TrayMenu& trayMenu, const PanelLook& look, const RunState& run);
    ~MainPanel() override;

    // Whether the panel is meant to be on screen (it may start in the tray).
    bool panelVisible() const { return m_panelVisible; }
    void setPanelVisible(bool visible) { m_panelVisible = visible; }
    void showPanel();
    // Waits, at most half a second, until the window system shows the panel, which is then drawn:
    // for the start, which goes on with work that would otherwise keep the panel blank. Only the
    // window system's events and timers are handled meanwhile, no input.
    void waitUntilDrawn();
    void hidePanel();

    void applyTexts(const LanguageTables& language);
    // Takes the pictures of the current look again (after a skin change).
    void showLook();
    void createTrayIcon(const LanguageTables& language);
    // Called every tick: a tray host that went away and came back needs the icon announced again.
    void watchTray();
    // From now on a place the panel was moved to is reported through placeSettled.
    void trackPlace() { m_trackingPlace = true; }
    // Reports a place the window manager changed in the last moments, before the program closes.
    void flushPlace();

signals:
    // The panel has come to rest at a new place.
    void placeSettled(QPoint place);
    // The window manager asked the panel to close.
    void closeRequested();
    // F1 on the panel.
    void helpRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildButtons();

    PanelActions& m_actions;
    TrayMenu& m_trayMenu;
    const PanelLook& m_look;
    const RunState& m_run;
    std::array<QToolButton*, 11> m_buttons{};
    QSystemTrayIcon* m_trayIcon = nullptr;
    QTimer m_moveSettled;
    bool m_panelVisible = true;
    bool m_trayLost = false;
    bool m_trackingPlace = false;
    QPoint m_dragOffset;
    // A left press becomes a move only past the drag distance, so that clicks stay clicks.
    QPoint m_pressAt;
    bool m_movePending = false;
    bool m_manualDrag = false;
};
