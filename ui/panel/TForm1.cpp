/*
 * The panel window, a small frameless tool window kept on top. Its buttons and tray menu trigger
 * PanelActions, and it owns the tray icon, the global hot keys and the scheduler timer. startUp
 * builds everything in a fixed order, because each object takes references to the ones made before
 * it: settings, notes, language and menus, then the look and buttons, configuration, notes
 * loading, stickers, fade, commands, editor context and sticker-menu commands, and last the tray,
 * the first due check and the hot keys. Timer1 drives NoteCommands::tick; closeProgram stops it,
 * flushes places, runs one last tick and saves, and the destructor frees the objects in reverse.
 */
#include "panel/TForm1.h"

#include "GlobalHotKeys.h"
#include "HelpUrl.h"
#include "LangText.h"
#include "LocalClock.h"
#include "ScreenArea.h"
#include "SoundPlayer.h"
#include "WindowOpacity.h"
#include "dialogs/TFormNew.h"
#include "dialogs/TLangF.h"
#include "hotkeys/VirtualKeys.h"
#include "io/MoveAside.h"
#include "model/TNote.h"
#include "panel/NoteCommands.h"
#include "panel/PanelActions.h"
#include "panel/PanelMenus.h"
#include "panel/StickerMenuCommands.h"
#include "settings/AutoStart.h"
#include "settings/Configuration.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"
#include "sticker/FadeDriver.h"
#include "sticker/StickerList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QWindow>

namespace {

// The size fits the button layout in buildPanel, whose rightmost button ends at x = 225.
constexpr QSize panelSize(228, 46);
constexpr QRgb panelColor = qRgb(0x00, 0x66, 0x18);
// A pause this long after the last move event counts as the end of a move the window manager runs.
constexpr int moveSettleMs = 400;
// The tray tool tip is cut to this many characters.
constexpr int trayTipLength = 63;

} // namespace

TForm1::TForm1(const ProgramPaths& paths, std::unique_ptr<GlobalHotKeys> hotKeys,
               std::unique_ptr<AutoStart> autoStart, std::unique_ptr<SoundPlayer> sounds)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), m_paths(paths),
      m_hotKeys(std::move(hotKeys)), m_autoStart(std::move(autoStart)), m_sounds(std::move(sounds)),
      m_actions(new PanelActions(this)), m_menus(nullptr)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Memvara Lite Panel"));
    setFixedSize(panelSize);
    // The panel is seldom the active window, and its buttons are explained only by their hints.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The timer is only set up here; startUp starts it once the notes are loaded.
    Timer1.setInterval(MVARS::tickMs);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    m_moveSettled.setSingleShot(true);
    m_moveSettled.setInterval(moveSettleMs);
    // Each move restarts this single-shot timer, so storePanelPlace runs only after the panel has
    // been still for 400 ms.
    connect(&m_moveSettled, &QTimer::timeout, this, &TForm1::storePanelPlace);
    connect(m_actions->pMinimize, &QAction::triggered, this, &TForm1::hidePanel);
    connect(m_actions->pRestore, &QAction::triggered, this, &TForm1::showPanel);
    connect(m_actions->pClose, &QAction::triggered, this, &TForm1::closeProgram);
}

TForm1::~TForm1()
{
    // The tray icon and the hot keys, whose callback calls dispatchHotKey and reads MV, are
    // released before any note object.
    delete m_trayIcon;
    // Every id from 0 to HotKeyCount - 1 is unregistered, whether or not its registration
    // succeeded.
    for (int id = 0; id < MVARS::HotKeyCount; ++id) {
        m_hotKeys->unregisterHotKey(id);
    }
    m_hotKeys.reset();
    // Editors still open go first: they reach into the objects freed below.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<TFormNew*>(window)) {
            editor->mode = EditorMode::StickerGone;
            delete editor;
        }
    }
    // Sticker-menu commands and note commands go before the fade driver and stickers they refer
    // to, and the settings object goes last, since the others were built from it.
    m_stickerMenu.reset();
    m_commands.reset();
    m_fade.reset();
    m_stickers.reset();
    N.reset();
    ML.reset();
    m_configuration.reset();
    MV.reset();
}

