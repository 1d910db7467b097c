// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's frame: its pages and buttons, its texts, its keys, OK and Cancel.
#include "dialogs/NoteEditor.h"

#include "HelpUrl.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "NoteText.h"
#include "ObjectName.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "ScreenAreas.h"
#include "SoundPlayer.h"
#include "dialogs/AlarmSettings.h"
#include "dialogs/PositionMapView.h"
#include "layout/MonitorChoice.h"
#include "layout/StickerGeometry.h"
#include "model/NoteEntry.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/StickerList.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One caption per colour scheme: the scheme loop in applyTexts indexes SchemeNames with at(),
// which would throw if the two counts differed.
static_assert(Caption::SchemeNames.size() == Settings::schemeCount);

// Return and keypad Enter both count. Only Shift is tested, so Ctrl+Shift+Enter matches too. The
// dialog's key handler and the text box filter share this test, so the combination means OK
// everywhere.
bool isShiftEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           key->modifiers().testFlag(Qt::ShiftModifier);
}

// The map shows the monitor the note is on.
ScreenRect monitorOfNote(const ProgramContext& context, const Note& note)
{
    // The note's width and height may be size codes. effectiveSize resolves them against the
    // settings' screen and divisors, with no less than the minimum custom size, before the work
    // area holding that rectangle is chosen.
    const AreaSize size =
        effectiveSize(note.width, note.height, context.settings.screen, Settings::sizeDivisors,
                      {Settings::minCustomWidth, Settings::minCustomHeight});
    return workAreaOf({note.left, note.top, size.width, size.height}, context.screens.workAreas());
}

} // namespace

// m_key stays empty when no list entry is given, as for a new or default note, so editedNode then
// finds nothing. The map's monitor is fixed here, from the note as passed in.
NoteEditor::NoteEditor(ProgramContext& context, StickerList& stickers, EditorMode mode, const Note& note,
                       NoteEntry* node, QWidget* parent)
    : QDialog(parent), m_ctx(context), m_stickers(stickers), m_mode(mode), m_note(note),
      m_key(node != nullptr ? noteKey(*node) : NoteKey()),
      m_map(monitorOfNote(context, note))
{
    setObjectName(QStringLiteral("noteEditor"));
    addHelpKey(*this, m_ctx, m_mode == EditorMode::DefaultNote ? "default-note" : "editor");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    if (m_mode != EditorMode::DefaultNote) {
        // The default note's editor survives closing, because the opener reads the result from
        // workNote afterwards.
        setAttribute(Qt::WA_DeleteOnClose);
    }
    buildControls();
    // applyTexts needs every control built; connecting comes after it.
    applyTexts();
    connectControls();
    m_pages->setCurrentIndex(0);
    // Opens compact; a larger window gives the text box the room.
    resize(sizeHint().width(), minimumSizeHint().height());
    // Each editor is counted once in openDialogs and counted out in the destructor.
    ++m_ctx.run.openDialogs;
}

