// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OptionsGeneralPage.h"

#include "LangText.h"
#include "LanguageList.h"
#include "ModalDialog.h"
#include "NoteStyle.h"
#include "ObjectName.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "options/TransparencyLevels.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "text/CodePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "Comic Sans MS,  12pt.": face, a comma and two blanks, the point size.
QString fontText(const FontDescription& font)
{
    return QString::fromStdString(font.name) + QStringLiteral(",  ") + QString::number(font.size) +
           QStringLiteral("pt.");
}

// Face, size and style of `chosen` into `font`; its colour and character set stay.
void takeFace(FontDescription& font, const QFont& chosen)
{
    font.name = chosen.family().toStdString();
    // pointSize() is -1 for a font sized in pixels; the stored size is kept then.
    font.size = chosen.pointSize() > 0 ? chosen.pointSize() : font.size;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
}

QFont chosenFont(RunState& run, QWidget* parent, const QFont& initial, const QString& title, bool* accepted)
{
    // The dialog lists installed faces only: it opens on the one the notes are drawn in, which
    // stands in for a stored face that is not installed.
    QFont shown = initial;
    // QFontInfo names the face actually matched, so a stored face that is not installed opens as
    // the face the notes really use.
    shown.setFamily(QFontInfo(initial).family());
    QFontDialog dialog(shown, parent);
    dialog.setWindowTitle(plainWindowTitle(title));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    *accepted = execModal(run, parent, dialog) == QDialog::Accepted;
    // On Cancel the caller gets `initial` back with *accepted false, and should not store it.
    return *accepted ? dialog.selectedFont() : initial;
}

} // namespace

OptionsGeneralPage::OptionsGeneralPage(ProgramContext& context,
                                       std::function<void(const std::function<void()>&)> aroundSystemDialog,
                                       QWidget* parent)
    : QWidget(parent), m_ctx(context), m_aroundSystemDialog(std::move(aroundSystemDialog))
{
    setObjectName(QStringLiteral("generalPage"));
    auto* left = new QVBoxLayout;
    left->addWidget(buildProgramGroup());

    m_languageLabel = plainLabel(this);
    m_languages = named(new QComboBox(this), "language");
    m_languageLabel->setBuddy(m_languages);
    m_remindLabel = plainLabel(this);
    m_remindInterval = named(new QSpinBox(this), "remindInterval");
    // Minutes from 1 to 60. fill divides the stored milliseconds by 60000, so a stored value below
    // 60000 gives 0, which the spin box raises to 1.
    m_remindInterval->setRange(1, 60);
    m_remindLabel->setBuddy(m_remindInterval);
    auto* choices = new QGridLayout;
    choices->addWidget(m_languageLabel, 0, 0);
    choices->addWidget(m_languages, 0, 1);
    choices->addWidget(m_remindLabel, 1, 0);
    choices->addWidget(m_remindInterval, 1, 1);
    choices->setColumnStretch(1, 1);
    left->addLayout(choices);
    left->addWidget(buildCommandsGroup());
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(buildFontsGroup());
    right->addWidget(buildTransparencyGroup());
    right->addWidget(buildPrintGroup());
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    // Equal stretch makes the two columns equally wide.
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // Tab goes down the left column, then down the right one.
    QWidget* order[] = {m_autoRun,         m_trayOnStartup,   m_warnOnDelete,    m_languages,
                        m_remindInterval,  m_styles[0],       m_styles[1],       m_styles[2],
                        m_commandBoxes[0], m_commandBoxes[1], m_commandBoxes[2], m_fontButtons[0],
                        m_fontButtons[1],  m_useTransparency, m_sliders[0],      m_sliders[1],
                        m_sliders[2],      m_printFontButton, m_useSignature,    m_signature};
    // Chains each widget to the next, so Tab follows the order of the array from m_autoRun to
    // m_signature.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

QWidget* OptionsGeneralPage::buildProgramGroup()
{
    m_programGroup = new QGroupBox(this);
    m_autoRun = named(new QCheckBox(m_programGroup), "autoRun");
    m_trayOnStartup = named(new QCheckBox(m_programGroup), "trayOnStartup");
    m_warnOnDelete = named(new QCheckBox(m_programGroup), "warnOnDelete");
    auto* layout = new QVBoxLayout(m_programGroup);
    layout->addWidget(m_autoRun);
    layout->addWidget(m_trayOnStartup);
    layout->addWidget(m_warnOnDelete);
    return m_programGroup;
}

QWidget* OptionsGeneralPage::buildCommandsGroup()
{
    m_commandsGroup = new QGroupBox(this);
    // Each radio button's id is its row. applyCommandStyle and commandStyleChosen treat that id as
    // a CommandStyle value, so the order of styleNames has to follow that enum.
    m_styleButtons = new QButtonGroup(m_commandsGroup);
    const char* styleNames[] = {"classicalCommands", "newCommands", "otherCommands"};
    const char* boxNames[] = {"showAllNew", "scheduledNew", "hideAllNew"};
    auto* layout = new QGridLayout(m_commandsGroup);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_styles[k] = named(new QRadioButton(m_commandsGroup), styleNames[k]);
        m_styleButtons->addButton(m_styles[k], i);
        m_commandBoxes[k] = named(new QCheckBox(m_commandsGroup), boxNames[k]);
        layout->addWidget(m_styles[k], i, 0);
        layout->addWidget(m_commandBoxes[k], i, 1);
        // clicked fires only for the user, so the setChecked calls in commandStyleChosen do not
        // come back here.
        connect(m_commandBoxes[k], &QCheckBox::clicked, this, &OptionsGeneralPage::commandBoxClicked);
    }
    connect(m_styleButtons, &QButtonGroup::idClicked, this, &OptionsGeneralPage::commandStyleChosen);
    return m_commandsGroup;
}

