// SPDX-License-Identifier: GPL-3.0-or-later
// The note's look: its colours (scheme and swatches) and the skin page, whose skin sets them.
#include "dialogs/NoteEditor.h"

#include "LangText.h"
#include "ModalDialog.h"
#include "NoteStyle.h"
#include "ObjectName.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "model/NoteList.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "skin/NotePatterns.h"
#include "sticker/StickerList.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int previewWidth = 240;
constexpr int previewHeight = 60;

// Packs the colour as red in the low byte, green in the next and blue in the third, dropping
// alpha. For example, (0x12, 0x34, 0x56) becomes 0x563412.
std::uint32_t storedColor(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

} // namespace

// Stores the three colours and paints each swatch button with its colour, then gives them to the
// map. The scheme combo is not updated here, so callers that change colours follow with
// matchScheme.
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
    // schemeOf returns either the index of a predefined scheme with these exact colours or
    // customScheme.
    const int scheme = settings.schemeOf(current);
    if (scheme != Settings::customScheme) {
        m_schemes->setCurrentIndex(scheme);
        return;
    }
    // The custom slots in the settings are overwritten, so the custom entry always equals the
    // colours on screen. storeNote then writes the configuration.
    settings.customBack = current.back;
    settings.customHeader = current.header;
    settings.customText = current.text;
    m_schemes->setCurrentIndex(Settings::customScheme);
}

// Picking a scheme replaces all three colours and unticks the skin, whose colours they no longer
// are.
void NoteEditor::schemeChosen(int index)
{
    const ColorScheme scheme = m_ctx.settings.colorScheme(index);
    setSwatches(scheme.back, scheme.header, scheme.text);
    stopUsingSkin();
}

// which selects a swatch: 0 back, 1 header, 2 text. A cancelled dialog leaves chosen invalid, and
// the method returns with nothing changed.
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
    // The skin is unticked before the new colours are set. Only the clicked colour is replaced,
    // and matchScheme then selects a scheme or custom.
    stopUsingSkin();
    std::array<std::uint32_t, 3> colours = m_swatch;
    colours[at] = storedColor(chosen);
    setSwatches(colours[0], colours[1], colours[2]);
    matchScheme();
}

void NoteEditor::stopUsingSkin()
{
    // Unlike in showEvent, the signal is not blocked here, so anything connected to this box's
    // toggle runs.
    m_useSkin->setChecked(false);
}

QWidget* NoteEditor::buildSkinPage()
{
    auto* page = new QWidget;
    m_useSkin = named(new QCheckBox(page), "useSkin");
    m_skins = named(new QComboBox(page), "skins");
    // Skins are added in list order, so a combo index is an index into m_ctx.notes.skins().
    for (const NoteSkin& skin : m_ctx.notes.skins()) {
        m_skins->addItem(QString::fromStdString(skin.name));
    }
    m_skins->setCurrentIndex(0);
    m_skinPreview = named(plainLabel(page), "skinPreview");
    m_skinPreview->setFixedSize(previewWidth, previewHeight);
    QSizePolicy keepRoom = m_skinPreview->sizePolicy();
    // The preview keeps its room when hidden, so the page layout does not move when "Use Skin" is
    // unticked.
    keepRoom.setRetainSizeWhenHidden(true);
    m_skinPreview->setSizePolicy(keepRoom);
    // Until a skin is chosen, the preview shows the empty framed picture.
    drawSkinPreview(nullptr);

    auto* info = new QFormLayout;
    m_skinName = named(new QLineEdit(page), "skinName");
    m_skinAuthor = named(new QLineEdit(page), "skinAuthor");
    m_skinContact = named(new QLineEdit(page), "skinContact");
    const std::array<QLineEdit*, 3> fields{m_skinName, m_skinAuthor, m_skinContact};
    for (std::size_t i = 0; i < 3; ++i) {
        m_skinLabels[i] = plainLabel(page);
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
        // The combo is set with its signal blocked: to the remembered skin when on, and to no
        // entry (-1) when off. skinChosen is then called directly. When off, it clears the info
        // and preview. When on, the skin's colours replace the swatches.
        m_skins->setCurrentIndex(on ? m_skinIndex : -1);
    }
    m_skinPreview->setVisible(on);
    skinChosen();
}

void NoteEditor::skinChosen()
{
    const std::vector<NoteSkin>& skins = m_ctx.notes.skins();
    const int index = m_skins->currentIndex();
    // No entry (-1), or an index beyond the loaded skins, clears the info fields and draws the
    // empty preview, leaving colours and m_skinIndex unchanged.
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
        // Each field shows the start of its text, even when that text is longer than the field.
        field->setCursorPosition(0);
    }
    drawSkinPreview(&skin);
    // Choosing a skin sets all three colours from it and then selects the matching scheme, or
    // custom.
    setSwatches(skin.colors.back, skin.colors.header, skin.colors.text);
    matchScheme();
}

void NoteEditor::drawSkinPreview(const NoteSkin* skin)
{
    // The pixmap is made at the label's pixel ratio and drawn in logical units. A ratio of 2 gives
    // 480 by 120 device pixels for the 240 by 60 preview.
    const qreal ratio = m_skinPreview->devicePixelRatioF();
    QPixmap preview(QSize(previewWidth, previewHeight) * ratio);
    preview.setDevicePixelRatio(ratio);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    // Without a skin, the preview is white with a one-pixel black frame.
    if (skin == nullptr) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, previewWidth - 1, previewHeight - 1);
        painter.end();
        m_skinPreview->setPixmap(preview);
        return;
    }
    // The skin's pattern is tiled 12 across and 3 down, one step of notePatternSize apart.
    const QPixmap tile = notePattern(skin->pictureIndex, ratio);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 12; ++column) {
            painter.drawPixmap(notePatternSize * column, notePatternSize * row, tile);
        }
    }
    painter.setPen(QPen(colorOf(skin->colors.back), 3));
    // The 3-pixel pen is centred 1.5 pixels in, so the frame fills the outer 3 pixels and none of
    // it is clipped.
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