bool TForm1::startUp()
{
    createObjects();
    buildPanel();

    // The stored panel place is read into m_place before the panel is moved there.
    m_configuration->read(m_place);
    move(m_place.left, m_place.top);
    applyTexts();
    // The first-start dialog runs after applyTexts; a language chosen there reaches the texts
    // again through ML->onTextsChanged.
    askLanguageOnFirstStart();

    // On a damaged notes file, startUp returns before the timer, the stickers or the tray exist.
    if (!loadNotes()) {
        return false;
    }
    m_autoStart->apply(MV->autoRun);
    Timer1.start();

    // Stickers, fade driver, note commands and editors all share m_stickerLock.
    m_stickers = std::make_unique<StickerList>(*MV, *N, *ML, m_stickerLock, *m_look, *m_menus, *m_sounds);
    m_fade = std::make_unique<FadeDriver>(*m_stickers, *MV, m_stickerLock);
    m_commands = std::make_unique<NoteCommands>(*MV, *N, *m_stickers, *m_fade, m_stickerLock, *m_sounds);
    m_editorContext.reset(new EditorContext{
        *MV, *N, *ML, m_stickerLock, *m_sounds, *m_stickers, *m_look, [this] { writeConfiguration(); },
        // Queued, so that the editor is gone before a sticker for
        // its note can open or close.
        [this] {
            // The queued call runs on a later pass of the event loop, after the editor's own
            // handling has finished.
            QMetaObject::invokeMethod(
                this, [this] { m_commands->evaluateDueNotes(); }, Qt::QueuedConnection);
        }});
    // The sticker list receives the editor context only after the context, which itself holds the
    // sticker list, exists.
    m_stickers->setEditorContext(*m_editorContext);
    m_stickerMenu = std::make_unique<StickerMenuCommands>(*m_menus, *m_stickers, *MV, *N, *ML, *m_look,
                                                          m_stickerLock, nullptr);
    connectCommands();
    createTrayIcon();
    // Without a tray to come back from, the panel always starts shown.
    m_panelVisible = !(MV->trayOnStartup && QSystemTrayIcon::isSystemTrayAvailable());
    m_commands->evaluateDueNotes();
    registerHotKeys();
    // m_started is set last. storePanelPlace, moveEvent and closeProgram's final tick depend on
    // it, so the move to the stored place during start-up is never written back.
    m_started = true;
    return true;
}

void TForm1::createObjects()
{
    const AreaSize screenSize = currentScreenSize();
    const AreaSize workArea = currentWorkArea();

    MV = std::make_unique<MVARS>(m_paths.exeDir.toStdString(), m_paths.dataDir.toStdString(), screenSize,
                                 workArea);
    // The decimal separator is the first character of the locale's decimal point, as a Latin-1
    // byte.
    MV->decimalSeparator = QLocale().decimalPoint().at(0).toLatin1();
    MV->alphaAvailable = windowOpacityAvailable();
    N = std::make_unique<TNote>(MV->notesFile, MV->colorScheme(0), workArea, localDateTimeNow());
    ML = std::make_unique<MLanguage>(MV->langDir);
    ML->installBuiltIn();
    // Whenever the language tables change their texts, the panel, menus, stickers and editors are
    // relabelled.
    ML->onTextsChanged = [this] { applyTexts(); };
    // PanelMenus needs the skin list, so it is made after the notes object.
    m_menus = new PanelMenus(*m_actions, N->skins(), this);
    // lastSeenDate starts at the current time, so the first tick compares against the moment of
    // start-up.
    lastSeenDate = localDateTimeNow();
    m_configuration = std::make_unique<Configuration>(*MV, *N, *ML, *m_autoStart);
}