NoteEditor::~NoteEditor()
{
    // Only editors opened from a sticker or the list clear the entry's editing, dismissed and
    // shown bytes, and only if the entry still exists. notesChanged fires for every mode but
    // DefaultNote, whether the editor closed by OK or by Cancel.
    NoteEntry* node = editedNode();
    if ((m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && node != nullptr) {
        node->editing = 0;
        node->dismissed = 0;
        node->shown = 0;
    }
    if (m_mode != EditorMode::DefaultNote && m_ctx.notesChanged) {
        m_ctx.notesChanged();
    }
    --m_ctx.run.openDialogs;
}

NoteEntry* NoteEditor::editedNode() const
{
    // The entry is looked up again on every call, so it may be nullptr after the notes were
    // replaced, even if it was found before.
    return findNote(m_ctx.notes, m_key);
}

void NoteEditor::stickerGone()
{
    // The mode must change before close: close runs reject, which then leaves the entry alone.
    // keepTyped also does nothing from now on.
    m_mode = EditorMode::StickerGone;
    close();
}

void NoteEditor::buildControls()
{
    m_pages = named(new QTabWidget(this), "pages");
    // Only the main page is a top-level tab; applyTexts names it through tab index 0.
    m_pages->addTab(buildMainPage(), QString());

    m_okButton = named(new QPushButton(this), "okButton");
    m_cancelButton = named(new QPushButton(this), "cancelButton");
    m_okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
}

void NoteEditor::keepTextStorable()
{
    // The cut changes the text again, which calls this first; the outer call has the last word.
    m_cutNotice->setVisible(keepStorable(*m_textBox, m_soundFile->text()));
}

void NoteEditor::connectControls()
{
    // What the box shows is what is stored: typing stops at what the note's fields hold.
    connect(m_textBox, &QPlainTextEdit::textChanged, this, &NoteEditor::keepTextStorable);
    // A sound path the ANSI code page lacks makes the note UTF-8, which may hold less of the text.
    connect(m_soundFile, &QLineEdit::textChanged, this, &NoteEditor::keepTextStorable);
    // Alignment values are 1-based: item 0 sets 1 and item 2 sets 3. The header starts at 2 and
    // the text at 1.
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        connect(m_headerItems[at], &QAction::triggered, this, [this, i] { setHeaderAlign(i + 1); });
        connect(m_textItems[at], &QAction::triggered, this, [this, i] { setTextAlign(i + 1); });
        connect(m_swatchButtons[at], &QPushButton::clicked, this, [this, i] { swatchClicked(i); });
    }
    // activated fires only on a user's choice, so setting the scheme while loading the note does
    // not re-run schemeChosen.
    connect(m_schemes, &QComboBox::activated, this, &NoteEditor::schemeChosen);
    // The clicked button's id is passed as the size code; id 3 (customSize) stands for a size in
    // pixels.
    connect(m_sizeButtons, &QButtonGroup::idClicked, this, &NoteEditor::sizeChosen);
    for (QSpinBox* field : {m_widthField, m_heightField}) {
        connect(field, &QSpinBox::valueChanged, this, &NoteEditor::sizeFieldChanged);
    }
    connect(m_playSound, &QCheckBox::toggled, this, &NoteEditor::soundTicked);
    connect(m_browseSound, &QPushButton::clicked, this, &NoteEditor::browseSound);
    // Test plays whatever path is in the field, whether or not Play sound is ticked.
    connect(m_testSound, &QPushButton::clicked, this,
            [this] { m_ctx.sounds.play(m_soundFile->text().toStdString()); });
    connect(m_useSkin, &QCheckBox::toggled, this, &NoteEditor::applyUseSkin);
    // Unlike the schemes, the skin list reacts to programmatic index changes as well.
    connect(m_skins, &QComboBox::currentIndexChanged, this, &NoteEditor::skinChosen);
    connect(m_okButton, &QPushButton::clicked, this, &NoteEditor::onOk);
    // Cancel goes through the overridden reject, which resets the entry's dismissed and shown
    // bytes.
    connect(m_cancelButton, &QPushButton::clicked, this, &NoteEditor::reject);
}

