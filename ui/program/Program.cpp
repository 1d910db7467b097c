// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/Program.h"
#include "ModalDialog.h"
#include "PlainText.h"
#include "program/NotesFileSync.h"
#include "program/WindowsInWorkArea.h"

#include "Clock.h"
#include "GlobalHotKeys.h"
#include "HelpUrl.h"
#include "HelpWindow.h"
#include "HotKeyText.h"
#include "LangText.h"
#include "NoteImport.h"
#include "NoteText.h"
#include "QtTranslation.h"
#include "ScreenAreas.h"
#include "SoundPlayer.h"
#include "WindowOpacity.h"
#include "WindowPlace.h"
#include "dialogs/HotKeysOffer.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/NoteEditors.h"
#include "dialogs/NotesWindowOwner.h"
#include "dialogs/OptionsDialog.h"
#include "io/MoveAside.h"
#include "io/NotesBase.h"
#include "model/NoteList.h"
#include "options/HotKeyRows.h"
#include "panel/MainPanel.h"
#include "panel/NoteCommands.h"
#include "panel/PanelActions.h"
#include "panel/StickerMenuCommands.h"
#include "panel/TrayMenu.h"
#include "settings/AutoStart.h"
#include "settings/Configuration.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"
#include "skin/PanelSkin.h"
#include "sticker/FadeDriver.h"
#include "sticker/StickerList.h"
#include "sticker/StickerMenu.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>

#include <algorithm>
#include <random>

Program::Program(const ProgramPaths& paths, ProgramServices services)
    : m_paths(paths), m_services(std::move(services))
{
    m_inWorkArea = std::make_unique<WindowsInWorkArea>();
    qApp->installEventFilter(m_inWorkArea.get());
    m_tick.setInterval(Settings::tickMs);
    connect(&m_tick, &QTimer::timeout, this, &Program::onTick);
}

Program::~Program()
{
    // An open options dialog is left as Cancel leaves it, before the hot keys go for good.
    m_options.reset();
    releaseHotKeys();
    m_fileSync.reset();
    // First, so that the editors closing after it have no window to tell.
    m_notesWindow.reset();
    // The members go in reverse order of creation: editors still open before the stickers and
    // the note list they reach into, the configuration before the objects it refers to.
}

bool Program::startUp(PanelAtStart panel)
{
    createObjects();
    // Made once, for the panel's first look and for the built-in skin.
    const QImage classicSheet = classicSkinSheet(classicSheetScale(qGuiApp->devicePixelRatio()));
    createWindows(classicSheet);

    m_configuration->read(m_place);
    m_panel->move(m_place.left, m_place.top);
    setUpSkin(classicSheet);
    applyTexts();
    const bool firstStart = askLanguageOnFirstStart();
    // Without a tray to come back from, the panel always starts shown.
    m_panel->setPanelVisible(!(m_settings->trayOnStartup && QSystemTrayIcon::isSystemTrayAvailable()));
    if (panel == PanelAtStart::Show && m_panel->panelVisible()) {
        // Up before the notes are read, which takes a while for a long list, and before the hot
        // keys, whose round trips to the X server add up; the panel needs neither.
        m_panel->showPanel();
        m_panel->waitUntilDrawn();
    }
    // Their commands are connected below. Until the start ends the keys wait in the X queue, except
    // inside a start-up dialog, where a key is taken by the grab and its command not yet there.
    connectHotKeys();
    registerHotKeys();

    if (!loadNotes()) {
        return false;
    }
    if (firstStart) {
        offerImport();
    }
    m_services.autoStart->apply(m_settings->autoRun);
    m_tick.start();

    createCommands();
    connectCommands();
    // After the panel is up: the icon asks the session bus for a tray host, which may take a while.
    QMetaObject::invokeMethod(
        m_panel.get(), [this] { m_panel->createTrayIcon(*m_language); }, Qt::QueuedConnection);
    m_commands->evaluateDueNotes();
    m_panel->trackPlace();
    m_started = true;
    return true;
}

