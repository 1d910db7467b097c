// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/NoteCommands.h"

#include "Clock.h"
#include "LangText.h"
#include "NoteText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "SoundPlayer.h"
#include "model/NoteList.h"
#include "placement/NotePlacement.h"
#include "schedule/DueEvaluation.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "sticker/FadeDriver.h"
#include "sticker/StickerList.h"
#include "text/NoteTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

// Every member except the stickers and fade driver comes from the shared context, and the
// generator is seeded once for all note placements.
NoteCommands::NoteCommands(ProgramContext& context, StickerList& stickers, FadeDriver& fade)
    : settings(context.settings), notes(context.notes), m_stickers(stickers), m_fade(fade),
      m_lock(context.lock), m_sounds(context.sounds), m_clock(context.clock), m_language(context.language),
      m_random(std::random_device{}())
{
}

void NoteCommands::evaluateDueNotes()
{
    // The clock is read once, so the evaluation and the record of shown notes in showDueNotes use
    // the same moment.
    const ClockValues clock = clockValuesAt(m_clock.now());
    showDueNotes(::evaluateDueNotes(notes, clock, Settings::dueTolerance), clock);
}

void NoteCommands::showDueNotes(const std::vector<DueNote>& dueNotes, const ClockValues& clock)
{
    // Each due note's sticker opens without quick edit; Late plays the late sound, OnTime the
    // remind sound, and any other event is silent.
    for (const DueNote& due : dueNotes) {
        m_stickers.showNote(notes.find(due.id), false);
        if (due.event == DueEvent::Late) {
            m_sounds.play(settings.soundLate);
        } else if (due.event == DueEvent::OnTime) {
            m_sounds.play(settings.soundRemind);
        }
    }
    rememberShownNotes(notes, dueNotes, clock);
}

void NoteCommands::tick(double& lastSeenDate)
{
    // The lock is held for the whole tick, and the due notes are shown before m_tickClock.advance
    // so that it receives this tick's due list.
    QMutexLocker lock(&m_lock);
    // The clock is read once per tick.
    const ClockValues clock = clockValuesAt(m_clock.now());
    const TickScan scan = scanTick(notes, clock, lastSeenDate, Settings::dueTolerance, m_tickClock);
    showDueNotes(scan.due, clock);
    m_tickClock.advance(clock.now, scan.due, notes);
    const CountdownActions countdowns = runCountdowns(notes, scan.countingDown);
    for (const std::int32_t id : countdowns.closeStickers) {
        m_stickers.closeStickerById(id);
    }
    for (const std::int32_t id : countdowns.showNotes) {
        m_stickers.showNote(notes.find(id), false);
    }
    for (int i = 0; i < countdowns.remindSounds; ++i) {
        m_sounds.play(settings.soundRemind);
    }
    // Run after the countdowns, so stickers closed in this tick are dropped in the same tick;
    // notes are saved only when something marked them dirty.
    m_stickers.removeClosed();
    m_stickers.flashVipStickers();
    m_fade.schedule();
    if (notes.dirty) {
        notes.save();
    }
}

std::pair<NoteEntry*, int> NoteCommands::addNewNote(Note note)
{
    // The modification date is stamped only when the schedule's showModDate is nonzero.
    if (note.alarm.schedule.showModDate() != 0) {
        note.alarm.schedule.setModDate(m_clock.now());
    }
    // placeNote takes the same lock again inside this one, as does addPlacedNote around this call,
    // so the lock's type must allow nested locking by one thread.
    QMutexLocker lock(&m_lock);
    placeNote(note);
    notes.addNote(note, 0);
    // The note goes in at position 0; the entry is looked up again by id and may be null, and the
    // second value is whatever notes.save() returns.
    return {notes.find(note.id), notes.save()};
}

void NoteCommands::addPlacedNote(Note note, bool quickEdit)
{
    QMutexLocker lock(&m_lock);
    NoteEntry* added = addNewNote(std::move(note)).first;
    m_stickers.showNote(added, quickEdit);
    // Only a quick-edit sticker that actually opened is flagged newUntilStored.
    if (OpenSticker* sticker = quickEdit && added != nullptr ? m_stickers.entryFor(*added) : nullptr) {
        sticker->window->newUntilStored = true;
    }
}

void NoteCommands::placeNote(Note& note)
{
    QMutexLocker lock(&m_lock);
    placeNewNote(note, notes, settings, [this](int low, int high) {
        // Reversed bounds are swapped, equal bounds return that value, and otherwise high is
        // excluded: (10, 4) becomes 4..10 and yields one of 4..9.
        if (low > high) {
            std::swap(low, high);
        }
        return low == high ? low : std::uniform_int_distribution<int>(low, high - 1)(m_random);
    });
}