void TForm1::buildPanel()
{
    m_look = std::make_unique<PanelLook>(PanelLook::fromSheet(classicSkinSheet()));
    m_actions->setImages(*m_look);
    m_menus->setImages(*m_look);

    struct Button
    {
        QAction* action;
        QRect place;
    };
    const PanelActions& a = *m_actions;
    // These are places in panel coordinates. The two title buttons are 14 px wide in the top row;
    // the nine note buttons are 23 px apart in three groups with 8 px gaps, for example 48 + 23 =
    // 71, and the next group starts at 79.
    const std::array<Button, 11> buttons{{
        {a.pMinimize, {194, 4, 14, 14}},
        {a.pClose, {210, 4, 14, 14}},
        {a.NewNote, {2, 20, 23, 23}},
        {a.NewQNote, {25, 20, 23, 23}},
        {a.NewCNote, {48, 20, 23, 23}},
        {a.Scheduled, {79, 20, 23, 23}},
        {a.ShowAll, {102, 20, 23, 23}},
        {a.HideAll, {125, 20, 23, 23}},
        {a.Editor, {156, 20, 23, 23}},
        {a.Options, {179, 20, 23, 23}},
        {a.About, {202, 20, 23, 23}},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(buttons[i].place);
        m_buttons[i] = button;
    }
    // The two small title buttons have glyphs of their own, so they only trigger their actions.
    for (std::size_t i = 0; i < 2; ++i) {
        // Indices 0 and 1 are minimize and close, whose click only triggers the action.
        connect(m_buttons[i], &QToolButton::clicked, buttons[i].action, &QAction::trigger);
        m_buttons[i]->setIcon(QIcon(i == 0 ? m_look->minimizeGlyph : m_look->closeGlyph));
        m_buttons[i]->setIconSize({10, 10});
    }
    for (std::size_t i = 2; i < m_buttons.size(); ++i) {
        // With a default action, each button takes its icon, text, tool tip and enabled state from
        // the action.
        m_buttons[i]->setDefaultAction(buttons[i].action);
        m_buttons[i]->setIconSize({16, 16});
    }
    setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid transparent; border-radius: 3px; }"
        "QToolButton:hover { background: rgba(255,255,255,40); border-color: rgba(255,255,255,90); }"
        "QToolButton:pressed { background: rgba(0,0,0,60); }"));
}

void TForm1::applyTexts()
{
    // applyTexts can be called before the language object exists, and then does nothing.
    if (!ML) {
        return;
    }
    m_actions->applyTexts(*ML);
    m_menus->applyTexts(*ML);
    // On the first call from startUp no sticker list exists yet.
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->refreshTexts();
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<TFormNew*>(window)) {
            editor->applyTexts();
        }
    }
    // Buttons show their action's hint; the action's text belongs to the tray menu.
    m_buttons[0]->setToolTip(m_actions->pMinimize->toolTip());
    m_buttons[1]->setToolTip(m_actions->pClose->toolTip());
    if (m_trayIcon != nullptr) {
        m_trayIcon->setToolTip(langText(*ML, ML->texts(10)).left(trayTipLength));
    }
}

void TForm1::askLanguageOnFirstStart()
{
    // The marker file in configDir records that the first-start dialog has been shown.
    const QString marker = m_paths.configDir + QStringLiteral("first-start-done");
    if (QFile::exists(marker)) {
        return;
    }
    TLangF dialog(*ML);
    // If the dialog is rejected, the language stays as it is, but the marker is still written, so
    // the dialog appears only once.
    if (dialog.exec() == QDialog::Accepted) {
        ML->selectLanguage(dialog.selectedLanguage());
        writeConfiguration();
    }
    QDir().mkpath(m_paths.configDir);
    QFile file(marker);
    // Opening the file write-only creates it empty; the QFile closes it when it goes out of scope.
    file.open(QIODevice::WriteOnly);
}