void Program::createObjects()
{
    const Clock& clock = *m_services.clock;
    m_settings =
        std::make_unique<Settings>(m_paths.resourceDir.toStdString(), m_paths.dataDir.toStdString(),
                                   m_services.screens->screenSize(), m_services.screens->workAreas());
    m_settings->decimalSeparator = QLocale().decimalPoint().at(0).toLatin1();
    m_settings->ansiCodePage = ansiCodePage();
    m_settings->alphaAvailable = windowOpacityAvailable();
    m_notes = std::make_unique<NoteList>(m_settings->notesFile, m_settings->colorScheme(0),
                                         m_settings->workArea, clock.now());
    m_notes->setBasePath(
        notesBasePath(programStateFolder(qEnvironmentVariable("XDG_STATE_HOME").toStdString(),
                                         QDir::homePath().toStdString()),
                      m_settings->notesFile));
    // Changes are stamped in UTC: the machines sharing the notes may be in other time zones.
    m_notes->setStampClock([] { return QDateTime::currentMSecsSinceEpoch(); });
    m_language = std::make_unique<LanguageTables>(m_settings->langDir);
    m_qtTranslation = std::make_unique<QtTranslation>();
    m_language->installBuiltIn();
    m_language->onTextsChanged = [this] { applyTexts(); };
    m_lastSeenDate = clock.now();
    m_configuration =
        std::make_unique<Configuration>(*m_settings, *m_notes, *m_language, *m_services.autoStart);
}

void Program::createWindows(const QImage& classicSheet)
{
    m_look = std::make_unique<PanelLook>(classicLookFrom(classicSheet, qGuiApp->devicePixelRatio()));
    m_context.reset(new ProgramContext{*m_settings, *m_notes, *m_language, m_run, m_stickerLock, *m_look,
                                       *m_services.sounds, *m_services.clock, *m_services.screens,
                                       [this] { writeConfiguration(); },
                                       [this] {
                                           if (m_notesWindow) {
                                               m_notesWindow->refresh();
                                           }
                                       },
                                       [this](const char* section) { showHelp(section); }});
    m_actions = std::make_unique<PanelActions>(nullptr);
    m_trayMenu = std::make_unique<TrayMenu>(*m_actions);
    m_stickerMenu = std::make_unique<StickerMenu>(m_notes->skins());
    m_panel = std::make_unique<MainPanel>(*m_actions, *m_trayMenu, *m_look, m_run);
    showLook();
    connect(m_panel.get(), &MainPanel::helpRequested, this, [this] { showHelp("panel"); });
    connect(m_panel.get(), &MainPanel::placeSettled, this, &Program::storePanelPlace);
    connect(m_panel.get(), &MainPanel::closeRequested, this, &Program::closeProgram);
    connect(m_actions->close, &QAction::triggered, this, &Program::closeProgram);
}

void Program::setUpSkin(const QImage& classicSheet)
{
    m_panelSkin = std::make_unique<PanelSkin>(*m_settings, *m_look, [this] { showLook(); });
    std::mt19937 random(std::random_device{}());
    if (m_panelSkin->startUp(*m_settings, random, classicSheet)) {
        m_configuration->writeSkinKeys();
    }
    // One look serves the panel, the menus and stickers on any screen, so it is drawn for the
    // sharpest screen; the others get it scaled down.
    const auto followScreens = [this] { m_panelSkin->setDevicePixelRatio(qGuiApp->devicePixelRatio()); };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, followScreens);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, followScreens);
}

void Program::showLook()
{
    m_actions->setImages(*m_look);
    m_stickerMenu->setImages(*m_look);
    m_panel->showLook();
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->refreshGlyphs();
        }
    }
    if (m_options) {
        m_options->showLook();
    }
}

HelpWindow& Program::help()
{
    if (!m_help) {
        m_help = std::make_unique<HelpWindow>();
    }
    return *m_help;
}

void Program::showHelp(const char* section)
{
    help().showPage(helpUrl(*m_settings, *m_language, section));
}

void Program::createCommands()
{
    m_stickers = std::make_unique<StickerList>(*m_context, *m_stickerMenu);
    m_fade = std::make_unique<FadeDriver>(*m_stickers, *m_settings, m_stickerLock);
    m_commands = std::make_unique<NoteCommands>(*m_context, *m_stickers, *m_fade);
    // Queued, so that the editor is gone before a sticker for its note can open or close.
    m_editors = std::make_unique<NoteEditors>(*m_context, *m_stickers, [this] {
        QMetaObject::invokeMethod(
            this, [this] { m_commands->evaluateDueNotes(); }, Qt::QueuedConnection);
    });
    m_stickers->setEditorOpener([this](NoteWindow& sticker) { m_editors->openForSticker(sticker); });
    m_stickerMenuCommands = std::make_unique<StickerMenuCommands>(*m_stickerMenu, *m_stickers, *m_context);
    m_notesWindow = std::make_unique<NotesWindowOwner>(
        NotesWindowContext{*m_context, *m_stickers, *m_editors, [this] { newNote(); }},
        *m_actions->notesEditor, m_settings->ansiCodePage);
    m_fileSync =
        std::make_unique<NotesFileSync>(*m_context, *m_stickers, *m_commands, *m_editors, *m_notesWindow);
}

