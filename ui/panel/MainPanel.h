#pragma once

#include "ProgramPaths.h"
#include "settings/PanelPlace.h"

#include "dialogs/EditorContext.h"

#include <QPixmap>
#include <QPointer>
#include <QRecursiveMutex>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class AutoStart;
class FadeDriver;
class StickerMenuCommands;
class NoteEditor;
class Configuration;
class GlobalHotKeys;
class LanguageTables;
class Settings;
class NoteCommands;
class PanelActions;
class PanelMenus;
class QSystemTrayIcon;
class QToolButton;
class SoundPlayer;
class StickerList;
class NoteList;
struct PanelLook;
class PanelSkin;

// The main panel: a small borderless toolbar that stays on top, the tray icon and its menu, and
// the owner of the program-wide objects (settings settings, note list notes, language tables language) and of the
// global hot keys. Creating it builds nothing; startUp() runs the start-up sequence and
// closeProgram() the orderly stop.
class MainPanel : public QWidget
{
    Q_OBJECT

public:
    MainPanel(const ProgramPaths& paths, std::unique_ptr<GlobalHotKeys> hotKeys,
           std::unique_ptr<AutoStart> autoStart, std::unique_ptr<SoundPlayer> sounds);
    ~MainPanel() override;

    // Runs the start-up sequence. False when start-up failed (a damaged notes file) and the
    // program must end; the panel is then not to be shown.
    bool startUp();
    // Whether the panel starts shown (it starts in the tray when the settings say so).
    bool panelVisible() const { return m_panelVisible; }

    // Close handler: stops the timer, runs a last tick, saves a dirty note list, then quits the
    // application. Runs once, whatever asks for it.
    void closeProgram();
    // Saves the note list if it changed; the desktop session may end at any moment.
    void saveIfDirty();

    void showPanel();
    void hidePanel();

    PanelActions& actions() { return *m_actions; }
    PanelMenus& menus() { return *m_menus; }
    StickerList& stickers() { return *m_stickers; }
    PanelSkin& panelSkin() { return *m_panelSkin; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createObjects();
    void buildPanel();
    void setUpSkin();
    // Hands the pictures of the current look to the panel, its menus, the tray and the stickers.
    void showLook();
    void applyTexts();
    void askLanguageOnFirstStart();
    bool loadNotes();
    void createTrayIcon();
    void connectCommands();
    void NewNoteExecute();
    void registerHotKeys();
    void dispatchHotKey(std::int32_t value);
    void Timer1Timer();
    void writeConfiguration();
    void storePanelPlace();

    ProgramPaths m_paths;
    std::unique_ptr<GlobalHotKeys> m_hotKeys;
    std::unique_ptr<AutoStart> m_autoStart;
    std::unique_ptr<SoundPlayer> m_sounds;

    std::unique_ptr<Settings> settings;
    std::unique_ptr<NoteList> notes;
    std::unique_ptr<LanguageTables> language;
    std::unique_ptr<Configuration> m_configuration;
    std::unique_ptr<PanelLook> m_look;
    std::unique_ptr<PanelSkin> m_panelSkin;
    // Guards the open-sticker list, the notes' status bytes and the fade fields; re-entrant
    // because commands that hold it call others that take it again.
    QRecursiveMutex m_stickerLock;
    std::unique_ptr<StickerList> m_stickers;
    std::unique_ptr<FadeDriver> m_fade;
    std::unique_ptr<NoteCommands> m_commands;
    std::unique_ptr<StickerMenuCommands> m_stickerMenu;
    std::unique_ptr<EditorContext> m_editorContext;
    // The editor the New note command opened last.
    QPointer<NoteEditor> m_newNoteEditor;

    PanelActions* m_actions;
    PanelMenus* m_menus;
    std::array<QToolButton*, 11> m_buttons{};
    QSystemTrayIcon* m_trayIcon = nullptr;
    QTimer Timer1;
    QTimer m_moveSettled;

    PanelPlace m_place;
    double lastSeenDate = 0.0;
    bool m_panelVisible = true;
    bool m_trayLost = false;
    bool m_closing = false;
    bool m_started = false;
    QPoint m_dragOffset;
    bool m_manualDrag = false;
};