bool TForm1::loadNotes()
{
    // A load result of -1 or above lets start-up go on, and anything below -1 stops it.
    const int loaded = N->load();
    // -1 with an existing file means it could not be read; -1 with no file is a first start.
    if (loaded == -1 && QFile::exists(QFile::decodeName(N->fileName().c_str()))) {
        // A notes file that exists but cannot be read would be replaced by the next saves; it is
        // kept aside instead, and the program starts with a new one.
        moveAside(N->fileName(), ".unreadable");
        // The result of the second load is not checked.
        N->load();
        return true;
    }
    if (loaded >= -1) {
        return true;
    }
    // The first box names the file, and the second gives the language's message about it.
    const QString title = langText(*ML, ML->captions(0));
    QMessageBox::information(nullptr, title, QFile::decodeName(N->fileName().c_str()));
    QMessageBox::critical(nullptr, title, langText(*ML, ML->dialogs(14)));
    // The damaged file is kept aside rather than deleted, so that the notes can still be recovered.
    moveAside(N->fileName(), ".damaged");
    return false;
}

void TForm1::createTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(m_look->trayIcon, this);
    // The context menu stays owned by PanelMenus.
    m_trayIcon->setContextMenu(m_menus->PopupMenu1);
    m_trayIcon->setToolTip(langText(*ML, ML->texts(10)).left(trayTipLength));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            // A plain click on the tray icon toggles the panel between shown and hidden.
            m_panelVisible ? hidePanel() : showPanel();
        }
    });
    m_trayIcon->show();
    // If no tray exists yet, the flag makes Timer1Timer announce the icon once a tray appears.
    m_trayLost = !QSystemTrayIcon::isSystemTrayAvailable();
}

void TForm1::NewNoteExecute()
{
    auto* editor = new TFormNew(*m_editorContext, EditorMode::AddNew);
    // The editor starts from a copy of the default note, given a colour and place by placeNote.
    editor->workNote = N->defaultNote;
    m_commands->placeNote(editor->workNote);
    m_newNoteEditor = editor;
    editor->show();
}

void TForm1::connectCommands()
{
    connect(m_actions->NewNote, &QAction::triggered, this, &TForm1::NewNoteExecute);
    NoteCommands* commands = m_commands.get();
    connect(m_actions->NewQNote, &QAction::triggered, this, [commands] { commands->quickNote(); });
    connect(m_actions->NewCNote, &QAction::triggered, this, [commands] { commands->clipboardNote(); });
    connect(m_actions->Scheduled, &QAction::triggered, this, [commands] { commands->showScheduled(); });
    connect(m_actions->ShowAll, &QAction::triggered, this, [commands] { commands->showAll(); });
    connect(m_actions->HideAll, &QAction::triggered, this, [commands] { commands->hideAll(); });
}

void TForm1::registerHotKeys()
{
    // The callback is set before any key is registered, so even the first activation is
    // dispatched.
    m_hotKeys->onActivated = [this](std::int32_t value) { dispatchHotKey(value); };
    const std::pair<MVARS::HotKey, QAction*> order[] = {
        {MVARS::HotOptions, m_actions->Options},        {MVARS::HotEditor, m_actions->Editor},
        {MVARS::HotNewNote, m_actions->NewNote},        {MVARS::HotQuickNote, m_actions->NewQNote},
        {MVARS::HotClipboardNote, m_actions->NewCNote},
    };
    for (const auto& [which, action] : order) {
        const std::int32_t value = MV->hotKeys[which];
        const bool registered = m_hotKeys->registerHotKey(which, value);
        // A key that fails to register gets an empty shortcut text, so no hot key is named for
        // that action.
        m_actions->setShortcutText(action,
                                   registered ? QString::fromStdString(hotKeyText(value)) : QString());
    }
}

void TForm1::dispatchHotKey(std::int32_t value)
{
    if (!MV) {
        return;
    }
    // When two hot keys hold the same value, the first in this list wins; for example, with the
    // clipboard and quick note keys equal, a clipboard note is made.
    const std::pair<MVARS::HotKey, QAction*> order[] = {
        {MVARS::HotClipboardNote, m_actions->NewCNote}, {MVARS::HotQuickNote, m_actions->NewQNote},
        {MVARS::HotNewNote, m_actions->NewNote},        {MVARS::HotEditor, m_actions->Editor},
        {MVARS::HotOptions, m_actions->Options},
    };
    for (const auto& [which, action] : order) {
        if (MV->hotKeys[which] == value) {
            action->trigger();
            return;
        }
    }
}

