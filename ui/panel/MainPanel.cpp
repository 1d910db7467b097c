#include "panel/MainPanel.h"

#include "GlobalHotKeys.h"
#include "HelpUrl.h"
#include "LangText.h"
#include "LocalClock.h"
#include "NoteText.h"
#include "ScreenArea.h"
#include "SoundPlayer.h"
#include "WindowOpacity.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/LanguageDialog.h"
#include "hotkeys/VirtualKeys.h"
#include "io/MoveAside.h"
#include "model/NoteList.h"
#include "panel/NoteCommands.h"
#include "panel/PanelActions.h"
#include "panel/PanelMenus.h"
#include "panel/StickerMenuCommands.h"
#include "settings/AutoStart.h"
#include "settings/Configuration.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"
#include "skin/PanelSkin.h"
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

#include <random>

namespace {

constexpr QSize panelSize(228, 46);
constexpr QRgb panelColor = qRgb(0x00, 0x66, 0x18);
constexpr int moveSettleMs = 400;
constexpr int trayTipLength = 63;

} // namespace

MainPanel::MainPanel(const ProgramPaths& paths, std::unique_ptr<GlobalHotKeys> hotKeys,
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
    Timer1.setInterval(Settings::tickMs);
    connect(&Timer1, &QTimer::timeout, this, &MainPanel::Timer1Timer);
    m_moveSettled.setSingleShot(true);
    m_moveSettled.setInterval(moveSettleMs);
    connect(&m_moveSettled, &QTimer::timeout, this, &MainPanel::storePanelPlace);
    connect(m_actions->pMinimize, &QAction::triggered, this, &MainPanel::hidePanel);
    connect(m_actions->pRestore, &QAction::triggered, this, &MainPanel::showPanel);
    connect(m_actions->pClose, &QAction::triggered, this, &MainPanel::closeProgram);
}

MainPanel::~MainPanel()
{
    delete m_trayIcon;
    for (int id = 0; id < Settings::HotKeyCount; ++id) {
        m_hotKeys->unregisterHotKey(id);
    }
    m_hotKeys.reset();
    // Editors still open go first: they reach into the objects freed below.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<NoteEditor*>(window)) {
            editor->mode = EditorMode::StickerGone;
            delete editor;
        }
    }
    m_stickerMenu.reset();
    m_commands.reset();
    m_fade.reset();
    m_stickers.reset();
    notes.reset();
    language.reset();
    m_configuration.reset();
    settings.reset();
}

bool MainPanel::startUp()
{
    createObjects();
    buildPanel();

    m_configuration->read(m_place);
    move(m_place.left, m_place.top);
    setUpSkin();
    applyTexts();
    askLanguageOnFirstStart();

    if (!loadNotes()) {
        return false;
    }
    m_autoStart->apply(settings->autoRun);
    Timer1.start();

    m_stickers = std::make_unique<StickerList>(*settings, *notes, *language, m_stickerLock, *m_look, *m_menus, *m_sounds);
    m_fade = std::make_unique<FadeDriver>(*m_stickers, *settings, m_stickerLock);
    m_commands = std::make_unique<NoteCommands>(*settings, *notes, *m_stickers, *m_fade, m_stickerLock, *m_sounds);
    m_editorContext.reset(new EditorContext{
        *settings, *notes, *language, m_stickerLock, *m_sounds, *m_stickers, *m_look, [this] { writeConfiguration(); },
        // Queued, so that the editor is gone before a sticker for
        // its note can open or close.
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { m_commands->evaluateDueNotes(); }, Qt::QueuedConnection);
        }});
    m_stickers->setEditorContext(*m_editorContext);
    m_stickerMenu = std::make_unique<StickerMenuCommands>(*m_menus, *m_stickers, *settings, *notes, *language, *m_look,
                                                          m_stickerLock, nullptr);
    connectCommands();
    createTrayIcon();
    // Without a tray to come back from, the panel always starts shown.
    m_panelVisible = !(settings->trayOnStartup && QSystemTrayIcon::isSystemTrayAvailable());
    m_commands->evaluateDueNotes();
    registerHotKeys();
    m_started = true;
    return true;
}

