// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NoteEditor.h"

#include "Clock.h"
#include "HelpUrl.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "NoteStyle.h"
#include "NoteText.h"
#include "ObjectName.h"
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
#include "skin/NotePatterns.h"
#include "sticker/StickerList.h"
#include "text/EditBoxText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutexLocker>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRecursiveMutex>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

static_assert(Caption::SchemeNames.size() == Settings::schemeCount);
constexpr int customSize = 3;
constexpr int previewWidth = 240;
constexpr int previewHeight = 60;

std::uint32_t storedColor(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// The pictures of the alignment buttons: lines set left, centred or right (align 1, 2, 3); the
// header's pictures carry a bold bar on top for the header line.
QIcon alignmentIcon(bool header, int align)
{
    // Drawn for the sharpest screen; Qt brings it down for the others.
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap picture(QSize(16, 16) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor ink(0x2f, 0x3a, 0x48);
    const QColor faint(0x8a, 0x94, 0xa2);
    auto line = [&](int y, int length, int thickness, const QColor& colour) {
        const int x = align == 1 ? 1 : align == 3 ? 15 - length : (16 - length) / 2;
        painter.fillRect(x, y, length, thickness, colour);
    };
    if (header) {
        line(1, 10, 3, ink);
        line(7, 14, 1, faint);
        line(10, 9, 1, faint);
        line(13, 12, 1, faint);
    } else {
        line(2, 14, 1, ink);
        line(5, 9, 1, ink);
        line(8, 14, 1, ink);
        line(11, 9, 1, ink);
        line(14, 12, 1, ink);
    }
    return QIcon(picture);
}

bool isShiftEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           key->modifiers().testFlag(Qt::ShiftModifier);
}

// The map shows the monitor the note is on.
ScreenRect monitorOfNote(const ProgramContext& context, const Note& note)
{
    const AreaSize size =
        effectiveSize(note.width, note.height, context.settings.screen, Settings::sizeDivisors,
                      {Settings::minCustomWidth, Settings::minCustomHeight});
    return workAreaOf({note.left, note.top, size.width, size.height}, context.screens.workAreas());
}

} // namespace

NoteEditor::NoteEditor(ProgramContext& context, StickerList& stickers, EditorMode mode, const Note& note,
                       NoteEntry* node, QWidget* parent)
    : QDialog(parent), m_ctx(context), m_stickers(stickers), m_mode(mode), m_note(note), m_node(node),
      m_map(monitorOfNote(context, note))
{
    setObjectName(QStringLiteral("noteEditor"));
    addHelpKey(*this, m_ctx, m_mode == EditorMode::DefaultNote ? "default-note" : "editor");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    if (m_mode != EditorMode::DefaultNote) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    buildControls();
    applyTexts();
    connectControls();
    m_pages->setCurrentIndex(0);
    // Opens compact; a larger window gives the text box the room.
    resize(sizeHint().width(), minimumSizeHint().height());
    ++m_ctx.run.openDialogs;
}

