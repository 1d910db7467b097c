// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's general page: the colour controls, the size, on top and VIP, the note's sound, and
// the alarm group.
#include "dialogs/NoteEditor.h"

#include "ModalDialog.h"
#include "ObjectName.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "dialogs/AlarmSettings.h"
#include "settings/Settings.h"
#include "sticker/StickerList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Builds every widget of the page, keeps each in its member, and returns the page without a
// parent, for the caller to add as a tab. The alarm group is taken from m_alarm, so m_alarm must
// exist before this runs.
QWidget* NoteEditor::buildGeneralPage()
{
    auto* page = new QWidget;

    m_schemeLabel = plainLabel(page);
    m_schemes = named(new QComboBox(page), "schemes");
    // Each item starts with empty text. There is one item per scheme, so a combo index is a scheme
    // index, as matchScheme and schemeChosen use it.
    for (int i = 0; i < Settings::schemeCount; ++i) {
        m_schemes->addItem(QString());
    }
    auto* colours = new QGridLayout;
    colours->addWidget(m_schemeLabel, 0, 0);
    colours->addWidget(m_schemes, 0, 1);
    const std::array<const char*, 3> swatchNames{"backSwatch", "headerSwatch", "textSwatch"};
    // Swatch i sits in grid row i + 1, under the scheme row. The order back, header, text matches
    // the indices of m_swatch used by setSwatches and storeNote.
    for (std::size_t i = 0; i < 3; ++i) {
        m_swatchLabels[i] = plainLabel(page);
        m_swatchButtons[i] = named(new QPushButton(page), swatchNames[i]);
        m_swatchButtons[i]->setCursor(Qt::PointingHandCursor);
        // Without this, a focused swatch button would become the dialog's default button and take
        // the Enter key.
        m_swatchButtons[i]->setAutoDefault(false);
        m_swatchButtons[i]->setFixedHeight(20);
        colours->addWidget(m_swatchLabels[i], static_cast<int>(i) + 1, 0);
        colours->addWidget(m_swatchButtons[i], static_cast<int>(i) + 1, 1);
    }

    m_sizeGroup = named(new QGroupBox(page), "sizeGroup");
    // Each button's id is its size code, so checkedId() gives the index into
    // Settings::sizeDivisors and the value that storeNote writes.
    m_sizeButtons = new QButtonGroup(this);
    auto* sizes = new QGridLayout(m_sizeGroup);
    for (int code = 0; code < 4; ++code) {
        auto* button = new QRadioButton(m_sizeGroup);
        button->setObjectName(QStringLiteral("sizeButton%1").arg(code));
        m_sizeButtons->addButton(button, code);
        // The buttons fill a 2 by 2 grid at (code / 2, code % 2): code 3 lands at row 1, column 1.
        // The width and height rows follow in rows 2 and 3.
        sizes->addWidget(button, code / 2, code % 2);
    }
    m_widthLabel = plainLabel(m_sizeGroup);
    m_heightLabel = plainLabel(m_sizeGroup);
    m_widthField = named(new QSpinBox(m_sizeGroup), "widthField");
    m_heightField = named(new QSpinBox(m_sizeGroup), "heightField");
    for (QSpinBox* field : {m_widthField, m_heightField}) {
        field->setSingleStep(10);
        // Until showEvent sets the range from the work area, any value is clamped to 0.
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
    // The VIP box's text is drawn bold and red through the palette's WindowText colour.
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
    // The layout reparents the alarm group into this page, under the separator line.
    layout->addWidget(m_alarm->alarmGroup());
    layout->addStretch(1);
    return page;
}

// A custom choice only unlocks the two fields. Their values stay those of the previous code until
// the user edits them, and sizeFieldChanged then updates the map.
void NoteEditor::sizeChosen(int code)
{
    if (code == customSize) {
        m_widthField->setEnabled(true);
        m_heightField->setEnabled(true);
        return;
    }
    // showSize reads the group's checked id rather than code, so the button for code must already
    // be checked when this runs.
    showSize();
    m_map.setSizeCode(Settings::sizeDivisors[static_cast<std::size_t>(code)]);
    redrawMap();
}

// The fields of a size code show its pixels and cannot be changed.
void NoteEditor::showSize()
{
    // For example, a screen 1920 pixels wide with a divisor of 4 shows a width of 480, clamped to
    // the range set in showEvent. The blockers keep these assigned values from reaching listeners
    // of the fields' signals.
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
    // The minimums go to the map here. storeNote raises the stored size to the same minimums.
    m_map.setCustomSize(m_widthField->value(), m_heightField->value(),
                        {Settings::minCustomWidth, Settings::minCustomHeight});
    redrawMap();
}

void NoteEditor::soundTicked(bool on)
{
    // Ticking the box with an empty path puts in the default sound from the settings. A path
    // already there is kept, and unticking keeps it but disables the path controls.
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
        // The guard lasts only for the dialog's scope, so it has ended before the chosen path is
        // written.
        const StickerList::Lowered lowered(m_stickers);
        QFileDialog dialog(this, QStringLiteral("Select Wave file"), m_soundFile->text(),
                           QStringLiteral("Windows waveform (WAV) (*.wav)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("wav"));
        // The dialog opens at the current path and accepts only an existing file. If it is
        // cancelled or nothing is selected, file stays empty and the field is left as it was.
        if (execModal(m_ctx.run, this, dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            file = dialog.selectedFiles().constFirst();
        }
    }
    if (!file.isEmpty()) {
        m_soundFile->setText(file);
    }
}