void MainPanel::createObjects()
{
    const AreaSize screenSize = currentScreenSize();
    const AreaSize workArea = currentWorkArea();

    settings = std::make_unique<Settings>(m_paths.exeDir.toStdString(), m_paths.dataDir.toStdString(), screenSize,
                                 workArea);
    settings->decimalSeparator = QLocale().decimalPoint().at(0).toLatin1();
    settings->ansiCodePage = ansiCodePage();
    settings->alphaAvailable = windowOpacityAvailable();
    notes = std::make_unique<NoteList>(settings->notesFile, settings->colorScheme(0), workArea, localDateTimeNow());
    language = std::make_unique<LanguageTables>(settings->langDir);
    language->installBuiltIn();
    language->onTextsChanged = [this] { applyTexts(); };
    m_menus = new PanelMenus(*m_actions, notes->skins(), this);
    lastSeenDate = localDateTimeNow();
    m_configuration = std::make_unique<Configuration>(*settings, *notes, *language, *m_autoStart);
}

void MainPanel::buildPanel()
{
    m_look = std::make_unique<PanelLook>(PanelLook::fromSheet(classicSkinSheet()));

    struct Button
    {
        QAction* action;
        QRect place;
    };
    const PanelActions& a = *m_actions;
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
}

void MainPanel::setUpSkin()
{
    m_panelSkin = std::make_unique<PanelSkin>(*settings, *m_look, [this] { showLook(); });
    std::mt19937 random(std::random_device{}());
    if (m_panelSkin->startUp(*settings, random)) {
        m_configuration->writeSkinKeys();
    }
}

void MainPanel::showLook()
{
    m_actions->setImages(*m_look);
    m_menus->setImages(*m_look);
    m_buttons[0]->setIcon(QIcon(m_look->minimizeGlyph));
    m_buttons[1]->setIcon(QIcon(m_look->closeGlyph));
    if (m_trayIcon != nullptr) {
        m_trayIcon->setIcon(m_look->trayIcon);
    }
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->refreshGlyphs();
        }
    }
    update();
}

void MainPanel::applyTexts()
{
    if (!language) {
        return;
    }
    m_actions->applyTexts(*language);
    m_menus->applyTexts(*language);
    if (m_stickers) {
        for (const auto& entry : m_stickers->entries()) {
            entry->window->refreshTexts();
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<NoteEditor*>(window)) {
            editor->applyTexts();
        }
    }
    // Buttons show their action's hint; the action's text belongs to the tray menu.
    m_buttons[0]->setToolTip(m_actions->pMinimize->toolTip());
    m_buttons[1]->setToolTip(m_actions->pClose->toolTip());
    if (m_trayIcon != nullptr) {
        m_trayIcon->setToolTip(langText(*language, language->texts(10)).left(trayTipLength));
    }
}

void MainPanel::askLanguageOnFirstStart()
{
    const QString marker = m_paths.configDir + QStringLiteral("first-start-done");
    if (QFile::exists(marker)) {
        return;
    }
    LanguageDialog dialog(*language);
    if (dialog.exec() == QDialog::Accepted) {
        language->selectLanguage(dialog.selectedLanguage());
        writeConfiguration();
    }
    QDir().mkpath(m_paths.configDir);
    QFile file(marker);
    file.open(QIODevice::WriteOnly);
}

bool MainPanel::loadNotes()
{
    const int loaded = notes->load();
    if (loaded == -1 && QFile::exists(QFile::decodeName(notes->fileName().c_str()))) {
        // A notes file that exists but cannot be read would be replaced by the next saves; it is
        // kept aside instead, and the program starts with a new one.
        moveAside(notes->fileName(), ".unreadable");
        notes->load();
        return true;
    }
    if (loaded >= -1) {
        return true;
    }
    const QString title = langText(*language, language->captions(0));
    QMessageBox::information(nullptr, title, QFile::decodeName(notes->fileName().c_str()));
    QMessageBox::critical(nullptr, title, langText(*language, language->dialogs(14)));
    // The damaged file is kept aside rather than deleted, so that the notes can still be recovered.
    moveAside(notes->fileName(), ".damaged");
    return false;
}

void MainPanel::createTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(m_look->trayIcon, this);
    m_trayIcon->setContextMenu(m_menus->PopupMenu1);
    m_trayIcon->setToolTip(langText(*language, language->texts(10)).left(trayTipLength));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            m_panelVisible ? hidePanel() : showPanel();
        }
    });
    m_trayIcon->show();
    m_trayLost = !QSystemTrayIcon::isSystemTrayAvailable();
}

void MainPanel::NewNoteExecute()
{
    auto* editor = new NoteEditor(*m_editorContext, EditorMode::AddNew);
    editor->workNote = notes->defaultNote;
    m_commands->placeNote(editor->workNote);
    m_newNoteEditor = editor;
    editor->show();
}