NoteEditor::~NoteEditor()
{
    if ((m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && m_node != nullptr) {
        m_node->editing = 0;
        m_node->dismissed = 0;
        m_node->shown = 0;
    }
    if (m_mode != EditorMode::DefaultNote && m_ctx.notesChanged) {
        m_ctx.notesChanged();
    }
    --m_ctx.run.openDialogs;
}

void NoteEditor::stickerGone()
{
    m_mode = EditorMode::StickerGone;
    close();
}

void NoteEditor::buildControls()
{
    m_pages = named(new QTabWidget(this), "pages");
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

QWidget* NoteEditor::buildMainPage()
{
    auto* page = new QWidget;

    m_textLabel = new QLabel(page);
    m_textBox = named(new QPlainTextEdit(page), "textBox");
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setMinimumSize(380, 110);
    // Tab moves on to the next control, as in the other boxes of the dialog.
    m_textBox->setTabChangesFocus(true);
    m_textBox->installEventFilter(this);

    m_headerAlignMenu = named(new QMenu(this), "headerAlignMenu");
    m_textAlignMenu = named(new QMenu(this), "textAlignMenu");
    const std::array<const char*, 3> headerNames{"headerLeft", "headerCentre", "headerRight"};
    const std::array<const char*, 3> textNames{"textLeft", "textCentre", "textRight"};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_headerItems[at] = m_headerAlignMenu->addAction(alignmentIcon(true, i + 1), QString());
        m_headerItems[at]->setObjectName(QString::fromLatin1(headerNames[at]));
        m_textItems[at] = m_textAlignMenu->addAction(alignmentIcon(false, i + 1), QString());
        m_textItems[at]->setObjectName(QString::fromLatin1(textNames[at]));
    }
    m_headerAlignButton = named(new QToolButton(page), "headerAlignButton");
    m_textAlignButton = named(new QToolButton(page), "textAlignButton");
    m_headerAlignButton->setMenu(m_headerAlignMenu);
    m_textAlignButton->setMenu(m_textAlignMenu);
    for (QToolButton* button : {m_headerAlignButton, m_textAlignButton}) {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
    }
    m_showModDate = named(new QCheckBox(page), "showModDate");
    m_showModDate->setChecked(true);

    m_positionLabel = new QLabel(page);
    m_positionMap = named(new PositionMapView(m_map, page), "positionMap");

    m_settingsPages = named(new QTabWidget(page), "settingsPages");
    // The alarm settings need the page control; the general page holds their group.
    m_alarm = new AlarmSettings(m_ctx.language, m_settingsPages, page, m_ctx.clock.now());
    m_settingsPages->addTab(buildGeneralPage(), QString());
    m_settingsPages->addTab(buildSkinPage(), QString());
    m_settingsPages->addTab(m_alarm->reminderPage(), QString());

    auto* textHead = new QHBoxLayout;
    textHead->addWidget(m_textLabel);
    textHead->addStretch(1);
    textHead->addWidget(m_headerAlignButton);
    textHead->addWidget(m_textAlignButton);
    auto* textColumn = new QVBoxLayout;
    textColumn->addLayout(textHead);
    textColumn->addWidget(m_textBox, 1);
    textColumn->addWidget(m_showModDate);
    auto* mapColumn = new QVBoxLayout;
    mapColumn->addSpacing(m_textAlignButton->sizeHint().height() - m_positionLabel->sizeHint().height());
    mapColumn->addWidget(m_positionLabel);
    mapColumn->addWidget(m_positionMap);
    mapColumn->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(textColumn, 1);
    top->addSpacing(6);
    top->addLayout(mapColumn);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(m_settingsPages, 0);
    // The alignment buttons stand above the text box, so Tab reaches them before it.
    setTabOrder(m_textAlignButton, m_textBox);
    return page;
}

QWidget* NoteEditor::buildGeneralPage()
{
    auto* page = new QWidget;

    m_schemeLabel = new QLabel(page);
    m_schemes = named(new QComboBox(page), "schemes");
    for (int i = 0; i < Settings::schemeCount; ++i) {
        m_schemes->addItem(QString());
    }
    auto* colours = new QGridLayout;
    colours->addWidget(m_schemeLabel, 0, 0);
    colours->addWidget(m_schemes, 0, 1);
    const std::array<const char*, 3> swatchNames{"backSwatch", "headerSwatch", "textSwatch"};
    for (std::size_t i = 0; i < 3; ++i) {
        m_swatchLabels[i] = new QLabel(page);
        m_swatchButtons[i] = named(new QPushButton(page), swatchNames[i]);
        m_swatchButtons[i]->setCursor(Qt::PointingHandCursor);
        m_swatchButtons[i]->setAutoDefault(false);
        m_swatchButtons[i]->setFixedHeight(20);
        colours->addWidget(m_swatchLabels[i], static_cast<int>(i) + 1, 0);
        colours->addWidget(m_swatchButtons[i], static_cast<int>(i) + 1, 1);
    }

    m_sizeGroup = named(new QGroupBox(page), "sizeGroup");
    m_sizeButtons = new QButtonGroup(this);
    auto* sizes = new QGridLayout(m_sizeGroup);
    for (int code = 0; code < 4; ++code) {
        auto* button = new QRadioButton(m_sizeGroup);
        button->setObjectName(QStringLiteral("sizeButton%1").arg(code));
        m_sizeButtons->addButton(button, code);
        sizes->addWidget(button, code / 2, code % 2);
    }
    m_widthLabel = new QLabel(m_sizeGroup);
    m_heightLabel = new QLabel(m_sizeGroup);
    m_widthField = named(new QSpinBox(m_sizeGroup), "widthField");
    m_heightField = named(new QSpinBox(m_sizeGroup), "heightField");
    for (QSpinBox* field : {m_widthField, m_heightField}) {
        field->setSingleStep(10);
        field->setRange(0, 0);
    }
    sizes->addWidget(m_widthLabel, 2, 0);
    sizes->addWidget(m_widthField, 2, 1);
    sizes->addWidget(m_heightLabel, 3, 0);
    sizes->addWidget(m_heightField, 3, 1);

    m_onTop = named(new QCheckBox(page), "onTop");
    m_vip = named(new QCheckBox(page), "vip");
    QFont bold = m_vip->font();
    bold.setBold(true);
    m_vip->setFont(bold);
    QPalette red = m_vip->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_vip->setPalette(red);
    auto* flags = new QVBoxLayout;
    flags->addWidget(m_onTop);
    flags->addWidget(m_vip);
    flags->addStretch(1);

    m_playSound = named(new QCheckBox(page), "playSound");
    m_soundFile = named(new QLineEdit(page), "soundFile");
    m_browseSound = named(new QPushButton(page), "browseSound");
    m_testSound = named(new QPushButton(page), "testSound");
    auto* sound = new QHBoxLayout;
    sound->addWidget(m_playSound);
    sound->addWidget(m_soundFile, 1);
    sound->addWidget(m_browseSound);
    sound->addWidget(m_testSound);

    auto* colourColumn = new QVBoxLayout;
    colourColumn->addLayout(colours);
    colourColumn->addStretch(1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(colourColumn);
    upper->addSpacing(8);
    upper->addWidget(m_sizeGroup);
    upper->addSpacing(8);
    upper->addLayout(flags);
    upper->addStretch(1);

    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(upper);
    layout->addLayout(sound);
    layout->addWidget(rule);
    layout->addWidget(m_alarm->alarmGroup());
    layout->addStretch(1);
    return page;
}

QWidget* NoteEditor::buildSkinPage()
{
    auto* page = new QWidget;
    m_useSkin = named(new QCheckBox(page), "useSkin");
    m_skins = named(new QComboBox(page), "skins");
    for (const NoteSkin& skin : m_ctx.notes.skins()) {
        m_skins->addItem(QString::fromStdString(skin.name));
    }
    m_skins->setCurrentIndex(0);
    m_skinPreview = named(new QLabel(page), "skinPreview");
    m_skinPreview->setFixedSize(previewWidth, previewHeight);
    QSizePolicy keepRoom = m_skinPreview->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_skinPreview->setSizePolicy(keepRoom);
    drawSkinPreview(nullptr);

    auto* info = new QFormLayout;
    m_skinName = named(new QLineEdit(page), "skinName");
    m_skinAuthor = named(new QLineEdit(page), "skinAuthor");
    m_skinContact = named(new QLineEdit(page), "skinContact");
    const std::array<QLineEdit*, 3> fields{m_skinName, m_skinAuthor, m_skinContact};
    for (std::size_t i = 0; i < 3; ++i) {
        m_skinLabels[i] = new QLabel(page);
        fields[i]->setReadOnly(true);
        info->addRow(m_skinLabels[i], fields[i]);
    }

    auto* choice = new QVBoxLayout;
    choice->addWidget(m_useSkin);
    choice->addWidget(m_skins);
    choice->addWidget(m_skinPreview);
    choice->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(choice);
    layout->addSpacing(12);
    layout->addLayout(info, 1);
    return page;
}

void NoteEditor::connectControls()
{
    // What the box shows is what is stored: typing stops at what the note's fields hold.
    connect(m_textBox, &QPlainTextEdit::textChanged, this,
            [this] { keepStorable(*m_textBox, m_soundFile->text()); });
    // A sound path the ANSI code page lacks makes the note UTF-8, which may hold less of the text.
    connect(m_soundFile, &QLineEdit::textChanged, this,
            [this] { keepStorable(*m_textBox, m_soundFile->text()); });
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        connect(m_headerItems[at], &QAction::triggered, this, [this, i] { setHeaderAlign(i + 1); });
        connect(m_textItems[at], &QAction::triggered, this, [this, i] { setTextAlign(i + 1); });
        connect(m_swatchButtons[at], &QPushButton::clicked, this, [this, i] { swatchClicked(i); });
    }
    connect(m_schemes, &QComboBox::activated, this, &NoteEditor::schemeChosen);
    connect(m_sizeButtons, &QButtonGroup::idClicked, this, &NoteEditor::sizeChosen);
    for (QSpinBox* field : {m_widthField, m_heightField}) {
        connect(field, &QSpinBox::valueChanged, this, &NoteEditor::sizeFieldChanged);
    }
    connect(m_playSound, &QCheckBox::toggled, this, &NoteEditor::soundTicked);
    connect(m_browseSound, &QPushButton::clicked, this, &NoteEditor::browseSound);
    connect(m_testSound, &QPushButton::clicked, this,
            [this] { m_ctx.sounds.play(m_soundFile->text().toStdString()); });
    connect(m_useSkin, &QCheckBox::toggled, this, &NoteEditor::applyUseSkin);
    connect(m_skins, &QComboBox::currentIndexChanged, this, &NoteEditor::skinChosen);
    connect(m_okButton, &QPushButton::clicked, this, &NoteEditor::onOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &NoteEditor::reject);
}

void NoteEditor::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    switch (m_mode) {
    case EditorMode::AddNew:
        setWindowTitle(langText(language, language.dialogs(Dialog::AddNewNoteTitle)));
        break;
    case EditorMode::FromSticker:
    case EditorMode::FromList:
        setWindowTitle(langText(language, language.dialogs(Dialog::EditNoteTitle)));
        break;
    case EditorMode::DefaultNote:
        setWindowTitle(langText(language, language.dialogs(Dialog::DefaultNoteTitle)));
        break;
    case EditorMode::StickerGone:
        break;
    }
    m_pages->setTabText(0, caption(Caption::MainPage));
    m_textLabel->setText(caption(Caption::TextFirstLineHeader));
    m_textBox->setAccessibleName(caption(Caption::TextFirstLineHeader));
    m_headerAlignButton->setToolTip(langText(language, language.texts(Hint::HeaderAlignment)));
    m_textAlignButton->setToolTip(langText(language, language.texts(Hint::TextAlignment)));
    m_headerAlignButton->setAccessibleName(m_headerAlignButton->toolTip());
    m_textAlignButton->setAccessibleName(m_textAlignButton->toolTip());
    for (std::size_t i = 0; i < 3; ++i) {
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
    const int skin = m_skins->currentIndex();
    if (skin >= 0 && skin < static_cast<int>(m_ctx.notes.skins().size())) {
        drawSkinPreview(&m_ctx.notes.skins()[static_cast<std::size_t>(skin)]);
    }
}

void NoteEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    const Settings& settings = m_ctx.settings;
    Schedule& schedule = m_note.alarm.schedule;
    settleAlignment(schedule);
    setHeaderAlign(alignValue(displayedHeaderAlign(schedule)));
    setTextAlign(alignValue(displayedTextAlign(schedule)));

    applyTexts();
    if ((m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && m_node != nullptr) {
        m_node->editing = 1;
    }

    m_map.release();
    m_widthField->setRange(0, std::max(settings.workArea.width - 4, 0));
    m_heightField->setRange(0, std::max(settings.workArea.height - 4, 0));

    setSwatches(m_note.backColor, m_note.headerColor, m_note.textColor);
    matchScheme();

    const double now = m_ctx.clock.now();
    m_alarm->fill(m_note, m_mode == EditorMode::AddNew, now);

    m_showModDate->setChecked(schedule.showModDate() == 1);
    m_skinIndex = static_cast<int>(usableSkinIndex(schedule.skinIndex(), m_ctx.notes.skins().size()));
    {
        const QSignalBlocker quiet(m_useSkin);
        m_useSkin->setChecked(schedule.useSkin() == 1);
    }
    applyUseSkin();

    if (m_note.height >= customSize) {
        m_sizeButtons->button(customSize)->setChecked(true);
        const QSignalBlocker quietWidth(m_widthField);
        const QSignalBlocker quietHeight(m_heightField);
        m_widthField->setValue(m_note.width);
        m_heightField->setValue(m_note.height);
        m_map.setStoredSize(m_widthField->value(), m_heightField->value());
        m_widthField->setEnabled(true);
        m_heightField->setEnabled(true);
    } else {
        const int code = std::max(m_note.height, 0);
        m_sizeButtons->button(code)->setChecked(true);
        showSize();
        m_map.setSizeCode(Settings::sizeDivisors[static_cast<std::size_t>(code)]);
    }
    // The note opens where it is, even partly off the map.
    m_map.placeAt(m_note.left, m_note.top);

    const NoteTexts texts = noteTexts(m_note);
    m_textBox->setPlainText(QString::fromStdString(editBoxText(texts.header, texts.text)));

    m_onTop->setChecked(m_note.onTop != 0);
    m_vip->setChecked(m_note.vip != 0);
    redrawMap();

    m_soundFile->setText(QString::fromStdString(texts.soundFile));
    {
        const QSignalBlocker quiet(m_playSound);
        m_playSound->setChecked(m_note.playSound != 0);
    }
    soundTicked(m_note.playSound != 0);

    // The notes window shows which notes are being edited.
    if (m_mode != EditorMode::DefaultNote && m_ctx.notesChanged) {
        m_ctx.notesChanged();
    }
    activateWindow();
    m_textBox->setFocus();
    m_textBox->moveCursor(QTextCursor::End);
}

void NoteEditor::keyPressEvent(QKeyEvent* event)
{
    if (isShiftEnter(event)) {
        onOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool NoteEditor::eventFilter(QObject* watched, QEvent* event)
{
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
    if (m_node != nullptr && m_mode != EditorMode::StickerGone) {
        m_node->dismissed = 0;
        m_node->shown = 0;
    }
    QDialog::reject();
}

void NoteEditor::onOk()
{
    if (!storeNote()) {
        return;
    }
    accept();
}

bool NoteEditor::storeNote()
{
    NoteEntry* node = m_mode == EditorMode::StickerGone ? nullptr : m_node;
    Schedule& schedule = m_note.alarm.schedule;
    schedule.setAlignSet(1);
    schedule.setHeaderAlign(static_cast<std::uint8_t>(m_headerAlign));
    schedule.setTextAlign(static_cast<std::uint8_t>(m_textAlign));
    if (m_schemes->currentIndex() == Settings::customScheme && m_ctx.writeConfiguration) {
        m_ctx.writeConfiguration();
    }
    m_alarm->storeReminder(m_note);
    if (node != nullptr && node->shown != 0) {
        message(QMessageBox::Information, Dialog::StickerIsOnDesktop);
        if (m_mode == EditorMode::FromList) {
            QDialog::done(QDialog::Rejected);
        }
        return false;
    }

    m_note.backColor = m_swatch[0];
    m_note.headerColor = m_swatch[1];
    m_note.textColor = m_swatch[2];
    m_alarm->storeAlarm(m_note.alarm);
    schedule.setShowModDate(m_showModDate->isChecked() ? 1 : 0);
    if (m_showModDate->isChecked()) {
        schedule.setModDate(m_ctx.clock.now());
    }
    schedule.setUseSkin(m_useSkin->isChecked() ? 1 : 0);
    if (m_useSkin->isChecked()) {
        schedule.setSkinIndex(m_skinIndex);
    }
    m_note.top = m_map.toScreenY(m_map.top());
    m_note.left = m_map.toScreenX(m_map.left());
    const int code = m_sizeButtons->checkedId();
    if (code == customSize) {
        m_widthField->setValue(std::max(m_widthField->value(), Settings::minCustomWidth));
        m_heightField->setValue(std::max(m_heightField->value(), Settings::minCustomHeight));
        m_note.width = m_widthField->value();
        m_note.height = m_heightField->value();
    } else {
        m_note.width = code;
        m_note.height = code;
    }
    // The header is the first line as typed, however the box wraps it.
    HeaderAndText split = splitEditBoxText(m_textBox->toPlainText().toStdString());
    storeNoteTexts(m_note,
                   {std::move(split.header), std::move(split.text), m_soundFile->text().toStdString()},
                   ansiCodePage());
    m_note.onTop = m_onTop->isChecked() ? 1 : 0;
    m_note.playSound = m_playSound->isChecked() ? 1 : 0;
    m_note.vip = m_vip->isChecked() ? 1 : 0;

    int result = 0;
    if (m_mode == EditorMode::AddNew) {
        m_note.tucked = 0;
        m_note.laterTicks = -1;
        result = m_ctx.notes.addNote(m_note, 0);
    } else if ((m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && node != nullptr) {
        m_note.laterTicks = -1;
        result = m_ctx.notes.updateNote(node->note.id, m_note);
        node->editing = 0;
    }
    if (result < 0) {
        message(QMessageBox::Critical, Dialog::WriteErrorClosing);
        QCoreApplication::exit(1);
        return false;
    }
    if (node != nullptr) {
        node->dismissed = 0;
    }
    if (m_ctx.notes.dirty) {
        // A failed save leaves the list dirty; the next tick tries again.
        m_ctx.notes.save();
    }
    return true;
}

void NoteEditor::setSwatches(std::uint32_t back, std::uint32_t header, std::uint32_t text)
{
    m_swatch = {back, header, text};
    for (std::size_t i = 0; i < 3; ++i) {
        m_swatchButtons[i]->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                           "#606060; min-width: 60px; }"
                           "QPushButton:focus { border: 2px solid palette(highlight); }")
                .arg(colorOf(m_swatch[i]).name()));
    }
    redrawMap();
}

void NoteEditor::matchScheme()
{
    Settings& settings = m_ctx.settings;
    const ColorScheme current{m_swatch[0], m_swatch[1], m_swatch[2]};
    const int scheme = settings.schemeOf(current);
    if (scheme != Settings::customScheme) {
        m_schemes->setCurrentIndex(scheme);
        return;
    }
    settings.customBack = current.back;
    settings.customHeader = current.header;
    settings.customText = current.text;
    m_schemes->setCurrentIndex(Settings::customScheme);
}

void NoteEditor::schemeChosen(int index)
{
    const ColorScheme scheme = m_ctx.settings.colorScheme(index);
    setSwatches(scheme.back, scheme.header, scheme.text);
    stopUsingSkin();
}

void NoteEditor::swatchClicked(int which)
{
    const auto at = static_cast<std::size_t>(which);
    QColor chosen;
    {
        const StickerList::Lowered lowered(m_stickers);
        QColorDialog dialog(colorOf(m_swatch[at]), this);
        if (execModal(m_ctx.run, this, dialog) == QDialog::Accepted) {
            chosen = dialog.selectedColor();
        }
    }
    if (!chosen.isValid()) {
        return;
    }
    stopUsingSkin();
    std::array<std::uint32_t, 3> colours = m_swatch;
    colours[at] = storedColor(chosen);
    setSwatches(colours[0], colours[1], colours[2]);
    matchScheme();
}

void NoteEditor::stopUsingSkin()
{
    m_useSkin->setChecked(false);
}

void NoteEditor::redrawMap()
{
    m_positionMap->setNoteColors(m_swatch[0], m_swatch[1], m_swatch[2]);
}

void NoteEditor::sizeChosen(int code)
{
    if (code == customSize) {
        m_widthField->setEnabled(true);
        m_heightField->setEnabled(true);
        return;
    }
    showSize();
    m_map.setSizeCode(Settings::sizeDivisors[static_cast<std::size_t>(code)]);
    redrawMap();
}

// The fields of a size code show its pixels and cannot be changed.
void NoteEditor::showSize()
{
    const int code = m_sizeButtons->checkedId();
    const int divisor = Settings::sizeDivisors[static_cast<std::size_t>(code)];
    const QSignalBlocker quietWidth(m_widthField);
    const QSignalBlocker quietHeight(m_heightField);
    m_widthField->setValue(m_ctx.settings.screen.width / divisor);
    m_heightField->setValue(m_ctx.settings.screen.height / divisor);
    m_widthField->setEnabled(false);
    m_heightField->setEnabled(false);
}

void NoteEditor::sizeFieldChanged()
{
    m_map.setCustomSize(m_widthField->value(), m_heightField->value(),
                        {Settings::minCustomWidth, Settings::minCustomHeight});
    redrawMap();
}

void NoteEditor::soundTicked(bool on)
{
    if (on && m_soundFile->text().isEmpty()) {
        m_soundFile->setText(QString::fromStdString(m_ctx.settings.soundDefault));
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_soundFile, m_browseSound, m_testSound}) {
        control->setEnabled(on);
    }
}

void NoteEditor::browseSound()
{
    QString file;
    {
        const StickerList::Lowered lowered(m_stickers);
        QFileDialog dialog(this, QStringLiteral("Select Wave file"), m_soundFile->text(),
                           QStringLiteral("Windows waveform (WAV) (*.wav)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("wav"));
        if (execModal(m_ctx.run, this, dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            file = dialog.selectedFiles().constFirst();
        }
    }
    if (!file.isEmpty()) {
        m_soundFile->setText(file);
    }
}

void NoteEditor::applyUseSkin()
{
    const bool on = m_useSkin->isChecked();
    m_skins->setEnabled(on);
    for (std::size_t i = 0; i < 3; ++i) {
        m_skinLabels[i]->setEnabled(on);
    }
    for (QLineEdit* field : {m_skinName, m_skinAuthor, m_skinContact}) {
        field->setEnabled(on);
    }
    {
        const QSignalBlocker quiet(m_skins);
        m_skins->setCurrentIndex(on ? m_skinIndex : -1);
    }
    m_skinPreview->setVisible(on);
    skinChosen();
}

void NoteEditor::skinChosen()
{
    const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
    const int index = m_skins->currentIndex();
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        for (QLineEdit* field : {m_skinName, m_skinAuthor, m_skinContact}) {
            field->clear();
        }
        drawSkinPreview(nullptr);
        return;
    }
    // Kept at once, so that the choice survives leaving the page and ticking "Use Skin" again.
    m_skinIndex = index;
    const NoteSkin& skin = skins[static_cast<std::size_t>(index)];
    m_skinName->setText(QString::fromStdString(skin.name));
    m_skinAuthor->setText(QString::fromStdString(skin.author));
    m_skinContact->setText(QString::fromStdString(skin.contact));
    for (QLineEdit* field : {m_skinName, m_skinAuthor, m_skinContact}) {
        field->setCursorPosition(0);
    }
    drawSkinPreview(&skin);
    setSwatches(skin.colors.back, skin.colors.header, skin.colors.text);
    matchScheme();
}

void NoteEditor::drawSkinPreview(const NoteSkin* skin)
{
    const qreal ratio = m_skinPreview->devicePixelRatioF();
    QPixmap preview(QSize(previewWidth, previewHeight) * ratio);
    preview.setDevicePixelRatio(ratio);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    if (skin == nullptr) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, previewWidth - 1, previewHeight - 1);
        painter.end();
        m_skinPreview->setPixmap(preview);
        return;
    }
    const QPixmap tile = notePattern(skin->pictureIndex, ratio);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 12; ++column) {
            painter.drawPixmap(notePatternSize * column, notePatternSize * row, tile);
        }
    }
    painter.setPen(QPen(colorOf(skin->colors.back), 3));
    painter.drawRect(QRectF(1.5, 1.5, previewWidth - 3, previewHeight - 3));
    const QString headerWord = langText(m_ctx.language, m_ctx.language.captions(Caption::Header));
    const QFont headerFont = fontOf(m_note.headerFont);
    painter.setFont(headerFont);
    painter.setPen(colorOf(skin->colors.header));
    painter.drawText(QRect(10, 4, previewWidth - 12, previewHeight), Qt::AlignLeft | Qt::AlignTop,
                     headerWord);
    // The body line goes under the header line as the header font sets it.
    const int textTop = 4 + QFontMetrics(headerFont).height();
    painter.setFont(fontOf(m_note.textFont));
    painter.setPen(colorOf(skin->colors.text));
    painter.drawText(QRect(10, textTop, previewWidth - 12, previewHeight), Qt::AlignLeft | Qt::AlignTop,
                     langText(m_ctx.language, m_ctx.language.captions(Caption::Text)));
    painter.end();
    m_skinPreview->setPixmap(preview);
}

void NoteEditor::setHeaderAlign(int align)
{
    m_headerAlign = align;
    m_headerAlignButton->setIcon(m_headerItems[static_cast<std::size_t>(align - 1)]->icon());
}

void NoteEditor::setTextAlign(int align)
{
    m_textAlign = align;
    m_textAlignButton->setIcon(m_textItems[static_cast<std::size_t>(align - 1)]->icon());
}

void NoteEditor::message(QMessageBox::Icon icon, int dialogsEntry)
{
    const LanguageTables& language = m_ctx.language;
    QMessageBox box(icon, langText(language, language.captions(Caption::ProgramTitle)),
                    langText(language, language.dialogs(dialogsEntry)), QMessageBox::Ok, this);
    const StickerList::Lowered lowered(m_stickers);
    execModal(m_ctx.run, this, box);
}