OptionsDialog& Program::options()
{
    if (!m_options) {
        createOptions();
    }
    return *m_options;
}

void Program::createOptions()
{
    PanelActions* actions = m_actions.get();
    AutoStart* autoStart = m_services.autoStart.get();
    m_options = std::make_unique<OptionsDialog>(
        *m_context, *m_stickers,
        OptionsHooks{[actions](bool enabled) {
                         actions->options->setEnabled(enabled);
                         actions->about->setEnabled(enabled);
                     },
                     [this] { releaseHotKeys(); }, [this] { registerHotKeys(); },
                     [this](std::int32_t value) { return hotKeyHeldElsewhere(value); },
                     [autoStart](bool on) { autoStart->apply(on); },
                     [this](const QUrl& url) { help().openLink(url); }, m_panelSkin.get(),
                     [this] { m_configuration->writeSkinKeys(); }, [this] { return hotKeysOffer(); }});
}

void Program::showOptions(int page)
{
    // The dialog's pages need the stickers, which exist once the notes are loaded.
    if (m_stickers && !m_run.closing) {
        options().showPage(page);
    }
}

void Program::applyTexts()
{
    m_qtTranslation->follow(m_language->localeName());
    if (!m_actions) {
        return;
    }
    m_actions->applyTexts(*m_language);
    m_trayMenu->applyTexts(*m_language);
    m_stickerMenu->applyTexts(*m_language);
    m_panel->applyTexts(*m_language);
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->refreshTexts();
        }
    }
    if (m_editors) {
        m_editors->applyTexts();
    }
    if (m_notesWindow) {
        m_notesWindow->applyTexts();
    }
    if (m_options) {
        m_options->applyTexts();
    }
}

bool Program::askLanguageOnFirstStart()
{
    const QString marker = m_paths.configDir + QStringLiteral("first-start-done");
    if (QFile::exists(marker)) {
        return false;
    }
    LanguageDialog dialog(*m_language);
    if (execModal(m_run, nullptr, dialog) == QDialog::Accepted) {
        m_language->selectLanguage(dialog.selectedLanguage());
        writeConfiguration();
    }
    QDir().mkpath(m_paths.configDir);
    QFile file(marker);
    file.open(QIODevice::WriteOnly);
    return true;
}

void Program::offerImport()
{
    std::vector<ImportSource> sources;
    QString found;
    for (const ImportSource& source : foundImportSources(importPlacesHere())) {
        const std::size_t count = readImportSource(source).notes.size();
        // A folder or file left without notes is nothing to ask about.
        if (count == 0) {
            continue;
        }
        sources.push_back(source);
        found += QStringLiteral("\n    %1: %2 notes (%3)")
                     .arg(QString::fromStdString(std::string(importSourceTitle(source.kind))))
                     .arg(count)
                     .arg(QString::fromStdString(source.path));
    }
    if (sources.empty()) {
        return;
    }
    const QString title = langText(*m_language, m_language->captions(Caption::ProgramTitle));
    PlainMessageBox question(
        QMessageBox::Question, title,
        QStringLiteral("Notes of other note programs were found on this computer:%1\n\nImport them now? "
                       "This can also be done later with Import Notes\u2026 in the notes window.")
            .arg(found),
        QMessageBox::Yes | QMessageBox::No);
    if (execModal(m_run, nullptr, question) != QMessageBox::Yes) {
        return;
    }
    QStringList reports;
    for (const ImportSource& source : sources) {
        reports << QStringLiteral("%1: %2").arg(
            QString::fromStdString(std::string(importSourceTitle(source.kind))),
            importReport(importNotes(*m_context, source), *m_language));
    }
    PlainMessageBox done(QMessageBox::Information, title, reports.join(QStringLiteral("\n\n")),
                         QMessageBox::Ok);
    execModal(m_run, nullptr, done);
}

