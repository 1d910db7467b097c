// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OptionsDialog.h"

#include "HelpUrl.h"
#include "LangText.h"
#include "NoteText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "dialogs/DefaultNoteGroup.h"
#include "dialogs/EventSoundsGroup.h"
#include "dialogs/HotKeysGroup.h"
#include "dialogs/OptionsAboutPage.h"
#include "dialogs/OptionsGeneralPage.h"
#include "dialogs/SkinBrowserPage.h"
#include "dialogs/TipsArea.h"
#include "model/NoteList.h"
#include "options/Tips.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/StickerList.h"
#include "text/CodePage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A page that scrolls only where the screen is too small for it: it asks for the page's whole size
// (a scroll area asks for at most 36 x 24 lines).
class ScrollingPage : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() != nullptr ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// Room left on a screen for a window's frame and title bar.
constexpr QSize frameAllowance(16, 48);

} // namespace

// Builds the four pages in the order of the Page values, wraps each in a scrolling page, and adds
// the button row. It ends by filling every text. Settings are read only later, by fill.
OptionsDialog::OptionsDialog(ProgramContext& context, StickerList& stickers, OptionsHooks hooks)
    : QDialog(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_ctx(context), m_stickers(stickers),
      m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("optionsDialog"));
    // Reads m_defaultNote's working note each time it is called, so examples follow the alignment
    // being edited. m_defaultNote is set further down, so nothing may call this before then.
    const auto exampleLook = [this] {
        const Schedule& schedule = m_defaultNote->workingNote().alarm.schedule;
        return ExampleLook{m_ctx.look, m_ctx.notes.skins(), schedule.headerAlign(), schedule.textAlign()};
    };
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("optionsPages"));
    // The general page runs its font dialogs through aroundSystemDialog, so they can come up above
    // this topmost window.
    m_general = new OptionsGeneralPage(
        m_ctx, [this](const std::function<void()>& run) { aroundSystemDialog(run); }, m_pages);

    m_othersPage = new QWidget(m_pages);
    m_othersPage->setObjectName(QStringLiteral("othersPage"));
    // Made in the order they are shown, which is the order Tab takes through them.
    m_hotKeys = new HotKeysGroup(m_ctx, m_hooks.hotKeyHeldElsewhere, m_hooks.hotKeysOffer, m_othersPage);
    m_sounds = new EventSoundsGroup(
        m_ctx, m_stickers, [this](const std::function<void()>& run) { aroundSystemDialog(run); },
        m_othersPage);
    m_defaultNote = new DefaultNoteGroup(m_ctx, m_stickers, exampleLook, m_othersPage);
    auto* others = new QVBoxLayout(m_othersPage);
    others->addWidget(m_hotKeys);
    others->addWidget(m_sounds);
    others->addWidget(m_defaultNote);
    others->addStretch();

    m_skinBrowser = new SkinBrowserPage(
        m_ctx, *m_hooks.skins, m_hooks.writeSkinKeys,
        [this](const std::function<void()>& run) { aroundSystemDialog(run); }, m_pages);
    connect(m_skinBrowser, &SkinBrowserPage::helpRequested, this, [this] { openHelp("skins"); });

    // The tips are drawn on a factory-default note in colour scheme 0; the lambda lets the tips
    // area fetch any other scheme by number.
    Note tipNote = factoryDefaultNote(m_ctx.settings.colorScheme(0), m_ctx.settings.workArea, 0.0);
    m_tips = new TipsArea(tipNote, exampleLook, [this](int k) { return m_ctx.settings.colorScheme(k); });
    m_about = new OptionsAboutPage(m_ctx, m_tips, m_pages);
    // About-page links are not opened here; they go to the program through the openUrl hook.
    connect(m_about, &OptionsAboutPage::linkOpened, this, [this](const QUrl& url) { m_hooks.openUrl(url); });

    // Each page scrolls, so the dialog fits a small screen (768 pixels with a panel or two) while
    // opening at its full size where there is room.
    for (QWidget* page : {static_cast<QWidget*>(m_general), m_othersPage,
                          static_cast<QWidget*>(m_skinBrowser), static_cast<QWidget*>(m_about)}) {
        // Tabs are added in loop order, so tab indices equal the Page values that applyTexts,
        // pageChanged and pageHelpSection use. Reordering this list would put texts and help
        // sections on the wrong pages.
        auto* scroller = new ScrollingPage(m_pages);
        // Lets the page grow with the dialog; it shrinks only down to where the scroll bars
        // appear.
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        // The scroll area itself takes no focus, so Tab goes straight from the tab bar into the
        // page's controls.
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->setWidget(page);
        // Tab texts stay empty until applyTexts fills them.
        m_pages->addTab(scroller, QString());
    }

    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // Enter anywhere in the dialog clicks OK.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_helpButton = new QPushButton(this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpLink = linkLabel(this);
    m_helpLink->setObjectName(QStringLiteral("helpPagesLink"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_helpLink);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // The link stands left of the buttons, so Tab reaches it first.
    setTabOrder(m_helpLink, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_helpButton);

    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    // The Help button opens the help with no section, while the link and the help key open the
    // section of the page on show.
    connect(m_helpButton, &QPushButton::clicked, this, [this] { openHelp(nullptr); });
    connect(m_helpLink, &QLabel::linkActivated, this, [this] { openHelp(pageHelpSection()); });
    connect(m_pages, &QTabWidget::currentChanged, this, &OptionsDialog::pageChanged);
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, [this] { openHelp(pageHelpSection()); });

    // Runs last because it writes into every widget made above.
    applyTexts();
}

