// SPDX-License-Identifier: GPL-3.0-or-later
// The sticker's controls and how they look: buttons, labels, texts, colours, painting.
#include "sticker/NoteWindow.h"

#include "DesktopWindowKind.h"
#include "LangText.h"
#include "ModificationText.h"
#include "NoteStyle.h"
#include "NoteText.h"
#include "PictureButton.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "SoundPlayer.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "skin/NotePatterns.h"
#include "skin/PanelLook.h"
#include "sticker/NoteWindowMetrics.h"
#include "sticker/ScrollingText.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace NoteWindowMetrics;

namespace {

// The index in the sticker glyph list that a button shows.
const char* const glyphProperty = "memvaraGlyph";

// The place is stored this many milliseconds after m_placeSettled is last started.
constexpr int settleMs = 400;

// The glyph's first state becomes the normal icon and its second the active (hovered) one. `glyph`
// must index an existing entry of stickerGlyphs.
QIcon glyphIcon(const PanelLook& look, int glyph)
{
    const QPixmap& states = look.stickerGlyphs[static_cast<std::size_t>(glyph)];
    QIcon icon;
    icon.addPixmap(stateOf(states, 0), QIcon::Normal);
    icon.addPixmap(stateOf(states, 1), QIcon::Active);
    return icon;
}

// Centre, and any value not listed, falls through to horizontal centring.
Qt::Alignment alignmentOf(HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        return Qt::AlignLeft;
    case HorizontalAlign::Right:
        return Qt::AlignRight;
    case HorizontalAlign::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

// WindowText colours labels and ButtonText colours tool buttons such as the save button, so both
// are set.
void setTextColor(QWidget* widget, std::uint32_t color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorOf(color));
    palette.setColor(QPalette::ButtonText, colorOf(color));
    widget->setPalette(palette);
}

} // namespace

// The sticker starts at maxAlpha with no parent widget. createWindow() later raises the opacity to
// 255 before the first geometry is applied.
NoteWindow::NoteWindow(ProgramContext& context, StickerList& stickers, NoteEntry* storedNote)
    : QWidget(nullptr, desktopWindowFlags()), stored(storedNote), m_ctx(context), m_stickers(stickers)
{
    opacity = m_ctx.settings.maxAlpha;
    // A sticker is seldom the active window, and its buttons are explained only by their hints.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_placeSettled.setSingleShot(true);
    m_placeSettled.setInterval(settleMs);
    connect(&m_placeSettled, &QTimer::timeout, this, &NoteWindow::storePlace);
}

NoteWindow::~NoteWindow() = default;

// Once the note is deleted, stored is null and an empty key is returned.
NoteKey NoteWindow::key() const
{
    return stored != nullptr ? noteKey(*stored) : NoteKey();
}

void NoteWindow::createWindow()
{
    setMinimumSize(m_ctx.settings.minCustomWidth, m_ctx.settings.minCustomHeight);
    const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
    Schedule& schedule = note.alarm.schedule;
    // The skin index is normalised and written back to the schedule, so the note keeps a usable
    // index. The skin's colours replace the note's own.
    if (schedule.useSkin() == 1) {
        const std::size_t index = usableSkinIndex(schedule.skinIndex(), skins.size());
        schedule.setSkinIndex(static_cast<std::int32_t>(index));
        const NoteSkin& skin = skins[index];
        note.backColor = skin.colors.back;
        note.headerColor = skin.colors.header;
        note.textColor = skin.colors.text;
        m_patternIndex = skin.pictureIndex;
    }

    createButtons();
    // Both labels are created before the scrolling text area, and the area's own label is taken as
    // the text label.
    for (QLabel** label : {&m_headerLabel, &m_dateLabel}) {
        *label = plainLabel(this);
        // The sticker itself handles the mouse on its labels: drag, quick edit, menu.
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_textArea = new ScrollingText(this);
    m_textLabel = m_textArea->label();
    m_headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
    m_textLabel->setObjectName(QStringLiteral("TextLabel"));
    m_dateLabel->setObjectName(QStringLiteral("DateLabel"));
    m_dateLabel->setWordWrap(true);
    // The order matters: texts and date are set first, alignment next, then recolour() sets fonts
    // and colours and lays out. After that, refreshTexts() may hide a sticker whose note is not
    // shown.
    showTexts();
    m_dateLabel->setText(modificationText(schedule.modDate()));
    applyAlignment();
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_dateLabel->setVisible(showsDate());
    recolour();
    refreshTexts();
    // A VIP note keeps its colours from before flashing, since vipFlashStep() overwrites backColor
    // and headerColor.
    if (note.vip != 0) {
        m_preFlashBack = note.backColor;
        m_preFlashHeader = note.headerColor;
    }
    // This overrides the constructor's maxAlpha, so a new sticker appears fully opaque.
    opacity = 255.0f;
    applyGeometry();
}

void NoteWindow::applyAlignment()
{
    const Schedule& schedule = note.alarm.schedule;
    m_headerLabel->setAlignment(alignmentOf(displayedHeaderAlign(schedule)) | Qt::AlignTop);
    m_textLabel->setAlignment(alignmentOf(displayedTextAlign(schedule)) | Qt::AlignTop);
}

void NoteWindow::refreshGlyphs()
{
    // Only buttons made by makeButton() carry the glyph property; other tool buttons, such as the
    // quick-edit save button, are left alone.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant glyph = button->property(glyphProperty);
        if (glyph.isValid()) {
            button->setIcon(glyphIcon(m_ctx.look, glyph.toInt()));
        }
    }
}