void TForm1::Timer1Timer()
{
    // A tray host that went away and came back needs the icon announced again.
    if (m_trayIcon != nullptr) {
        // A missing tray marks the icon as lost, and the next tick that finds a tray hides and
        // shows the icon again.
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            m_trayLost = true;
        } else if (m_trayLost) {
            m_trayIcon->hide();
            m_trayIcon->show();
            m_trayLost = false;
        }
    }
    if (m_commands) {
        // lastSeenDate is passed by reference, so tick can update it.
        m_commands->tick(lastSeenDate);
    }
}

void TForm1::saveIfDirty()
{
    // The save runs under the lock the stickers and commands use.
    QMutexLocker lock(&m_stickerLock);
    if (N && N->dirty) {
        N->save();
    }
}

void TForm1::closeProgram()
{
    // This guards against a second run, such as the close event that arrives while the program is
    // leaving.
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (MV) {
        // The closing flag is set in the settings object shared with the other objects.
        MV->closing = true;
    }
    // The timer is stopped first, so no regular tick can run between the steps below.
    Timer1.stop();
    // Places the window manager changed in the last moments are stored before the last save.
    if (m_moveSettled.isActive()) {
        m_moveSettled.stop();
        storePanelPlace();
    }
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->flushPlace();
        }
    }
    if (m_started) {
        // One last tick is run by hand, and only after a finished start-up, so its changes are
        // included in the save that follows.
        Timer1Timer();
    }
    saveIfDirty();
    // exit() rather than quit(): quitting would first ask every window to close, and a sticker
    // answers a close request by closing itself as the user would.
    QCoreApplication::exit(0);
}

void TForm1::showPanel()
{
    m_panelVisible = true;
    show();
    raise();
    activateWindow();
}

void TForm1::hidePanel()
{
    m_panelVisible = false;
    hide();
}

void TForm1::writeConfiguration()
{
    m_configuration->write(m_place);
}

void TForm1::storePanelPlace()
{
    // Nothing is written before start-up has finished or when the place has not changed.
    if (!m_started || (pos() == QPoint(m_place.left, m_place.top))) {
        return;
    }
    m_place.left = pos().x();
    m_place.top = pos().y();
    writeConfiguration();
}

void TForm1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill shows wherever the background pixmap does not cover, and all of the panel before
    // the look is loaded.
    painter.fillRect(rect(), QColor(panelColor));
    if (m_look) {
        painter.drawPixmap(0, 0, m_look->background);
    }
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The window manager moves the panel when it can; otherwise the panel follows the mouse.
    m_manualDrag = windowHandle() == nullptr || !windowHandle()->startSystemMove();
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    if (m_manualDrag && (event->buttons() & Qt::LeftButton)) {
        // For example, a press at (500,300) on a panel at (450,280) keeps the offset (50,20), and
        // the mouse at (600,400) then moves the panel to (550,380).
        move(event->globalPosition().toPoint() - m_dragOffset);
    }
}

void TForm1::mouseReleaseEvent(QMouseEvent*)
{
    if (m_manualDrag) {
        m_manualDrag = false;
        // A manual drag stores the place at release, while moves the window manager runs are
        // stored by the settle timer.
        storePanelPlace();
    }
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A system move reports no end; the place is stored once the panel has stopped moving.
    if (m_started && !m_manualDrag) {
        m_moveSettled.start();
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && MV) {
        // F1 opens the help page for "panel", and the key goes no further.
        QDesktopServices::openUrl(helpUrl(*MV, "panel"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Quitting closes every window first; only a close that does not come from there starts the
    // orderly stop.
    if (m_closing) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the window open, and closeProgram ends the event loop itself.
    event->ignore();
    closeProgram();
}