void Program::tellAtStart(const QString& title, const QString& text)
{
    PlainMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setAccessibleName(programText(*m_language, ProgramText::NotesFileMessage));
    execModal(m_run, nullptr, box);
    // Seen: the backup, perhaps the only good version, stays until a save with notes follows.
    m_notes->keepBackupUntilSaveWithNotes();
}

bool Program::loadNotes()
{
    const int loaded = m_notes->load();
    const QString title = langText(*m_language, m_language->captions(Caption::ProgramTitle));
    const std::string backup = m_notes->fileName() + ".bak";
    const bool backupHoldsNotes = fileStampOf(backup).size > static_cast<std::int64_t>(NoteList::headerSize);
    const QString fileName = QFile::decodeName(m_notes->fileName().c_str());
    const QString backupText = QStringLiteral("\n\n") + programText(*m_language, ProgramText::LastGoodVersion)
                                                            .arg(QFile::decodeName(backup.c_str()), fileName);
    if (loaded == -1 && QFile::exists(QFile::decodeName(m_notes->fileName().c_str()))) {
        // A notes file that exists but cannot be read (or is too short to be one) would be
        // replaced by the next saves; it is kept aside instead, and the program starts with a new one.
        const std::string aside = moveAside(m_notes->fileName(), ".unreadable");
        m_notes->load();
        QString text = programText(*m_language, ProgramText::NotesFileUnreadable).arg(fileName);
        if (!aside.empty()) {
            text += QStringLiteral("\n\n") +
                    programText(*m_language, ProgramText::FileKeptAs).arg(QFile::decodeName(aside.c_str()));
        }
        tellAtStart(title, backupHoldsNotes ? text + backupText : text);
        return true;
    }
    if (loaded == 0 && m_notes->count() == 0 && backupHoldsNotes) {
        tellAtStart(title, programText(*m_language, ProgramText::NotesFileEmpty).arg(fileName) + backupText);
        return true;
    }
    if (loaded >= -1) {
        return true;
    }
    PlainMessageBox path(QMessageBox::Information, title, fileName,
                         QMessageBox::Ok);
    execModal(m_run, nullptr, path);
    // The damaged file is kept aside rather than deleted, so that the notes can still be recovered.
    const std::string damaged = moveAside(m_notes->fileName(), ".damaged");
    QString text = langText(*m_language, m_language->dialogs(Dialog::NotesFileDamaged));
    if (backupHoldsNotes) {
        // The backup survives the next saves while the new list is empty (NoteList::save).
        text += backupText;
    }
    if (!damaged.empty()) {
        text += QStringLiteral("\n\n") +
                programText(*m_language, ProgramText::DamagedFileKeptAs).arg(QFile::decodeName(damaged.c_str()));
    }
    PlainMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    execModal(m_run, nullptr, box);
    return false;
}

void Program::newNote()
{
    Note note = m_notes->defaultNote;
    m_commands->placeNote(note);
    m_editors->open(EditorMode::AddNew, note);
}

void Program::connectCommands()
{
    connect(m_actions->newNote, &QAction::triggered, this, &Program::newNote);
    NoteCommands* commands = m_commands.get();
    NotesWindowOwner* notesWindow = m_notesWindow.get();
    // Each command changes notes or stickers that the notes window lists.
    const auto thenRefresh = [notesWindow](auto command) {
        return [notesWindow, command] {
            command();
            notesWindow->refresh();
        };
    };
    connect(m_actions->quickNote, &QAction::triggered, this,
            thenRefresh([commands] { commands->quickNote(); }));
    connect(m_actions->clipboardNote, &QAction::triggered, this,
            thenRefresh([commands] { commands->clipboardNote(); }));
    connect(m_actions->showScheduled, &QAction::triggered, this,
            thenRefresh([commands] { commands->showScheduled(); }));
    connect(m_actions->showAll, &QAction::triggered, this, thenRefresh([commands] { commands->showAll(); }));
    connect(m_actions->hideAll, &QAction::triggered, this, thenRefresh([commands] { commands->hideAll(); }));
    connect(m_actions->options, &QAction::triggered, this,
            [this] { showOptions(std::clamp(m_settings->optionsTab, 0, int{OptionsDialog::SkinBrowser})); });
    connect(m_actions->about, &QAction::triggered, this, [this] { showOptions(OptionsDialog::About); });
    connect(m_actions->notesEditor, &QAction::triggered, this, [this] {
        QMutexLocker lock(&m_stickerLock);
        m_notesWindow->open();
    });
}