// The glyph indexes the look's sticker glyphs. A negative hint leaves the button without a tooltip
// or accessible name from refreshTexts().
QToolButton* NoteWindow::makeButton(int glyph, int hint)
{
    auto* button = new PictureButton(this);
    button->setProperty(glyphProperty, glyph);
    button->setIcon(glyphIcon(m_ctx.look, glyph));
    button->setIconSize({14, 14});
    button->resize(buttonSize, buttonSize);
    if (hint >= 0) {
        button->setProperty("hint", hint);
    }
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void NoteWindow::createButtons()
{
    // Made from left to right, the order Tab takes along the row; only one pin shows at a time.
    m_pinnedButton = makeButton(4, Hint::ToggleOnTop);
    // Both pin buttons sit at the same spot (4,4), so showing one and hiding the other swaps the
    // pin in place.
    m_unpinnedButton = makeButton(5, Hint::ToggleOnTop);
    m_editButton = makeButton(3, Hint::EditNote);
    m_deleteButton = makeButton(7, Hint::DeleteSticker);
    m_remindButton = makeButton(2, Hint::RemindLater);
    m_hideButton = makeButton(1, Hint::TuckSticker);
    m_closeButton = makeButton(0, Hint::CloseSticker);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_hideButton->setObjectName(QStringLiteral("HideButton"));
    m_remindButton->setObjectName(QStringLiteral("RemindButton"));
    m_deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_editButton->setObjectName(QStringLiteral("EditButton"));
    m_pinnedButton->setObjectName(QStringLiteral("PinnedButton"));
    m_unpinnedButton->setObjectName(QStringLiteral("UnpinnedButton"));
    connect(m_closeButton, &QToolButton::clicked, this, &NoteWindow::closeSticker);
    connect(m_deleteButton, &QToolButton::clicked, this, &NoteWindow::deleteSticker);
    connect(m_hideButton, &QToolButton::clicked, this, &NoteWindow::toggleTucked);
    connect(m_remindButton, &QToolButton::clicked, this, &NoteWindow::remindLater);
    connect(m_pinnedButton, &QToolButton::clicked, this, &NoteWindow::toggleOnTop);
    connect(m_unpinnedButton, &QToolButton::clicked, this, &NoteWindow::toggleOnTop);
    connect(m_editButton, &QToolButton::clicked, this, &NoteWindow::openEditor);
    // Here only the pin and edit buttons are given a place.
    m_editButton->move(22, 4);
    m_pinnedButton->move(4, 4);
    m_unpinnedButton->move(4, 4);
}

void NoteWindow::refreshTexts()
{
    const LanguageTables& language = m_ctx.language;
    // Each button with a hint gets the same language text as its tooltip and as its accessible
    // name.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (button->property("hint").isValid()) {
            const QString hint = langText(language, language.texts(button->property("hint").toInt()));
            setPlainToolTip(*button, hint);
            button->setAccessibleName(hint);
        }
    }
    // The quick-edit controls are treated as one set: if the OK button exists, the cancel and save
    // buttons, edit box and cut notice are used as existing too.
    if (m_okButton != nullptr) {
        m_okButton->setText(langText(language, language.captions(Caption::EditorOk)));
        setPlainToolTip(*m_okButton, langText(language, language.texts(Hint::SetNewText)));
        m_cancelButton->setText(langText(language, language.captions(Caption::EditorCancel)));
        setPlainToolTip(*m_cancelButton, langText(language, language.texts(Hint::RestoreOldText)));
        const QString save = langText(language, language.dialogs(Dialog::SaveNoteText));
        setPlainToolTip(*m_saveButton, save);
        m_saveButton->setAccessibleName(save);
        m_editBox->setAccessibleName(langText(language, language.captions(Caption::TextFirstLineHeader)));
        m_cutNotice->setText(programText(language, ProgramText::TextCut));
    }
    showTitle();
    // Every refresh also hides a sticker whose note was deleted or is no longer shown.
    if (stored == nullptr || stored->shown == 0) {
        hide();
    }
}

