// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FontDescription.h"
#include "options/CommandStyle.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class StickerList;
struct ProgramContext;

// The options dialog's General page: program behaviour, notes commands, language, remind interval,
// the two note fonts, transparency and the print setup. The note fonts change the settings at once
// (and can be put back); everything else is read from the controls by the store steps on OK.
class OptionsGeneralPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int signatureLimit = 512;

    // `aroundSystemDialog` runs a system dialog (the font dialogs) with the options dialog out of
    // the topmost layer and the stickers lowered.
    OptionsGeneralPage(ProgramContext& context,
                       std::function<void(const std::function<void()>&)> aroundSystemDialog,
                       QWidget* parent = nullptr);

    // Takes the settings into the controls and backs up the note fonts.
    void fill();
    void applyTexts();
    // The keyboard starts at the page's first control.
    void focusFirst();

    bool fontsChanged() const { return m_fontsChanged; }
    // The note fonts as they were when the dialog was shown.
    void restoreFonts();

    // OK's steps, in the order OK takes them.
    void storeRemindInterval();
    void storeProgramFlags();
    void storeTransparency();
    void storeCommandStyle();
    // The display name (in its own bytes) of the language chosen in the list.
    std::string chosenLanguage() const;
    void storePrintSetup();

    // The header font (0) or the text font (1): opens the font dialog on it.
    void chooseNoteFont(int which);
    void choosePrintFont();

private:
    QWidget* buildProgramGroup();
    QWidget* buildCommandsGroup();
    QWidget* buildFontsGroup();
    QWidget* buildTransparencyGroup();
    QWidget* buildPrintGroup();

    void commandBoxClicked();
    void commandStyleChosen(int style);
    void applyCommandStyle();
    void transparencyTicked(bool on);
    void showSliderValues();
    void showFont(int which);
    void fillLanguages();
    void limitSignature();

    ProgramContext& m_ctx;
    std::function<void(const std::function<void()>&)> m_aroundSystemDialog;
    std::array<FontDescription, 2> m_fontBackups;
    bool m_fontsChanged = false;
    float m_workingSpeed = 2.0f;

    QGroupBox* m_programGroup;
    QCheckBox* m_autoRun;
    QCheckBox* m_trayOnStartup;
    QCheckBox* m_warnOnDelete;
    QGroupBox* m_commandsGroup;
    QButtonGroup* m_styleButtons;
    std::array<QRadioButton*, 3> m_styles{};    // Classical, New, Other
    std::array<QCheckBox*, 3> m_commandBoxes{}; // Show All, Scheduled, Hide All (ticked: the new way)
    QLabel* m_languageLabel;
    QComboBox* m_languages;
    QLabel* m_remindLabel;
    QSpinBox* m_remindInterval;
    QGroupBox* m_fontsGroup;
    std::array<QLabel*, 2> m_fontCaptions{};
    std::array<QLabel*, 2> m_fontLabels{};
    std::array<QPushButton*, 2> m_fontButtons{};
    QCheckBox* m_useTransparency;
    QGroupBox* m_transparencyGroup;
    std::array<QLabel*, 3> m_sliderCaptions{}; // Min level, Max level, Speed
    std::array<QSlider*, 3> m_sliders{};
    std::array<QLabel*, 3> m_sliderValues{};
    QGroupBox* m_printGroup;
    QPushButton* m_printFontButton;
    QCheckBox* m_useSignature;
    QPlainTextEdit* m_signature;
};