QWidget* OptionsGeneralPage::buildFontsGroup()
{
    m_fontsGroup = new QGroupBox(this);
    auto* layout = new QGridLayout(m_fontsGroup);
    const char* labelNames[] = {"headerFontLabel", "textFontLabel"};
    const char* buttonNames[] = {"headerFontButton", "textFontButton"};
    // Row 0 is the header font and row 1 the text font; chooseNoteFont and showFont use the same
    // numbers.
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_fontCaptions[k] = plainLabel(m_fontsGroup);
        m_fontLabels[k] = named(plainLabel(m_fontsGroup), labelNames[k]);
        m_fontButtons[k] = named(new QPushButton(m_fontsGroup), buttonNames[k]);
        layout->addWidget(m_fontCaptions[k], i, 0);
        layout->addWidget(m_fontLabels[k], i, 1);
        layout->addWidget(m_fontButtons[k], i, 2);
        connect(m_fontButtons[k], &QPushButton::clicked, this, [this, i] { chooseNoteFont(i); });
    }
    layout->setColumnStretch(1, 1);
    return m_fontsGroup;
}

QWidget* OptionsGeneralPage::buildTransparencyGroup()
{
    auto* box = new QWidget(this);
    // The box sits outside the group box, so transparencyTicked can disable the sliders while the
    // box itself stays usable.
    m_useTransparency = named(new QCheckBox(box), "useTransparency");
    m_transparencyGroup = new QGroupBox(box);
    auto* grid = new QGridLayout(m_transparencyGroup);
    const char* sliderNames[] = {"minLevel", "maxLevel", "speed"};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_sliderCaptions[k] = plainLabel(m_transparencyGroup);
        m_sliders[k] = named(new QSlider(Qt::Horizontal, m_transparencyGroup), sliderNames[k]);
        // Sliders hold positions from 0 to 100; TransparencyLevels converts between positions and
        // stored levels and speeds.
        m_sliders[k]->setRange(0, 100);
        m_sliderValues[k] = plainLabel(m_transparencyGroup);
        // Wide enough for "100 %", so the value label keeps its width as the number changes.
        m_sliderValues[k]->setMinimumWidth(
            m_sliderValues[k]->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
        m_sliderCaptions[k]->setBuddy(m_sliders[k]);
        grid->addWidget(m_sliderCaptions[k], i, 0);
        grid->addWidget(m_sliders[k], i, 1);
        grid->addWidget(m_sliderValues[k], i, 2);
        connect(m_sliders[k], &QSlider::valueChanged, this, &OptionsGeneralPage::showSliderValues);
    }
    // A speed of 0 would never fade; the slider does not stay there.
    connect(m_sliders[2], &QSlider::valueChanged, this, [this](int position) {
        if (position == 0) {
            // Setting 1 emits valueChanged again, which shows "1" beside the slider.
            m_sliders[2]->setValue(1);
        }
    });
    connect(m_useTransparency, &QCheckBox::toggled, this, &OptionsGeneralPage::transparencyTicked);
    auto* layout = new QVBoxLayout(box);
    // Zero margins line the box up with the group boxes around it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_useTransparency);
    layout->addWidget(m_transparencyGroup);
    return box;
}

