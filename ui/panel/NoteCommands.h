// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schedule/DueEvaluation.h"

#include <QRecursiveMutex>

#include <random>
#include <utility>
#include <vector>

class Clock;
class FadeDriver;
class LanguageTables;
class Settings;
struct NoteEntry;
struct Note;
class SoundPlayer;
class StickerList;
class NoteList;
struct ProgramContext;

// The panel's note commands: new quick and clipboard notes, showing the due, the scheduled or
// all notes, hiding all stickers, and the due check that the tick and start-up run.
class NoteCommands
{
public:
    NoteCommands(ProgramContext& context, StickerList& stickers, FadeDriver& fade);

    // Shows every note that is due now, with the late or remind sound its case asks for.
    void evaluateDueNotes();
    // One scheduler tick: re-arming, the due check, the remind-later countdowns, the sticker pass,
    // the fade scheduler and saving a changed note list.
    void tick(double& lastSeenDate);

    // Gives a new note its colour and place by the settings' rules.
    void placeNote(Note& note);
    // Adds `note` (made from the default note) to the list, placed by the settings' rules and with
    // its modification date, and saves the list. Returns its entry and the save's result code.
    std::pair<NoteEntry*, int> addNewNote(Note note);
    void quickNote();
    void clipboardNote();
    void showScheduled();
    void showAll();
    void hideAll();

private:
    void showDueNotes(const std::vector<DueNote>& dueNotes, const ClockValues& clock);
    // Brings the note's sticker to the front, taking it back from the screen edge when asked.
    void bringToFront(const NoteEntry& node, bool untuck);
    // Adds `note` as addNewNote does and shows its sticker.
    void addPlacedNote(Note note, bool quickEdit);

    Settings& settings;
    NoteList& notes;
    StickerList& m_stickers;
    FadeDriver& m_fade;
    QRecursiveMutex& m_lock;
    SoundPlayer& m_sounds;
    const Clock& m_clock;
    const LanguageTables& m_language;
    std::mt19937 m_random;
    // The clock as the previous tick saw it, so that a jump of the clock is noticed.
    TickClock m_tickClock;
};
