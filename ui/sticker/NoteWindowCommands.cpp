// SPDX-License-Identifier: GPL-3.0-or-later
// The sticker's commands: close, delete (with the question before a note is lost), remind later,
// on top, the note editor; and saving the note list.
#include "sticker/NoteWindow.h"

#include "Clock.h"
#include "LangText.h"
#include "ModalDialog.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "model/NoteList.h"
#include "schedule/DueEvaluation.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/StickerList.h"

#include <QMessageBox>
#include <QPointer>
#include <QRecursiveMutex>
#include <QToolButton>

#include <algorithm>

void NoteWindow::markChanged()
{
    m_ctx.notes.dirty = true;
}

void NoteWindow::saveNotes()
{
    QMutexLocker lock(&m_ctx.lock);
    if (m_ctx.notes.dirty) {
        m_ctx.notes.save();
    }
}

bool NoteWindow::confirmLoss()
{
    const ScreenRect area = monitorArea();
    PlainMessageBox box(QMessageBox::Question,
                        langText(m_ctx.language, m_ctx.language.captions(Caption::ProgramTitle)),
                        langText(m_ctx.language, m_ctx.language.dialogs(Dialog::ConfirmDeleteSticker)),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const int x = std::min(note.left, area.left + area.width - width() - 8);
    const int y = std::min(note.top + 30, area.top + area.height - height() - 8);
    box.move(std::max(x, area.left), std::max(y, area.top));
    // The event loop runs while the question is open; the sticker may be freed meanwhile (a Hide
    // all from the tray), so nothing of it is touched afterwards unless it is still there.
    const QPointer<NoteWindow> self(this);
    StickerList::Lowered lowered(m_stickers);
    return execModal(m_ctx.run, this, box) == QMessageBox::Yes && self;
}

void NoteWindow::closeSticker()
{
    if (stored == nullptr || closingState != Open) {
        return;
    }
    const bool lost = canNeverComeDueAgain(stored->note(), m_ctx.clock.now());
    bool confirmed = false;
    if (lost && m_ctx.settings.warnOnDelete && stored->note().alarm.schedule.remindOn() != 1) {
        if (!confirmLossPending() || closingState != Open) {
            return;
        }
        confirmed = true;
    }
    flushPlace();
    hide();
    QMutexLocker lock(&m_ctx.lock);
    if (stored == nullptr) {
        return;
    }
    stored->shown = 0;
    stored->editing = 0;
    stored->dismissed = 1;
    if (confirmed) {
        closingState = Deleted;
        m_stickers.removeNote(stored);
    } else {
        closingState = Closed;
    }
    notesChanged();
}

void NoteWindow::deleteSticker()
{
    if (stored == nullptr || closingState != Open) {
        return;
    }
    if (m_ctx.settings.warnOnDelete && (!confirmLossPending() || closingState != Open)) {
        return;
    }
    removeNote();
}

void NoteWindow::removeNote()
{
    QMutexLocker lock(&m_ctx.lock);
    if (stored == nullptr) {
        return;
    }
    closingState = Deleted;
    hide();
    stored->shown = 0;
    stored->editing = 0;
    stored->dismissed = 1;
    m_stickers.removeNote(stored);
    notesChanged();
}

bool NoteWindow::confirmLossPending()
{
    // While the question is open the notes window must not delete the note as well.
    const QPointer<NoteWindow> self(this);
    // The program's context outlives this sticker, which the question's event loop may free.
    ProgramContext& context = m_ctx;
    m_closePending = true;
    notesChanged();
    const bool confirmed = confirmLoss();
    if (self) {
        m_closePending = false;
    }
    if (context.notesChanged) {
        context.notesChanged();
    }
    return confirmed && self;
}

void NoteWindow::notesChanged()
{
    if (m_ctx.notesChanged) {
        m_ctx.notesChanged();
    }
}

void NoteWindow::remindLater()
{
    if (stored == nullptr) {
        return;
    }
    flushPlace();
    stored->setLaterTicks(m_ctx.settings.remindInterval / Settings::tickMs);
    stored->dismissed = 1;
    setOnTopFlag(false);
    hide();
}

void NoteWindow::toggleOnTop()
{
    note.onTop = note.onTop != 0 ? 0 : 1;
    if (stored != nullptr) {
        stored->changeNote().onTop = note.onTop;
    }
    markChanged();
    placeButtons();
    requestGeometry();
    setOnTopFlag(note.onTop != 0);
    show();
}

void NoteWindow::openEditor()
{
    if (!m_editButton->isEnabled() || stored == nullptr || !m_stickers.canOpenEditors()) {
        return;
    }
    hideForEditor();
    // What the editor stores is the user's own note, which a later cancelled quick edit keeps.
    newUntilStored = false;
    if (note.vip != 0) {
        note.backColor = m_preFlashBack;
        note.headerColor = m_preFlashHeader;
    }
    stored->shown = 0;
    m_stickers.openEditor(*this);
}

void NoteWindow::hideForEditor()
{
    flushPlace();
    setOnTopFlag(false);
    hide();
    // The copy goes back to the untucked place and size the stored note keeps, as a sticker made
    // from it would start; the tucked state itself stays.
    if (note.tucked != 0 && m_savedLeft >= 0) {
        note.left = m_savedLeft;
        note.width = m_savedWidth;
        note.height += m_savedHeight;
        m_savedLeft = -1;
        m_savedHeight = -1;
    }
}
