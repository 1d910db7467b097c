// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ExampleNote.h"
#include "model/Note.h"

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class Settings;
class StickerList;
struct ProgramContext;

// The Others page's group for the template of new notes: a drawn example, a button that opens the
// note editor on it, a reset to the factory defaults and the three ways new notes differ from it.
// Works on its own copy; store() writes it back.
class DefaultNoteGroup : public QGroupBox
{
    Q_OBJECT

public:
    DefaultNoteGroup(ProgramContext& context, StickerList& stickers, std::function<ExampleLook()> exampleLook,
                     QWidget* parent = nullptr);

    // Takes the default note and the three settings; draws the example.
    void fill();
    // The working note into the note list's default note, the three boxes into the settings.
    void store();
    void applyTexts();
    void drawPreview();

    const Note& workingNote() const { return m_working; }
    // Opens the note editor on the working note; an OK there changes it.
    void changeNote();
    // The factory defaults, for the working note only.
    void resetNote();

private:
    ProgramContext& m_ctx;
    StickerList& m_stickers;
    std::function<ExampleLook()> m_exampleLook;
    Note m_working;

    QLabel* m_exampleLabel;
    QLabel* m_preview;
    QLabel* m_changeLabel;
    QPushButton* m_change;
    QPushButton* m_reset;
    QCheckBox* m_randomColor;
    QCheckBox* m_randomPosition;
    QCheckBox* m_editableClipboard;
};