void NoteCommands::quickNote()
{
    addPlacedNote(notes.defaultNote, true);
}

void NoteCommands::clipboardNote()
{
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard creates no note.
    if (text.isEmpty()) {
        return;
    }
    Note note = notes.defaultNote;
    const bool cut = storeClipboardText(note, text.toStdString(), settings.maxTextLen, ansiCodePage());
    addPlacedNote(std::move(note), settings.editableClipboard);
    if (cut) {
        // Told beside the new sticker, which stays free to be edited meanwhile.
        auto* message = new PlainMessageBox(QMessageBox::Information,
                                            langText(m_language, m_language.captions(Caption::ProgramTitle)),
                                            programText(m_language, ProgramText::TextCut), QMessageBox::Ok);
        // The box deletes itself when closed and does not block, so nothing has to own it.
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->setModal(false);
        message->show();
    }
}

void NoteCommands::bringToFront(const NoteEntry& node, bool untuck)
{
    OpenSticker* entry = m_stickers.entryFor(node);
    // A note without an open sticker is left alone.
    if (entry == nullptr) {
        return;
    }
    NoteWindow& window = *entry->window;
    if (untuck && window.note.tucked != 0) {
        window.untuck();
        // Untucking marks the list dirty, so the next tick or hideAll saves it.
        notes.dirty = true;
    }
    window.show(); // a sticker hidden for remind later comes back too
    window.raise();
    window.activateWindow();
}

void NoteCommands::showScheduled()
{
    QMutexLocker lock(&m_lock);
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteEntry& node = notes.at(i);
        node.setLaterTicks(-1);
        // A dismissed note that is neither shown nor being edited loses its dismissal before
        // evaluateDueNotes runs at the end.
        if (node.shown == 0 && node.editing == 0 && node.dismissed != 0) {
            node.dismissed = 0;
        }
        if (node.shown == 0 || node.editing != 0) {
            continue;
        }
        bringToFront(node, !settings.classicScheduled);
    }
    evaluateDueNotes();
}

void NoteCommands::showAll()
{
    QMutexLocker lock(&m_lock);
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteEntry& node = notes.at(i);
        node.setLaterTicks(-1);
        if (node.shown == 0 && node.editing == 0) {
            node.dismissed = 0;
            // In the default mode a hidden note is untucked before it is shown and then skipped;
            // in classic mode it falls through and, if now shown, is brought to the front.
            if (!settings.classicShowAll && node.note().tucked != 0) {
                node.changeNote().tucked = 0;
                notes.dirty = true;
            }
            m_stickers.showNote(&node, false);
            if (!settings.classicShowAll) {
                continue;
            }
        }
        if (node.shown == 0 || node.editing != 0) {
            continue;
        }
        bringToFront(node, !settings.classicShowAll);
    }
}

void NoteCommands::hideAll()
{
    QMutexLocker lock(&m_lock);
    if (notes.dirty) {
        notes.save();
    }
    // Classic mode hides every shown sticker that is not being edited, marks its note dismissed
    // and the window Closed, then drops them all with removeClosed.
    if (settings.classicHideAll) {
        for (const auto& entry : m_stickers.entries()) {
            NoteWindow& window = *entry->window;
            NoteEntry* stored = window.stored;
            if (stored == nullptr || stored->shown == 0 || stored->editing != 0) {
                continue;
            }
            if (entry->fadeState == -1) {
                entry->fadeState = 1;
                entry->idleSeconds = 0;
            }
            window.flushPlace();
            window.hide();
            stored->editing = 0;
            stored->shown = 0;
            stored->dismissed = 1;
            window.closingState = NoteWindow::Closed;
        }
        m_stickers.removeClosed();
        return;
    }
    for (const auto& entry : m_stickers.entries()) {
        NoteWindow& window = *entry->window;
        NoteEntry* stored = window.stored;
        // Stickers already tucked are skipped, so this path only tucks and never untucks.
        if (stored == nullptr || stored->shown == 0 || stored->editing != 0 || window.note.tucked != 0) {
            continue;
        }
        // A tucked sticker is drawn opaque and does not go on fading.
        if (settings.useAlpha && !(entry->fadeState == 1 && window.hovered && window.faded)) {
            m_stickers.mouseOver(window);
        }
        window.toggleTucked();
    }
}