void Program::connectHotKeys()
{
    GlobalHotKeys& keys = *m_services.hotKeys;
    keys.onActivated = [this](std::int32_t value) { dispatchHotKey(value); };
    keys.onIdActivated = [this](int hotKey) {
        if (QAction* action = hotKeyAction(hotKey)) {
            action->trigger();
        }
    };
    // New triggers from the desktop, or a refusal: the menus show what now works. While the options
    // dialog is shown the hot keys stay released; it registers them when it goes.
    keys.onChanged = [this] {
        if (!m_options || !m_options->isVisible()) {
            registerHotKeys();
        }
    };
    keys.onRefused = [this] { tellHotKeysRefused(); };
    // A desktop that keeps the shortcuts lists them under the texts of the panel's commands.
    const std::pair<Settings::HotKey, int> descriptions[] = {
        {Settings::HotNewNote, Hint::AddNewNote},
        {Settings::HotQuickNote, Hint::QuickNote},
        {Settings::HotClipboardNote, Hint::ClipboardNote},
        {Settings::HotEditor, Hint::NotesEditor},
        {Settings::HotOptions, Hint::Options},
    };
    for (const auto& [which, hint] : descriptions) {
        keys.describe(which, langText(*m_language, m_language->texts(hint)));
    }
}

void Program::registerHotKeys()
{
    GlobalHotKeys& keys = *m_services.hotKeys;
    QStringList heldDefaults;
    for (const Settings::HotKey which : {Settings::HotOptions, Settings::HotEditor, Settings::HotNewNote,
                                         Settings::HotQuickNote, Settings::HotClipboardNote}) {
        const std::int32_t value = m_settings->hotKeys[which];
        const bool registered = keys.registerHotKey(which, value);
        if (keys.desktopDecides()) {
            m_actions->setHotKey(hotKeyAction(which), 0, keys.triggerDescription(which));
        } else if (registered || value == 0 || !keys.canRegister()) {
            m_actions->setHotKey(hotKeyAction(which), registered ? value : 0);
        } else {
            m_actions->setHeldHotKey(hotKeyAction(which), value);
            if (value == Settings::defaultHotKeys[which]) {
                heldDefaults << shownHotKeyText(value);
            }
        }
    }
    if (!heldDefaults.isEmpty()) {
        tellHeldHotKeysOnce(heldDefaults);
    }
}

void Program::tellHeldHotKeysOnce(const QStringList& keys)
{
    // Desktops keep some function keys for themselves; that is said once, not at every start.
    const QString marker = m_paths.configDir + QStringLiteral("held-hot-keys-told");
    if (QFile::exists(marker)) {
        return;
    }
    QDir().mkpath(m_paths.configDir);
    QFile(marker).open(QIODevice::WriteOnly);
    auto* message = new PlainMessageBox(
        QMessageBox::Information, langText(*m_language, m_language->captions(Caption::ProgramTitle)),
        programText(*m_language, ProgramText::HeldHotKeys).arg(keys.join(QStringLiteral(", "))),
        QMessageBox::Ok);
    QPushButton* options = message->addButton(programText(*m_language, ProgramText::OpenOptions), QMessageBox::ActionRole);
    connect(options, &QPushButton::clicked, this, [this] { showOptions(OptionsDialog::Others); });
    // Esc and the window's close button leave it as OK does.
    message->setEscapeButton(QMessageBox::Ok);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setModal(false);
    message->setAccessibleName(programText(*m_language, ProgramText::HeldHotKeysMessage));
    // A word at start-up, not a question: the keyboard stays where the user has it.
    message->setAttribute(Qt::WA_ShowWithoutActivating);
    message->show();
}

QAction* Program::hotKeyAction(int hotKey) const
{
    switch (hotKey) {
    case Settings::HotNewNote:
        return m_actions->newNote;
    case Settings::HotEditor:
        return m_actions->notesEditor;
    case Settings::HotOptions:
        return m_actions->options;
    case Settings::HotQuickNote:
        return m_actions->quickNote;
    case Settings::HotClipboardNote:
        return m_actions->clipboardNote;
    default:
        return nullptr;
    }
}

