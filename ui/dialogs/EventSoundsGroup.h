// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/EventSounds.h"

#include <QGroupBox>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StickerList;
struct ProgramContext;

// The Others page's group of the four event sounds. It edits the settings at once and keeps a
// backup from when the dialog was shown, which restore() puts back when the dialog is left
// without OK.
class EventSoundsGroup : public QGroupBox
{
    Q_OBJECT

public:
    // `aroundSystemDialog` runs the file dialog below the options dialog's topmost layer.
    EventSoundsGroup(ProgramContext& context, StickerList& stickers,
                     std::function<void(const std::function<void()>&)> aroundSystemDialog,
                     QWidget* parent = nullptr);

    // Takes the backups and shows the "Remind" sound.
    void fill();
    // The four sounds as they were when the dialog was shown.
    void restore();
    // OK: a changed "Show Note (Default)" sound goes to the notes and open stickers that played the
    // old one; the notes file is saved when that changed a note.
    void carryDefaultSound();
    void applyTexts();

    bool soundsChanged() const { return m_soundsChanged; }

private:
    void showChosenEvent(int index);
    void pathEdited(const QString& text);
    void setDefault();
    void test();
    void browse();
    SoundEvent chosenEvent() const;

    ProgramContext& m_ctx;
    StickerList& m_stickers;
    std::function<void(const std::function<void()>&)> m_aroundSystemDialog;
    std::array<std::string, soundEventCount> m_backup;
    bool m_soundsChanged = false;

    QLabel* m_eventLabel;
    QComboBox* m_event;
    QLabel* m_pathLabel;
    QLineEdit* m_path;
    QPushButton* m_default;
    QPushButton* m_test;
    QPushButton* m_browse;
};