QWidget* OptionsGeneralPage::buildPrintGroup()
{
    m_printGroup = new QGroupBox(this);
    m_printFontButton = named(new QPushButton(m_printGroup), "printFontButton");
    m_useSignature = named(new QCheckBox(m_printGroup), "useSignature");
    m_signature = named(new QPlainTextEdit(m_printGroup), "signature");
    // Tab leaves the signature instead of typing a tab, so the chain set in the constructor still
    // works.
    m_signature->setTabChangesFocus(true);
    // Three lines of the editor's font, plus 12 pixels.
    m_signature->setFixedHeight(m_signature->fontMetrics().lineSpacing() * 3 + 12);
    auto* row = new QHBoxLayout;
    row->addWidget(m_printFontButton);
    row->addWidget(m_useSignature);
    row->addStretch();
    auto* layout = new QVBoxLayout(m_printGroup);
    layout->addLayout(row);
    layout->addWidget(m_signature);
    connect(m_printFontButton, &QPushButton::clicked, this, &OptionsGeneralPage::choosePrintFont);
    // toggled fires only when the state changes, so fill also enables the signature itself.
    connect(m_useSignature, &QCheckBox::toggled, m_signature, &QWidget::setEnabled);
    connect(m_signature, &QPlainTextEdit::textChanged, this, &OptionsGeneralPage::limitSignature);
    return m_printGroup;
}

void OptionsGeneralPage::fill()
{
    const Settings& settings = m_ctx.settings;
    m_fontsChanged = false;
    // Backups are taken at every opening, because chooseNoteFont writes straight into the settings
    // and restoreFonts puts these back.
    m_fontBackups = {settings.headerFont, settings.textFont};
    showFont(0);
    showFont(1);

    // Milliseconds to minutes: 300000 shows as 5.
    m_remindInterval->setValue(settings.remindInterval / 60000);
    m_warnOnDelete->setChecked(settings.warnOnDelete);
    m_autoRun->setChecked(settings.autoRun);
    m_trayOnStartup->setChecked(settings.trayOnStartup);

    if (settings.alphaAvailable) {
        m_useTransparency->setEnabled(true);
        m_useTransparency->setChecked(settings.useAlpha);
        m_workingSpeed = settings.fadeSpeed;
        m_sliders[0]->setValue(TransparencyLevels::sliderOfLevel(settings.minAlpha));
        m_sliders[1]->setValue(TransparencyLevels::sliderOfLevel(settings.maxAlpha));
        m_sliders[2]->setValue(TransparencyLevels::sliderOfSpeed(settings.fadeSpeed));
        // setChecked emits nothing when the state is unchanged, so the group is enabled or
        // disabled directly.
        transparencyTicked(m_useTransparency->isChecked());
    } else {
        // Nothing on this display can be made translucent.
        m_useTransparency->setChecked(false);
        m_useTransparency->setEnabled(false);
        transparencyTicked(false);
    }
    showSliderValues();

    // Each box is ticked when the matching classic flag is off; storeCommandStyle inverts them
    // back.
    m_commandBoxes[0]->setChecked(!settings.classicShowAll);
    m_commandBoxes[1]->setChecked(!settings.classicScheduled);
    m_commandBoxes[2]->setChecked(!settings.classicHideAll);
    applyCommandStyle();

    fillLanguages();

    // The signature editor carries the working print font and colour; storePrintSetup takes the
    // font back from it on OK.
    QFont printFont = fontOf(settings.printFont);
    m_signature->setFont(printFont);
    QPalette palette = m_signature->palette();
    palette.setColor(QPalette::Text, colorOf(settings.printFont.color));
    m_signature->setPalette(palette);
    m_signature->setPlainText(QString::fromStdString(settings.signature));
    m_useSignature->setChecked(settings.useSignature);
    m_signature->setEnabled(settings.useSignature);
}

void OptionsGeneralPage::focusFirst()
{
    m_autoRun->setFocus();
}

void OptionsGeneralPage::fillLanguages()
{
    // Showing the first entry for a language whose file is gone would switch to it on OK.
    fillLanguageList(*m_languages, m_ctx.language);
}