OptionsDialog::~OptionsDialog()
{
    // The program closing with the dialog open leaves the settings as they were before it.
    leave();
}

int OptionsDialog::currentPage() const
{
    return m_pages->currentIndex();
}

// A dialog that is already open is not filled again, so edits in progress survive being shown
// again. If `page` is already current, the tab widget emits no currentChanged, so pageChanged is
// called directly to start the tips or redraw the preview.
void OptionsDialog::showPage(int page)
{
    if (!m_open) {
        fill();
    }
    if (m_pages->currentIndex() == page) {
        pageChanged(page);
    } else {
        m_pages->setCurrentIndex(page);
    }
    show();
    raise();
    activateWindow();
    // Only the General page gets its first control focused. On the other pages focus stays
    // wherever it was.
    if (page == General) {
        m_general->focusFirst();
    }
}

// m_open comes first because the groups and finish depend on it. The hot keys are released before
// m_hotKeys fills, so hotKeyHeldElsewhere does not count this program's own keys as held.
// openDialogs goes up here and down in finish, once per opening.
void OptionsDialog::fill()
{
    m_open = true;
    m_writtenWhileOpen = false;
    m_hooks.commandsEnabled(false);
    m_hooks.releaseHotKeys();
    m_general->fill();
    m_defaultNote->fill();
    m_hotKeys->fill();
    m_sounds->fill();
    ++m_ctx.run.openDialogs;
    m_skinBrowser->refresh();
}

void OptionsDialog::accept()
{
    // Returns early once the dialog has been left, so a second accept neither stores twice nor
    // lowers openDialogs twice.
    if (!m_open) {
        return;
    }
    Settings& settings = m_ctx.settings;
    if (m_general->fontsChanged()) {
        m_stickers.refreshFonts();
    }
    m_general->storeRemindInterval();
    m_general->storeProgramFlags();
    // applyAutoRun reads settings.autoRun, which storeProgramFlags has just written.
    m_hooks.applyAutoRun(settings.autoRun);
    m_general->storeTransparency();
    // Fade levels are applied after storeTransparency has stored the new levels.
    m_stickers.applyFadeLevels();
    m_general->storeCommandStyle();
    // Stickers are laid out again only after the new command style is stored.
    m_stickers.relayoutAll();
    m_ctx.language.selectLanguage(m_general->chosenLanguage());
    m_defaultNote->store();
    m_sounds->carryDefaultSound();
    m_hotKeys->store();
    m_general->storePrintSetup();
    // notes.cfg is written once, after every group has stored its values.
    m_ctx.writeConfiguration();
    finish(true);
}

void OptionsDialog::reject()
{
    leave();
}

void OptionsDialog::leave()
{
    // The m_open guard lets reject, hideEvent and the destructor all call this while the dialog is
    // finished only once.
    if (m_open) {
        finish(false);
    }
}

void OptionsDialog::finish(bool confirmed)
{
    // Cleared first because QDialog::done below hides the dialog. That hide reaches hideEvent and
    // leave, which then find m_open false and do nothing.
    m_open = false;
    if (!confirmed && m_general->fontsChanged()) {
        m_general->restoreFonts();
    }
    if (!confirmed) {
        m_sounds->restore();
        // Trial fonts and sounds that a write meanwhile stored go out of notes.cfg again.
        if (m_writtenWhileOpen) {
            m_ctx.writeConfiguration();
        }
    }
    // Registered from the settings, which accept has just updated or which Cancel left as they
    // were.
    m_hooks.registerHotKeys();
    --m_ctx.run.openDialogs;
    m_tips->stop();
    m_hooks.commandsEnabled(true);
    QDialog::done(confirmed ? QDialog::Accepted : QDialog::Rejected);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Only a show the program asked for is resized. Example: a 1366 x 768 screen whose panel
    // leaves 1366 x 728 gives a room of 1350 x 680. A hint of 900 x 760 then becomes 900 x 680,
    // and the pages scroll.
    if (!event->spontaneous()) {
        // Its whole size where the screen has room (Qt would open it at two thirds of the screen),
        // scrolling pages where it has not. Measured here, once the texts are in and polished.
        const QSize room = screen()->availableGeometry().size() - frameAllowance;
        resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    }
    QDialog::showEvent(event);
}