HotKeysOffer Program::hotKeysOffer() const
{
    const GlobalHotKeys& keys = *m_services.hotKeys;
    HotKeysOffer offer;
    if (keys.desktopDecides()) {
        offer.kind = HotKeysOffer::Kind::DesktopDecides;
        for (int i = 0; i < hotKeyRowCount; ++i) {
            offer.triggers[static_cast<std::size_t>(i)] = keys.triggerDescription(hotKeyRowSettings[i]);
        }
        if (keys.canConfigure()) {
            offer.configure = [this] { m_services.hotKeys->configure(); };
        }
    } else if (!keys.canRegister()) {
        offer.kind = HotKeysOffer::Kind::NoHotKeys;
    }
    return offer;
}

void Program::tellHotKeysRefused()
{
    const QString fallback =
        m_services.hotKeys->canRegister()
            ? QStringLiteral("The hot keys set in the options work only while a window of an X11 program has "
                             "the keyboard.")
            : QStringLiteral("There are no global hot keys here.");
    auto* message = new PlainMessageBox(
        QMessageBox::Information, langText(*m_language, m_language->captions(Caption::ProgramTitle)),
        QStringLiteral("The desktop did not give Memvara Lite its global shortcuts. %1\n\nEvery command "
                       "stays in the panel and the tray menu, and the desktop's own keyboard settings can "
                       "run \"memvara-lite --quick-note\", --new-note, --clipboard-note, --notes-window or "
                       "--options.")
            .arg(fallback),
        QMessageBox::Ok);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setModal(false);
    message->setAccessibleName(QStringLiteral("Hot keys message"));
    message->show();
}

void Program::releaseHotKeys()
{
    for (int id = 0; id < Settings::HotKeyCount; ++id) {
        m_services.hotKeys->unregisterHotKey(id);
    }
}

bool Program::hotKeyHeldElsewhere(std::int32_t value)
{
    // Claimed for a moment under an id of its own: the five are released while this is asked, so
    // a refusal means another program holds the combination.
    GlobalHotKeys& keys = *m_services.hotKeys;
    if (!keys.canRegister() || value == 0) {
        return false;
    }
    const bool free = keys.registerHotKey(Settings::HotKeyCount, value);
    keys.unregisterHotKey(Settings::HotKeyCount);
    return !free;
}

void Program::dispatchHotKey(std::int32_t value)
{
    for (const Settings::HotKey which : {Settings::HotClipboardNote, Settings::HotQuickNote,
                                         Settings::HotNewNote, Settings::HotEditor, Settings::HotOptions}) {
        if (m_settings->hotKeys[which] == value) {
            hotKeyAction(which)->trigger();
            return;
        }
    }
}

void Program::onTick()
{
    m_panel->watchTray();
    m_commands->tick(m_lastSeenDate);
    m_fileSync->check();
    m_notesWindow->refreshIfChanged();
}

void Program::saveIfDirty()
{
    QMutexLocker lock(&m_stickerLock);
    if (m_notes && m_notes->dirty) {
        m_notes->save();
    }
}

void Program::keepTyped()
{
    QMutexLocker lock(&m_stickerLock);
    if (m_editors) {
        m_editors->keepTyped();
    }
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->keepTyped();
        }
    }
}

void Program::commitData()
{
    keepTyped();
    saveIfDirty();
}

void Program::closeProgram()
{
    if (m_run.closing) {
        return;
    }
    keepTyped();
    // Settings the options dialog changed for a trial go back before anything is saved.
    if (m_options) {
        m_options->leave();
    }
    m_run.closing = true;
    m_tick.stop();
    // Places the window manager changed in the last moments are stored before the last save.
    if (m_panel) {
        m_panel->flushPlace();
    }
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->flushPlace();
        }
    }
    if (m_started) {
        onTick();
    }
    saveIfDirty();
    // exit() rather than quit(): quitting would first ask every window to close, and a sticker
    // answers a close request by closing itself as the user would.
    QCoreApplication::exit(0);
}

void Program::showPanel()
{
    if (m_panel) {
        m_panel->showPanel();
    }
}

void Program::writeConfiguration()
{
    m_configuration->write(m_place);
    if (m_options) {
        m_options->configurationWritten();
    }
}

void Program::storePanelPlace(QPoint place)
{
    // A place read where the window system keeps none is made up; the stored one stays.
    if (!m_started || !windowPlacesKept() || place == QPoint(m_place.left, m_place.top)) {
        return;
    }
    m_place.left = place.x();
    m_place.top = place.y();
    writeConfiguration();
}