void OptionsGeneralPage::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    auto hint = [&language](int i) { return langText(language, language.texts(i)); };
    m_programGroup->setTitle(caption(Caption::ProgramGroup) + QLatin1Char(' '));
    m_autoRun->setText(caption(Caption::StartWithSession));
    m_trayOnStartup->setText(caption(Caption::TrayOnStartup));
    m_warnOnDelete->setText(caption(Caption::WarnOnDelete));
    m_commandsGroup->setTitle(caption(Caption::NotesCommandsGroup) + QLatin1Char(' '));
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Each set of three controls uses three consecutive ids after its First id; the two font
        // rows do the same below.
        m_styles[k]->setText(caption(Caption::FirstCommandStyle + i));
        m_commandBoxes[k]->setText(caption(Caption::FirstCommandBox + i));
        m_sliderCaptions[k]->setText(caption(Caption::FirstTransparencySlider + i));
        m_sliders[k]->setAccessibleName(caption(Caption::FirstTransparencySlider + i));
    }
    m_languageLabel->setText(caption(Caption::Language));
    m_languages->setAccessibleName(caption(Caption::Language));
    m_remindLabel->setText(caption(Caption::RemindInterval));
    m_remindInterval->setAccessibleName(caption(Caption::RemindInterval));
    // "min" follows the number inside the field.
    m_remindInterval->setSuffix(QLatin1Char(' ') + caption(Caption::Minutes));
    m_fontsGroup->setTitle(caption(Caption::NoteFontsGroup) + QLatin1Char(' '));
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_fontCaptions[k]->setText(caption(Caption::FirstNoteFont + i));
        m_fontButtons[k]->setText(caption(Caption::SelectButton + i));
        setPlainToolTip(*m_fontButtons[k], hint(Hint::FirstFontSelect + i));
        m_fontButtons[k]->setAccessibleName(hint(Hint::FirstFontSelect + i));
    }
    m_useTransparency->setText(caption(Caption::Transparency));
    setPlainToolTip(*m_useTransparency, hint(Hint::UseTransparency));
    m_transparencyGroup->setTitle(caption(Caption::TransparencyGroup) + QLatin1Char(' '));
    m_printGroup->setTitle(caption(Caption::PrintSetupGroup) + QLatin1Char(' '));
    m_printFontButton->setText(caption(Caption::PrintFont));
    m_useSignature->setText(caption(Caption::AddSignature));
    m_signature->setAccessibleName(caption(Caption::AddSignature));
    // The percent text comes from the language, so the values are written again.
    showSliderValues();
}

void OptionsGeneralPage::commandBoxClicked()
{
    applyCommandStyle();
}

void OptionsGeneralPage::applyCommandStyle()
{
    // Whatever the three boxes map to, that radio button is checked; the exclusive button group
    // unchecks the others.
    const CommandStyle style = commandStyleOf(m_commandBoxes[0]->isChecked(), m_commandBoxes[1]->isChecked(),
                                              m_commandBoxes[2]->isChecked());
    m_styles[static_cast<std::size_t>(style)]->setChecked(true);
}

void OptionsGeneralPage::commandStyleChosen(int style)
{
    if (style == static_cast<int>(CommandStyle::Other)) {
        return;
    }
    // New ticks all three boxes and Classic clears them. Other leaves the boxes as they are,
    // because it only describes a mix.
    for (QCheckBox* box : m_commandBoxes) {
        box->setChecked(style == static_cast<int>(CommandStyle::New));
    }
}

void OptionsGeneralPage::transparencyTicked(bool on)
{
    m_transparencyGroup->setEnabled(on);
}

void OptionsGeneralPage::showSliderValues()
{
    const QString percent = langText(m_ctx.language, m_ctx.language.captions(Caption::Percent));
    for (std::size_t k = 0; k < 3; ++k) {
        // Slider 40 with a Percent caption of " %" shows "40 %".
        m_sliderValues[k]->setText(QString::number(m_sliders[k]->value()) + percent);
    }
}

void OptionsGeneralPage::showFont(int which)
{
    const FontDescription& font = which == 0 ? m_ctx.settings.headerFont : m_ctx.settings.textFont;
    QLabel* label = m_fontLabels[static_cast<std::size_t>(which)];
    label->setText(fontText(font));
    // The label keeps its own face and size; only bold, italic, underline and strike-out follow
    // the note font.
    QFont shown = label->font();
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    shown.setUnderline(font.underline);
    shown.setStrikeOut(font.strikeOut);
    label->setFont(shown);
}

