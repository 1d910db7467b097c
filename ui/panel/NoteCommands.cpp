#include "panel/NoteCommands.h"

#include "LocalClock.h"
#include "NoteText.h"
#include "SoundPlayer.h"
#include "model/NotePlacement.h"
#include "model/TNote.h"
#include "schedule/DueEvaluation.h"
#include "settings/MVARS.h"
#include "sticker/FadeDriver.h"
#include "sticker/StickerList.h"
#include "text/NoteTextSplit.h"

#include <QClipboard>
#include <QGuiApplication>

NoteCommands::NoteCommands(MVARS& mv, TNote& n, StickerList& stickers, FadeDriver& fade,
                           QRecursiveMutex& lock, SoundPlayer& sounds)
    : MV(mv), N(n), m_stickers(stickers), m_fade(fade), m_lock(lock), m_sounds(sounds),
      m_random(std::random_device{}())
{
}

void NoteCommands::evaluateDueNotes()
{
    showDueNotes(clockValuesAt(localDateTimeNow()));
}

void NoteCommands::showDueNotes(const ClockValues& clock)
{
    for (const DueNote& due : ::evaluateDueNotes(N, clock, MVARS::dueTolerance)) {
        m_stickers.showNote(N.find(due.id), false);
        if (due.event == DueEvent::Late) {
            m_sounds.play(MV.soundLate);
        } else if (due.event == DueEvent::OnTime) {
            m_sounds.play(MV.soundRemind);
        }
    }
}

void NoteCommands::tick(double& lastSeenDate)
{
    QMutexLocker lock(&m_lock);
    // The clock is read once per tick.
    const ClockValues clock = clockValuesAt(localDateTimeNow());
    rearmDismissedNotes(N, clock, lastSeenDate, MVARS::dueTolerance);
    showDueNotes(clock);
    const CountdownActions countdowns = runCountdowns(N);
    for (const std::int32_t id : countdowns.closeStickers) {
        m_stickers.closeStickerById(id);
    }
    for (const std::int32_t id : countdowns.showNotes) {
        m_stickers.showNote(N.find(id), false);
    }
    for (int i = 0; i < countdowns.remindSounds; ++i) {
        m_sounds.play(MV.soundRemind);
    }
    m_stickers.removeClosed();
    m_stickers.flashVipStickers();
    m_fade.schedule();
    if (N.dirty) {
        N.save();
    }
}

void NoteCommands::addPlacedNote(std::string header, std::string text, bool quickEdit)
{
    One_Note note = N.defaultNote;
    if (note.alarm.schedule.showModDate() != 0) {
        note.alarm.schedule.setModDate(localDateTimeNow());
    }
    note.header = std::move(header);
    note.text = std::move(text);
    QMutexLocker lock(&m_lock);
    placeNote(note);
    N.addNote(note, 0);
    m_stickers.showNote(N.find(note.id), quickEdit);
    N.save();
}

void NoteCommands::placeNote(One_Note& note)
{
    QMutexLocker lock(&m_lock);
    placeNewNote(note, N, MV, [this](int low, int high) {
        if (low > high) {
            std::swap(low, high);
        }
        return low == high ? low : std::uniform_int_distribution<int>(low, high - 1)(m_random);
    });
}

void NoteCommands::quickNote()
{
    addPlacedNote(N.defaultNote.header, N.defaultNote.text, true);
}

void NoteCommands::clipboardNote()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        return;
    }
    HeaderAndText split = splitClipboardText(noteBytes(text), MV.maxTextLen);
    addPlacedNote(std::move(split.header), std::move(split.text), MV.editableClipboard);
}

void NoteCommands::bringToFront(const Note_List& node, bool untuck)
{
    AList* entry = m_stickers.entryFor(node.note.id);
    if (entry == nullptr) {
        return;
    }
    NoteWindow& window = *entry->window;
    if (untuck && window.note.tucked != 0) {
        window.untuck();
        N.dirty = true;
    }
    window.show(); // a sticker hidden for remind later comes back too
    window.raise();
    window.activateWindow();
}

void NoteCommands::showScheduled()
{
    QMutexLocker lock(&m_lock);
    for (std::size_t i = 0; i < N.count(); ++i) {
        Note_List& node = N.at(i);
        node.note.laterTicks = -1;
        if (node.shown == 0 && node.editing == 0 && node.dismissed != 0) {
            node.dismissed = 0;
        }
        if (node.shown == 0 || node.editing != 0) {
            continue;
        }
        bringToFront(node, !MV.classicScheduled);
    }
    evaluateDueNotes();
}

void NoteCommands::showAll()
{
    QMutexLocker lock(&m_lock);
    for (std::size_t i = 0; i < N.count(); ++i) {
        Note_List& node = N.at(i);
        node.note.laterTicks = -1;
        if (node.shown == 0 && node.editing == 0) {
            node.dismissed = 0;
            if (!MV.classicShowAll && node.note.tucked != 0) {
                node.note.tucked = 0;
                N.dirty = true;
            }
            m_stickers.showNote(&node, false);
            if (!MV.classicShowAll) {
                continue;
            }
        }
        if (node.shown == 0 || node.editing != 0) {
            continue;
        }
        bringToFront(node, !MV.classicShowAll);
    }
}

void NoteCommands::hideAll()
{
    QMutexLocker lock(&m_lock);
    if (N.dirty) {
        N.save();
    }
    if (MV.classicHideAll) {
        for (const auto& entry : m_stickers.entries()) {
            NoteWindow& window = *entry->window;
            Note_List* stored = window.stored;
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
        Note_List* stored = window.stored;
        if (stored == nullptr || stored->shown == 0 || stored->editing != 0 || window.note.tucked != 0) {
            continue;
        }
        // A tucked sticker is drawn opaque and does not go on fading.
        if (MV.useAlpha && !(entry->fadeState == 1 && window.hovered && window.faded)) {
            m_stickers.mouseOver(window);
        }
        window.toggleTucked();
    }
}
