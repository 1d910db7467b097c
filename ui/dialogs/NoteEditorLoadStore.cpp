// SPDX-License-Identifier: GPL-3.0-or-later
// The note into the controls each time the editor is shown, and the controls back into the note
// and the note list on OK.
#include "dialogs/NoteEditor.h"

#include "Clock.h"
#include "NoteText.h"
#include "ProgramContext.h"
#include "dialogs/AlarmSettings.h"
#include "model/NoteEntry.h"
#include "model/NoteList.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "text/EditBoxText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>

#include <algorithm>

// Controls are reloaded from m_note only on shows that the program requests. Spontaneous shows
// from the window system return early, so edits already typed are not overwritten.
void NoteEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    const Settings& settings = m_ctx.settings;
    Schedule& schedule = m_note.alarm.schedule;
    // The alignment is settled in the schedule before the displayed header and text alignments are
    // read from it.
    settleAlignment(schedule);
    setHeaderAlign(alignValue(displayedHeaderAlign(schedule)));
    setTextAlign(alignValue(displayedTextAlign(schedule)));

    applyTexts();
    NoteEntry* node = editedNode();
    if ((m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && node != nullptr) {
        // The edited entry is marked as being edited. storeNote sets editing back to 0 after a
        // successful update.
        node->editing = 1;
    }

    m_map.release();
    // Each field may reach the work area less 4 pixels, and never goes below 0. A work area 1280
    // wide gives a range of 0 to 1276, and one 3 wide gives 0 to 0.
    m_widthField->setRange(0, std::max(settings.workArea.width - 4, 0));
    m_heightField->setRange(0, std::max(settings.workArea.height - 4, 0));

    setSwatches(m_note.backColor, m_note.headerColor, m_note.textColor);
    // matchScheme selects the combo entry for these colours. When no scheme matches, it copies
    // them into the settings' custom colours.
    matchScheme();

    const double now = m_ctx.clock.now();
    m_alarm->fill(m_note, m_mode == EditorMode::AddNew, now);

    m_showModDate->setChecked(schedule.showModDate() == 1);
    // The stored skin index is checked against the number of loaded skins. It is kept in
    // m_skinIndex before applyUseSkin runs, because applyUseSkin selects the combo entry from that
    // member.
    m_skinIndex = static_cast<int>(usableSkinIndex(schedule.skinIndex(), m_ctx.notes.skins().size()));
    {
        // The toggle is blocked, and applyUseSkin is then called once by hand with the final
        // state.
        const QSignalBlocker quiet(m_useSkin);
        m_useSkin->setChecked(schedule.useSkin() == 1);
    }
    applyUseSkin();

    // A height at or above customSize is a real pixel size. A smaller height holds a size code, as
    // storeNote writes it. A negative height is treated as code 0.
    if (m_note.height >= customSize) {
        m_sizeButtons->button(customSize)->setChecked(true);
        const QSignalBlocker quietWidth(m_widthField);
        const QSignalBlocker quietHeight(m_heightField);
        m_widthField->setValue(m_note.width);
        m_heightField->setValue(m_note.height);
        // The map gets the field values, so a stored size larger than the current work area
        // arrives already clamped.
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
        // With the signal blocked, soundTicked runs exactly once with the stored state. A note
        // that plays a sound but has no path gets the default sound filled in.
        const QSignalBlocker quiet(m_playSound);
        m_playSound->setChecked(m_note.playSound != 0);
    }
    soundTicked(m_note.playSound != 0);

    // The notes window shows which notes are being edited.
    if (m_mode != EditorMode::DefaultNote && m_ctx.notesChanged) {
        // Only modes other than DefaultNote report the change, and only when a listener is set.
        m_ctx.notesChanged();
    }
    activateWindow();
    m_textBox->setFocus();
    // The text box gets focus with its cursor after the last character.
    m_textBox->moveCursor(QTextCursor::End);
}

// Returns false when the note is not stored: it is shown on the desktop, or writing failed.
// Returns true otherwise. Alignment and reminder go into m_note before the desktop check, so they
// stay there even when storing is refused.
bool NoteEditor::storeNote()
{
    // In StickerGone mode there is no entry, so the note is neither added nor updated, and the
    // call still returns true.
    NoteEntry* node = m_mode == EditorMode::StickerGone ? nullptr : editedNode();
    Schedule& schedule = m_note.alarm.schedule;
    schedule.setAlignSet(1);
    schedule.setHeaderAlign(static_cast<std::uint8_t>(m_headerAlign));
    schedule.setTextAlign(static_cast<std::uint8_t>(m_textAlign));
    // The custom scheme's colours were copied into the settings by matchScheme, so the
    // configuration is written to keep them.
    if (m_schemes->currentIndex() == Settings::customScheme && m_ctx.writeConfiguration) {
        m_ctx.writeConfiguration();
    }
    m_alarm->storeReminder(m_note);
    if (node != nullptr && node->shown != 0) {
        message(QMessageBox::Information, Dialog::StickerIsOnDesktop);
        // A refused edit opened from the list also closes the dialog as rejected. An edit opened
        // from a sticker stays open.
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
    // A custom size below Settings::minCustomWidth or minCustomHeight is raised to that minimum,
    // both in the field and in the note.
    if (code == customSize) {
        m_widthField->setValue(std::max(m_widthField->value(), Settings::minCustomWidth));
        m_heightField->setValue(std::max(m_heightField->value(), Settings::minCustomHeight));
        m_note.width = m_widthField->value();
        m_note.height = m_heightField->value();
    } else {
        // For a size code, width and height both hold the code. showEvent reads it back through
        // height < customSize.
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
    // A new note starts untucked with laterTicks at -1. An edited note is replaced by its id, and
    // its editing mark is cleared.
    if (m_mode == EditorMode::AddNew) {
        m_note.tucked = 0;
        m_note.laterTicks = -1;
        result = m_ctx.notes.addNote(m_note, 0);
    } else if ((m_mode == EditorMode::FromSticker || m_mode == EditorMode::FromList) && node != nullptr) {
        m_note.laterTicks = -1;
        result = m_ctx.notes.updateNote(node->note().id, m_note);
        node->editing = 0;
    }
    // A negative result from adding or updating shows a critical message and ends the application
    // with exit code 1.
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