void OptionsGeneralPage::chooseNoteFont(int which)
{
    // Writes into the settings at once, so notes show the font before OK. m_fontsChanged makes
    // accept refresh the stickers and makes a Cancel restore the fonts.
    FontDescription& font = which == 0 ? m_ctx.settings.headerFont : m_ctx.settings.textFont;
    const QString title = langText(m_ctx.language, m_ctx.language.texts(Hint::FirstFontSelect + which));
    // The lambda runs before m_aroundSystemDialog returns, so capturing by reference is enough.
    m_aroundSystemDialog([&] {
        bool accepted = false;
        const QFont chosen = chosenFont(m_ctx.run, this, fontOf(font), title, &accepted);
        if (accepted) {
            takeFace(font, chosen);
            m_fontsChanged = true;
            showFont(which);
        }
    });
}

void OptionsGeneralPage::choosePrintFont()
{
    // Only the signature editor's font changes here. settings.printFont is written by
    // storePrintSetup on OK, which keeps its colour.
    m_aroundSystemDialog([&] {
        bool accepted = false;
        const QFont chosen =
            chosenFont(m_ctx.run, this, m_signature->font(), m_printFontButton->text(), &accepted);
        if (accepted) {
            m_signature->setFont(chosen);
        }
    });
}

void OptionsGeneralPage::restoreFonts()
{
    // Puts back the fonts saved by fill at this opening.
    m_ctx.settings.headerFont = m_fontBackups[0];
    m_ctx.settings.textFont = m_fontBackups[1];
    m_fontsChanged = false;
    showFont(0);
    showFont(1);
}

void OptionsGeneralPage::storeRemindInterval()
{
    // Minutes to milliseconds: 5 becomes 300000.
    m_ctx.settings.remindInterval = m_remindInterval->value() * 60000;
}

void OptionsGeneralPage::storeProgramFlags()
{
    Settings& settings = m_ctx.settings;
    settings.warnOnDelete = m_warnOnDelete->isChecked();
    settings.autoRun = m_autoRun->isChecked();
    settings.trayOnStartup = m_trayOnStartup->isChecked();
}

void OptionsGeneralPage::storeTransparency()
{
    // Without translucency the stored levels and speed stay as they were.
    if (!m_ctx.settings.alphaAvailable) {
        return;
    }
    TransparencyLevels::store(m_ctx.settings, TransparencyLevels::levelOfSlider(m_sliders[1]->value()),
                              TransparencyLevels::levelOfSlider(m_sliders[0]->value()),
                              m_useTransparency->isChecked(),
                              TransparencyLevels::speedOfSlider(m_sliders[2]->value()));
}

void OptionsGeneralPage::storeCommandStyle()
{
    Settings& settings = m_ctx.settings;
    settings.classicHideAll = !m_commandBoxes[2]->isChecked();
    settings.classicScheduled = !m_commandBoxes[1]->isChecked();
    settings.classicShowAll = !m_commandBoxes[0]->isChecked();
}

std::string OptionsGeneralPage::chosenLanguage() const
{
    // The language's key is stored as item data; with no item selected the data is invalid and the
    // string comes back empty.
    return m_languages->currentData().toByteArray().toStdString();
}

void OptionsGeneralPage::storePrintSetup()
{
    Settings& settings = m_ctx.settings;
    settings.useSignature = m_useSignature->isChecked();
    settings.signature = m_signature->toPlainText().toStdString();
    // takeFace leaves the print font's colour and character set as they were.
    takeFace(settings.printFont, m_signature->font());
}

void OptionsGeneralPage::limitSignature()
{
    const QString text = m_signature->toPlainText();
    // signatureLimit counts QString units, which are UTF-16 code units.
    if (text.size() <= signatureLimit) {
        return;
    }
    // Blocked so that setPlainText does not run this method again through textChanged.
    const QSignalBlocker quiet(m_signature);
    QTextCursor cursor = m_signature->textCursor();
    // The cursor is kept where it was, but not past the end of the shortened text. Pasting at the
    // end past the limit leaves the cursor at signatureLimit.
    const int position = std::min<int>(cursor.position(), signatureLimit);
    m_signature->setPlainText(text.left(signatureLimit));
    // setPlainText moves the cursor, so a fresh cursor is fetched and placed.
    cursor = m_signature->textCursor();
    cursor.setPosition(position);
    m_signature->setTextCursor(cursor);
}
