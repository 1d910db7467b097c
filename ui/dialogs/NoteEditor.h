// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PositionMap.h"
#include "model/Note.h"
#include "model/NoteKey.h"

#include <QDialog>
#include <QMessageBox>

#include <array>
#include <cstdint>

class AlarmSettings;
class PositionMapView;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class StickerList;
struct NoteEntry;
struct NoteSkin;
struct ProgramContext;

// How a note editor was opened; the values are the program's mode numbers.
enum class EditorMode
{
    AddNew = 0,
    FromSticker = 1,
    FromList = 2,
    StickerGone = 3,
    DefaultNote = 5
};

// The note editor: the one dialog in which a note is written and all its settings are chosen. It
// works on its own copy of the note it is given; only OK writes back (adding or updating the note
// in the note list, or, for the default note, leaving the result in workNote() for the opener).
// Every mode but DefaultNote deletes the dialog when it closes. The edited note is held by its key
// and found again whenever the editor acts on it, so a note renumbered or replaced by another
// version of the notes file meanwhile is still the one edited, and a note that went is left alone.
// The opener calls stickerGone() when the sticker it was opened from goes away.
// Editors other than the default note's are opened through NoteEditors.
// Its code lies in one file a job: NoteEditor.cpp (the frame: pages, texts, keys, OK and Cancel),
// NoteEditorLoadStore.cpp (the note into the controls and back), NoteEditorTextPage.cpp (the
// text, alignment and position map), NoteEditorGeneralPage.cpp (size, flags, sound) and
// NoteEditorLook.cpp (colours and skin).
class NoteEditor : public QDialog
{
    Q_OBJECT

public:
    NoteEditor(ProgramContext& context, StickerList& stickers, EditorMode mode, const Note& note,
               NoteEntry* node = nullptr, QWidget* parent = nullptr);
    // Clears the edited note's status bytes (opened from a sticker or the list) and counts the
    // dialog out.
    ~NoteEditor() override;

    EditorMode mode() const { return m_mode; }
    const Note& workNote() const { return m_note; }
    // The note in the list being edited, found again by its key; nullptr for none, or when it went.
    NoteEntry* editedNode() const;
    // Stores the note as OK would, without asking anything, and closes the editor (the session
    // ends). Nothing happens for an editor of the default note or one whose sticker went.
    void keepTyped();

    // Every text from the language tables; runs again when the language changes.
    void applyTexts();
    // The sticker the editor was opened from went away, perhaps with its note: the editor closes
    // without touching the note list.
    void stickerGone();

protected:
    // Fills the controls from `workNote` each time the dialog is shown.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Cancel, Esc and the window's close button.
    void reject() override;

private:
    // The size buttons' id of a size given in pixels; the others are size codes.
    static constexpr int customSize = 3;

    // The frame (NoteEditor.cpp).
    void buildControls();
    void connectControls();
    void onOk();
    void keepTextStorable();
    // Shows a message box over the desktop's stickers.
    void message(QMessageBox::Icon icon, int dialogsEntry);

    // Loading and storing (NoteEditorLoadStore.cpp).
    // Writes the controls into workNote and the note list; false when nothing may be stored.
    bool storeNote();

    // The main page (NoteEditorTextPage.cpp).
    QWidget* buildMainPage();
    void redrawMap();
    void setHeaderAlign(int align);
    void setTextAlign(int align);

    // The general page (NoteEditorGeneralPage.cpp).
    QWidget* buildGeneralPage();
    void sizeChosen(int code);
    void sizeFieldChanged();
    void showSize();
    void soundTicked(bool on);
    void browseSound();

    // Colours and skin (NoteEditorLook.cpp).
    QWidget* buildSkinPage();
    void setSwatches(std::uint32_t back, std::uint32_t header, std::uint32_t text);
    void matchScheme();
    void schemeChosen(int index);
    void swatchClicked(int which);
    void stopUsingSkin();
    void applyUseSkin();
    void skinChosen();
    void drawSkinPreview(const NoteSkin* skin);

    ProgramContext& m_ctx;
    StickerList& m_stickers;
    EditorMode m_mode;
    Note m_note;
    NoteKey m_key;
    PositionMap m_map;
    std::array<std::uint32_t, 3> m_swatch{};
    int m_headerAlign = 2;
    int m_textAlign = 1;
    int m_skinIndex = 0;

    QTabWidget* m_pages;
    QLabel* m_textLabel;
    QPlainTextEdit* m_textBox;
    // Shown while the last change to the text had to be cut to what the note holds.
    QLabel* m_cutNotice;
    QToolButton* m_headerAlignButton;
    QToolButton* m_textAlignButton;
    QMenu* m_headerAlignMenu;
    QMenu* m_textAlignMenu;
    std::array<QAction*, 3> m_headerItems{}; // N1, N2, N3
    std::array<QAction*, 3> m_textItems{};   // Leftalign1, Centeralign1, Rightalign1
    QCheckBox* m_showModDate;
    QLabel* m_positionLabel;
    PositionMapView* m_positionMap;
    QTabWidget* m_settingsPages;
    QLabel* m_schemeLabel;
    QComboBox* m_schemes;
    std::array<QLabel*, 3> m_swatchLabels{};
    std::array<QPushButton*, 3> m_swatchButtons{}; // StaticText1..3
    QGroupBox* m_sizeGroup;
    QButtonGroup* m_sizeButtons;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QSpinBox* m_widthField;
    QSpinBox* m_heightField;
    QCheckBox* m_onTop;
    QCheckBox* m_vip;
    QCheckBox* m_playSound;
    QLineEdit* m_soundFile;
    QPushButton* m_browseSound;
    QPushButton* m_testSound;
    QCheckBox* m_useSkin;
    QComboBox* m_skins;
    QLabel* m_skinPreview;
    std::array<QLabel*, 3> m_skinLabels{};
    QLineEdit* m_skinName;
    QLineEdit* m_skinAuthor;
    QLineEdit* m_skinContact;
    AlarmSettings* m_alarm;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