bool NoteWindow::showsDate() const
{
    return note.alarm.schedule.showModDate() != 0;
}

// The pattern area is inset 2 pixels at the left and top and 8 at the right and bottom. A 200×150
// window gives (2, 2, 190, 140).
QRect NoteWindow::imageRect() const
{
    return QRect(2, 2, width() - 10, height() - 10);
}

void NoteWindow::recolour()
{
    // This uses the same skin lookup as createWindow(), but the normalised index is not written
    // back here.
    if (note.alarm.schedule.useSkin() == 1) {
        const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
        const NoteSkin& skin = skins[usableSkinIndex(note.alarm.schedule.skinIndex(), skins.size())];
        note.backColor = skin.colors.back;
        note.headerColor = skin.colors.header;
        note.textColor = skin.colors.text;
        m_patternIndex = skin.pictureIndex;
    }
    m_headerLabel->setFont(fontOf(note.headerFont));
    m_textLabel->setFont(fontOf(note.textFont));
    m_dateLabel->setFont(fontOf(note.textFont));
    setTextColor(m_headerLabel, note.headerColor);
    setTextColor(m_textLabel, note.textColor);
    // The date is drawn in the header colour, so it changes along with the header during a VIP
    // flash.
    setTextColor(m_dateLabel, note.headerColor);
    if (m_editBox != nullptr) {
        QPalette palette = m_editBox->palette();
        palette.setColor(QPalette::Base, colorOf(note.backColor));
        palette.setColor(QPalette::Text, colorOf(note.textColor));
        m_editBox->setPalette(palette);
        setTextColor(m_saveButton, note.textColor);
        setTextColor(m_cutNotice, note.headerColor);
    }
    // Fonts may have changed the labels' sizes, so the controls are laid out again.
    relayout();
}

void NoteWindow::showTitle()
{
    // Task switchers and screen readers tell the stickers apart by the note they show.
    const NoteTexts texts = noteTexts(note);
    // The name is the header, or else the text's first line. With an empty header and the text
    // "Milk\nBread", the title becomes "Milk — " followed by the program's name.
    QString name = shownText(texts.header).trimmed();
    if (name.isEmpty()) {
        name = shownText(texts.text).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    // The product's name, as other programs name their windows; not the versioned caption.
    const QString program = QStringLiteral("Memvara Lite");
    setWindowTitle(plainWindowTitle(name.isEmpty() ? program : name + QStringLiteral(" \u2014 ") + program));
}

void NoteWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor back = colorOf(note.backColor);
    painter.fillRect(rect(), back);
    if (note.alarm.schedule.useSkin() == 1) {
        painter.drawTiledPixmap(imageRect(), notePattern(m_patternIndex, devicePixelRatioF()));
    }
    // The frame the sticker is sized by.
    painter.setPen(back.darker(135));
    // Shrinking the rectangle by one pixel keeps its right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(back.lighter(110));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void NoteWindow::showTexts()
{
    const NoteTexts texts = noteTexts(note);
    m_headerLabel->setText(shownText(texts.header));
    m_textLabel->setText(shownText(texts.text));
    m_textArea->refit();
    showTitle();
}

void NoteWindow::vipFlashStep()
{
    // With a skin, back is set to the header colour and the old back is kept in m_flashColor. The
    // next step restores it. For back A and header B: the first step gives back B and flash A; the
    // second sees back == header and sets back to A.
    if (note.alarm.schedule.useSkin() == 1) {
        if (note.backColor == note.headerColor) {
            note.backColor = m_flashColor;
        } else {
            m_flashColor = note.backColor;
            note.backColor = note.headerColor;
        }
    } else {
        std::swap(note.backColor, note.headerColor);
    }
    // Only the header and date colours follow the flash; the text label keeps its colour.
    setTextColor(m_headerLabel, note.headerColor);
    setTextColor(m_dateLabel, note.headerColor);
    relayout();
    // The VIP sound plays on every flash step.
    m_ctx.sounds.play(m_ctx.settings.soundVip);
}
