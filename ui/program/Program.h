// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProgramContext.h"
#include "ProgramPaths.h"
#include "settings/PanelPlace.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QTimer>

#include <cstdint>
#include <memory>

class AutoStart;
class Clock;
class Configuration;
class FadeDriver;
class GlobalHotKeys;
class HelpWindow;
class LanguageTables;
class MainPanel;
class NoteCommands;
class NoteEditors;
class NotesFileSync;
class NoteList;
class NotesWindowOwner;
class OptionsDialog;
class QImage;
class PanelActions;
class PanelSkin;
class QtTranslation;
class QAction;
class ScreenAreas;
class Settings;
class SoundPlayer;
class StickerList;
class StickerMenu;
class StickerMenuCommands;
class TrayMenu;
class WindowsInWorkArea;
struct HotKeysOffer;
struct PanelLook;

// What the program needs of the desktop it runs on; tests pass fakes.
struct ProgramServices
{
    std::unique_ptr<GlobalHotKeys> hotKeys;
    std::unique_ptr<AutoStart> autoStart;
    std::unique_ptr<SoundPlayer> sounds;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<ScreenAreas> screens;
};

// The program: owns the settings, the note list, the language tables, the configuration, the
// stickers, the commands and the windows, and runs the start-up sequence and the orderly stop.
// Creating it builds nothing; startUp() creates everything in the documented order, and the
// destructor frees it in reverse.
class Program : public QObject
{
    Q_OBJECT

public:
    Program(const ProgramPaths& paths, ProgramServices services);
    ~Program() override;

    // Whether the start shows the panel itself, as soon as it can; or leaves that to the caller.
    enum class PanelAtStart
    {
        Show,
        Hidden
    };
    // Runs the start-up sequence. False when start-up failed (a damaged notes file) and the
    // program must end.
    bool startUp(PanelAtStart panel = PanelAtStart::Hidden);
    void showPanel();

    // Keeps what is being typed (keepTyped), stops the tick, runs a last one, saves a dirty note
    // list, then ends the event loop and every dialog's loop inside it: a question open then gets
    // no Yes, so nothing is deleted. Runs once, whatever asks for it (Close, a termination signal,
    // --quit).
    void closeProgram();
    // Saves the note list if it changed; the desktop session may end at any moment.
    void saveIfDirty();
    // The session manager asks to save before the session ends: what is being typed is kept and
    // the note list saved.
    void commitData();
    // Shows the options dialog on a page (OptionsDialog::Page); the panel's Options and About
    // commands and the Options hot key come here.
    void showOptions(int page);

    // The parts a test drives; valid after startUp().
    MainPanel& panel() { return *m_panel; }
    PanelActions& actions() { return *m_actions; }
    TrayMenu& trayMenu() { return *m_trayMenu; }
    StickerMenu& stickerMenu() { return *m_stickerMenu; }
    StickerList& stickers() { return *m_stickers; }
    NoteEditors& editors() { return *m_editors; }
    NoteCommands& commands() { return *m_commands; }
    NotesWindowOwner& notesWindow() { return *m_notesWindow; }
    // Made on first use: building its pages at start would cost a sixth of the start-up.
    OptionsDialog& options();
    PanelSkin& panelSkin() { return *m_panelSkin; }
    // Made on first use: its text browser opens the fonts, which a start does without.
    HelpWindow& help();
    const RunState& runState() const { return m_run; }
    ProgramContext& context() { return *m_context; }

private:
    void createObjects();
    void createWindows(const QImage& classicSheet);
    void setUpSkin(const QImage& classicSheet);
    // Hands the pictures of the current look to the panel, its menus, the tray and the stickers.
    void showLook();
    void showHelp(const char* section);
    void applyTexts();
    // Returns whether this is the program's first start.
    bool askLanguageOnFirstStart();
    // Offers once to import the notes of the other note programs found on this computer, when
    // any of them holds notes.
    void offerImport();
    bool loadNotes();
    // A modal message about the notes file at start; afterwards the backup is kept until a save
    // with notes has happened.
    void tellAtStart(const QString& title, const QString& text);
    void createCommands();
    void connectCommands();
    void newNote();
    // Every open note editor and quick edit stores its note as OK and Shift+Enter would.
    void keepTyped();
    void createOptions();
    void connectHotKeys();
    void registerHotKeys();
    void releaseHotKeys();
    bool hotKeyHeldElsewhere(std::int32_t value);
    void dispatchHotKey(std::int32_t value);
    QAction* hotKeyAction(int hotKey) const;
    void tellHotKeysRefused();
    // Says, the first time ever, that default hot keys (as shown) are held by another program.
    void tellHeldHotKeysOnce(const QStringList& keys);
    HotKeysOffer hotKeysOffer() const;
    void onTick();
    void writeConfiguration();
    void storePanelPlace(QPoint place);

    const ProgramPaths m_paths;
    ProgramServices m_services;
    std::unique_ptr<WindowsInWorkArea> m_inWorkArea;
    RunState m_run;
    QRecursiveMutex m_stickerLock;

    // In the order of creation; freed in reverse.
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<NoteList> m_notes;
    std::unique_ptr<LanguageTables> m_language;
    std::unique_ptr<QtTranslation> m_qtTranslation;
    std::unique_ptr<Configuration> m_configuration;
    std::unique_ptr<PanelLook> m_look;
    std::unique_ptr<ProgramContext> m_context;
    std::unique_ptr<PanelActions> m_actions;
    std::unique_ptr<TrayMenu> m_trayMenu;
    std::unique_ptr<StickerMenu> m_stickerMenu;
    std::unique_ptr<MainPanel> m_panel;
    std::unique_ptr<HelpWindow> m_help;
    std::unique_ptr<PanelSkin> m_panelSkin;
    std::unique_ptr<StickerList> m_stickers;
    std::unique_ptr<FadeDriver> m_fade;
    std::unique_ptr<NoteCommands> m_commands;
    std::unique_ptr<NoteEditors> m_editors;
    std::unique_ptr<StickerMenuCommands> m_stickerMenuCommands;
    std::unique_ptr<NotesWindowOwner> m_notesWindow;
    std::unique_ptr<NotesFileSync> m_fileSync;
    std::unique_ptr<OptionsDialog> m_options;

    QTimer m_tick;
    PanelPlace m_place;
    double m_lastSeenDate = 0.0;
    bool m_started = false;
};