void OptionsDialog::hideEvent(QHideEvent* event)
{
    // Hidden without OK or Cancel (the window system took it away): left as Cancel leaves it.
    if (!event->spontaneous()) {
        leave();
    }
    QDialog::hideEvent(event);
}

void OptionsDialog::changeEvent(QEvent* event)
{
    // Each time the dialog becomes active it asks again to stay on top.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setTopmost(true);
    }
    QDialog::changeEvent(event);
}

void OptionsDialog::setTopmost(bool topmost)
{
    // There is no native window before the first show, so the flag is only set once one exists.
    if (windowHandle() != nullptr) {
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
    }
}

// Lowered is scoped so the stickers come back up before topmost is restored. The dialog becomes
// topmost again only while it is still open.
void OptionsDialog::aroundSystemDialog(const std::function<void()>& run)
{
    setTopmost(false);
    {
        const StickerList::Lowered lowered(m_stickers);
        run();
    }
    if (m_open) {
        setTopmost(true);
    }
}

void OptionsDialog::pageChanged(int index)
{
    // Only the first three pages are remembered in optionsTab. About, and the -1 the tab widget
    // can report, are not.
    if (index >= General && index <= SkinBrowser) {
        m_ctx.settings.optionsTab = index;
    }
    // Tips rotate only while About is shown on an open dialog; any other page, or a closed dialog,
    // stops them.
    if (index == About && m_open) {
        m_tips->start();
    } else {
        m_tips->stop();
    }
    if (index == Others) {
        m_defaultNote->drawPreview();
    }
}

const char* OptionsDialog::pageHelpSection() const
{
    switch (m_pages->currentIndex()) {
    case General:
        return "options-general";
    case Others:
        return "options-others";
    case SkinBrowser:
        return "options-skins";
    // About, and any index outside the enum, open the "about" section.
    default:
        return "about";
    }
}

void OptionsDialog::openHelp(const char* section)
{
    m_ctx.showHelp(section);
}

void OptionsDialog::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    // Captions come from the captions table and hints from the texts table. Both are converted
    // through langText.
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    auto hint = [&language](int i) { return langText(language, language.texts(i)); };
    setWindowTitle(plainWindowTitle(caption(Caption::OptionsTitle)));
    m_pages->setTabText(General, caption(Caption::OptionsGeneralPage));
    m_pages->setTabText(Others, caption(Caption::OptionsOthersPage));
    m_pages->setTabText(SkinBrowser, caption(Caption::SkinBrowserPage));
    m_pages->setTabText(About, caption(Caption::OptionsAboutPage));
    m_okButton->setText(caption(Caption::EditorOk));
    m_cancelButton->setText(caption(Caption::EditorCancel));
    m_helpButton->setText(caption(Caption::HelpButton));
    setPlainToolTip(*m_helpButton, hint(Hint::HelpButton));
    // The "help" target is never read, because the linkActivated handler ignores the address.
    setLinkText(*m_helpLink, caption(Caption::HelpPages), QStringLiteral("help"));
    setPlainToolTip(*m_helpLink, hint(Hint::HelpPagesLink));
    m_helpLink->setAccessibleName(caption(Caption::HelpPages));
    m_general->applyTexts();
    m_defaultNote->applyTexts();
    m_hotKeys->applyTexts();
    m_sounds->applyTexts();
    m_about->applyTexts();
    m_skinBrowser->applyTexts();
    setPlainToolTip(*m_tips, hint(Hint::NextTip));
    m_tips->setAccessibleName(hint(Hint::NextTip));

    std::vector<QString> titles;
    std::vector<QString> bodies;
    // Tip i comes from dialog entry FirstTip + i. Its title and body are split in the language's
    // code page, and only the body is converted to UTF-8 before shownText.
    for (int i = 0; i < TipRotation::tipCount; ++i) {
        const TipText tip = splitTip(language.dialogs(Dialog::FirstTip + i), language.codePage());
        titles.push_back(langText(language, tip.title));
        bodies.push_back(shownText(toUtf8(tip.body, language.codePage())));
    }
    m_tips->setTips(std::move(titles), std::move(bodies));
}

void OptionsDialog::showLook()
{
    m_about->showIcon();
    m_defaultNote->drawPreview();
}