void NoteEditor::applyTexts()
{
    m_cutNotice->setText(programText(m_ctx.language, ProgramText::TextCut));
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    // StickerGone keeps whatever title the window already has.
    switch (m_mode) {
    case EditorMode::AddNew:
        setWindowTitle(plainWindowTitle(langText(language, language.dialogs(Dialog::AddNewNoteTitle))));
        break;
    case EditorMode::FromSticker:
    case EditorMode::FromList:
        setWindowTitle(plainWindowTitle(langText(language, language.dialogs(Dialog::EditNoteTitle))));
        break;
    case EditorMode::DefaultNote:
        setWindowTitle(plainWindowTitle(langText(language, language.dialogs(Dialog::DefaultNoteTitle))));
        break;
    case EditorMode::StickerGone:
        break;
    }
    m_pages->setTabText(0, caption(Caption::MainPage));
    m_textLabel->setText(caption(Caption::TextFirstLineHeader));
    m_textBox->setAccessibleName(caption(Caption::TextFirstLineHeader));
    const QString headerAlignment = langText(language, language.texts(Hint::HeaderAlignment));
    const QString textAlignment = langText(language, language.texts(Hint::TextAlignment));
    setPlainToolTip(*m_headerAlignButton, headerAlignment);
    setPlainToolTip(*m_textAlignButton, textAlignment);
    m_headerAlignButton->setAccessibleName(headerAlignment);
    m_textAlignButton->setAccessibleName(textAlignment);
    for (std::size_t i = 0; i < 3; ++i) {
        // The header and text menus share the same three alignment captions, starting at
        // FirstAlignment.
        m_headerItems[i]->setText(caption(Caption::FirstAlignment + static_cast<int>(i)));
        m_textItems[i]->setText(caption(Caption::FirstAlignment + static_cast<int>(i)));
        m_swatchLabels[i]->setText(caption(Caption::FirstColorPart + static_cast<int>(i)));
        m_swatchButtons[i]->setAccessibleName(caption(Caption::FirstColorPart + static_cast<int>(i)));
        m_skinLabels[i]->setText(caption(Caption::FirstSkinLabel + static_cast<int>(i)));
    }
    m_showModDate->setText(caption(Caption::IncludeModificationDate));
    m_positionLabel->setText(caption(Caption::Position));
    m_positionMap->setAccessibleName(caption(Caption::Position));
    m_settingsPages->setTabText(0, caption(Caption::GeneralPage));
    m_settingsPages->setTabText(1, caption(Caption::SkinPage));
    m_settingsPages->setTabText(2, caption(Caption::Reminder));
    m_schemeLabel->setText(caption(Caption::ColorScheme));
    m_schemes->setAccessibleName(caption(Caption::ColorScheme));
    for (int i = 0; i < Settings::schemeCount; ++i) {
        m_schemes->setItemText(i, caption(Caption::SchemeNames.at(static_cast<std::size_t>(i))));
    }
    m_sizeGroup->setTitle(caption(Caption::SizeGroup) + ' ');
    // The four size buttons have ids 0 to 3, matching the captions from FirstSize onwards.
    for (int code = 0; code < 4; ++code) {
        m_sizeButtons->button(code)->setText(caption(Caption::FirstSize + code));
    }
    m_widthLabel->setText(caption(Caption::Width));
    m_heightLabel->setText(caption(Caption::Height));
    m_widthField->setAccessibleName(caption(Caption::Width));
    m_heightField->setAccessibleName(caption(Caption::Height));
    m_onTop->setText(caption(Caption::OnTop));
    m_vip->setText(caption(Caption::Vip));
    m_playSound->setText(caption(Caption::PlaySound));
    m_soundFile->setAccessibleName(caption(Caption::PlaySound));
    m_browseSound->setText(caption(Caption::BrowseSound));
    m_testSound->setText(caption(Caption::TestSound));
    m_useSkin->setText(caption(Caption::UseSkin));
    m_skins->setAccessibleName(caption(Caption::UseSkin));
    m_alarm->applyTexts();
    m_okButton->setText(caption(Caption::EditorOk));
    m_cancelButton->setText(caption(Caption::EditorCancel));
    // With an empty skin list the index is -1 and the preview is not drawn.
    const int skin = m_skins->currentIndex();
    if (skin >= 0 && skin < static_cast<int>(m_ctx.notes.skins().size())) {
        drawSkinPreview(&m_ctx.notes.skins()[static_cast<std::size_t>(skin)]);
    }
}

void NoteEditor::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter takes OK from anywhere in the dialog. Other keys go to QDialog, which sends
    // Enter to the default button and Esc to reject.
    if (isShiftEnter(event)) {
        onOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool NoteEditor::eventFilter(QObject* watched, QEvent* event)
{
    // In the watched text box, Shift+Enter and Esc are taken before the box handles them.
    // Returning true stops the box seeing them, while a plain Enter still breaks the line.
    if (watched == m_textBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isShiftEnter(key)) {
            onOk();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NoteEditor::reject()
{
    // A sticker that went away may have taken its note with it.
    NoteEntry* node = editedNode();
    // editing is not cleared here; the destructor does that.
    if (node != nullptr && m_mode != EditorMode::StickerGone) {
        node->dismissed = 0;
        node->shown = 0;
    }
    QDialog::reject();
}

void NoteEditor::keepTyped()
{
    const NoteEntry* node = editedNode();
    // An edit is kept only while the entry's shown byte is zero. DefaultNote and StickerGone
    // editors qualify neither way, so nothing happens for them.
    const bool edits = (m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && node != nullptr &&
                       node->shown == 0;
    // A new note is kept once something was typed into it; an empty one was never wanted.
    const bool adds = m_mode == EditorMode::AddNew && !m_textBox->toPlainText().trimmed().isEmpty();
    // A failed storeNote leaves the editor open.
    if ((edits || adds) && storeNote()) {
        accept();
    }
}

void NoteEditor::onOk()
{
    // When storeNote refuses, the dialog stays open with the user's input intact.
    if (!storeNote()) {
        return;
    }
    accept();
}

void NoteEditor::message(QMessageBox::Icon icon, int dialogsEntry)
{
    const LanguageTables& language = m_ctx.language;
    PlainMessageBox box(icon, langText(language, language.captions(Caption::ProgramTitle)),
                        langText(language, language.dialogs(dialogsEntry)), QMessageBox::Ok, this);
    // The Lowered guard is made before the modal run and destroyed after it, so it spans exactly
    // the time the box is open.
    const StickerList::Lowered lowered(m_stickers);
    execModal(m_ctx.run, this, box);
}