void MainPanel::connectCommands()
{
    connect(m_actions->NewNote, &QAction::triggered, this, &MainPanel::NewNoteExecute);
    NoteCommands* commands = m_commands.get();
    connect(m_actions->NewQNote, &QAction::triggered, this, [commands] { commands->quickNote(); });
    connect(m_actions->NewCNote, &QAction::triggered, this, [commands] { commands->clipboardNote(); });
    connect(m_actions->Scheduled, &QAction::triggered, this, [commands] { commands->showScheduled(); });
    connect(m_actions->ShowAll, &QAction::triggered, this, [commands] { commands->showAll(); });
    connect(m_actions->HideAll, &QAction::triggered, this, [commands] { commands->hideAll(); });
}

void MainPanel::registerHotKeys()
{
    m_hotKeys->onActivated = [this](std::int32_t value) { dispatchHotKey(value); };
    const std::pair<Settings::HotKey, QAction*> order[] = {
        {Settings::HotOptions, m_actions->Options},        {Settings::HotEditor, m_actions->Editor},
        {Settings::HotNewNote, m_actions->NewNote},        {Settings::HotQuickNote, m_actions->NewQNote},
        {Settings::HotClipboardNote, m_actions->NewCNote},
    };
    for (const auto& [which, action] : order) {
        const std::int32_t value = settings->hotKeys[which];
        const bool registered = m_hotKeys->registerHotKey(which, value);
        m_actions->setShortcutText(action,
                                   registered ? QString::fromStdString(hotKeyText(value)) : QString());
    }
}

void MainPanel::dispatchHotKey(std::int32_t value)
{
    if (!settings) {
        return;
    }
    const std::pair<Settings::HotKey, QAction*> order[] = {
        {Settings::HotClipboardNote, m_actions->NewCNote}, {Settings::HotQuickNote, m_actions->NewQNote},
        {Settings::HotNewNote, m_actions->NewNote},        {Settings::HotEditor, m_actions->Editor},
        {Settings::HotOptions, m_actions->Options},
    };
    for (const auto& [which, action] : order) {
        if (settings->hotKeys[which] == value) {
            action->trigger();
            return;
        }
    }
}

void MainPanel::Timer1Timer()
{
    // A tray host that went away and came back needs the icon announced again.
    if (m_trayIcon != nullptr) {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            m_trayLost = true;
        } else if (m_trayLost) {
            m_trayIcon->hide();
            m_trayIcon->show();
            m_trayLost = false;
        }
    }
    if (m_commands) {
        m_commands->tick(lastSeenDate);
    }
}

void MainPanel::saveIfDirty()
{
    QMutexLocker lock(&m_stickerLock);
    if (notes && notes->dirty) {
        notes->save();
    }
}

void MainPanel::closeProgram()
{
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (settings) {
        settings->closing = true;
    }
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
        Timer1Timer();
    }
    saveIfDirty();
    // exit() rather than quit(): quitting would first ask every window to close, and a sticker
    // answers a close request by closing itself as the user would.
    QCoreApplication::exit(0);
}

void MainPanel::showPanel()
{
    m_panelVisible = true;
    show();
    raise();
    activateWindow();
}

void MainPanel::hidePanel()
{
    m_panelVisible = false;
    hide();
}

void MainPanel::writeConfiguration()
{
    m_configuration->write(m_place);
}

void MainPanel::storePanelPlace()
{
    if (!m_started || (pos() == QPoint(m_place.left, m_place.top))) {
        return;
    }
    m_place.left = pos().x();
    m_place.top = pos().y();
    writeConfiguration();
}

void MainPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(panelColor));
    if (m_look) {
        painter.drawPixmap(0, 0, m_look->background);
    }
}

void MainPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The window manager moves the panel when it can; otherwise the panel follows the mouse.
    m_manualDrag = windowHandle() == nullptr || !windowHandle()->startSystemMove();
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void MainPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_manualDrag && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
    }
}

void MainPanel::mouseReleaseEvent(QMouseEvent*)
{
    if (m_manualDrag) {
        m_manualDrag = false;
        storePanelPlace();
    }
}

void MainPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A system move reports no end; the place is stored once the panel has stopped moving.
    if (m_started && !m_manualDrag) {
        m_moveSettled.start();
    }
}

void MainPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && settings) {
        QDesktopServices::openUrl(helpUrl(*settings, "panel"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainPanel::closeEvent(QCloseEvent* event)
{
    // Quitting closes every window first; only a close that does not come from there starts the
    // orderly stop.
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    closeProgram();
}
