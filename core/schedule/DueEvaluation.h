// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schedule/ClockJumps.h"
#include "schedule/ClockValues.h"

#include <cstdint>
#include <optional>
#include <vector>

struct Alarm;
struct NoteRecord;
class NoteList;
class Schedule;

// Which event sound accompanies a note that comes due.
enum class DueEvent : std::uint8_t
{
    None,
    Late,
    OnTime
};

struct DueDecision
{
    bool due = false;
    DueEvent event = DueEvent::None;
    bool clearsReminder = false; // a one-shot reminder fired and is switched off
};

// The decision table for one note's alarm (or its reminder while remindOn is 1) at this moment.
// Status bytes are not looked at.
DueDecision decideDue(const NoteRecord& note, const ClockValues& clock, int dueTolerance);

// Whether a weekly note's month and weekday filters let the clock's day through.
bool calendarAllows(const Schedule& schedule, const ClockValues& clock);

struct DueNote
{
    std::int32_t id;
    DueEvent event;
    double moment;       // the firing moment it comes up for (midnight for kinds without a time)
    bool madeUp = false; // that moment lay in time a clock jump passed over
};

// Walks the list in order, skipping notes with any status byte set; switches fired reminders off
// (marking the list dirty) and returns the notes to show, in list order. The scheduler tick passes
// its TickClock: after a jump forward every note whose firing moment the jump passed over and that
// is not due anyway is due as late, once; after the clock was set back a moment a note was already
// shown for on the same day is not due again (reminders switch themselves off instead).
std::vector<DueNote> evaluateDueNotes(NoteList& notes, const ClockValues& clock, int dueTolerance,
                                      const TickClock& tickClock = {});

// Records on each due note that the show procedure did bring up the moment it came up for.
void rememberShownNotes(NoteList& notes, const std::vector<DueNote>& due, const ClockValues& clock);

// What the scheduler tick's walk over the list found.
struct TickScan
{
    std::vector<DueNote> due;
    std::vector<std::int32_t> countingDown; // notes whose remind-later countdown runs, for runCountdowns
};

// The scheduler tick's one walk over the list. For each note in turn it first clears `dismissed`
// of a note neither shown nor being edited: when the calendar date differs from lastSeenDate's
// (not for EveryStartup notes; lastSeenDate becomes clock.now), and for a TimeOnly note outside
// its firing minutes. Then it checks the note as evaluateDueNotes does, and notes whether its
// countdown runs. One walk rather than one per job, since on a long list the time goes in
// fetching the notes from memory.
TickScan scanTick(NoteList& notes, const ClockValues& clock, double& lastSeenDate, int dueTolerance,
                  const TickClock& tickClock);

// What the remind-later countdowns ask for at one tick. Countdowns are advanced in place.
struct CountdownActions
{
    std::vector<std::int32_t> closeStickers; // still shown while postponed: close at once
    std::vector<std::int32_t> showNotes;     // countdown ran out and the note is not shown
    int remindSounds = 0;                    // countdowns that ran out this tick
};
// Advances the countdowns of the notes listed (the tick's scan found them; a note whose countdown
// does not run is left alone), after the tick's due notes were shown.
CountdownActions runCountdowns(NoteList& notes, const std::vector<std::int32_t>& countingDown);

// Whether closing the note's sticker loses it for good: a Now note, or a DateTime / DateOnly note
// whose moment or day has come.
bool canNeverComeDueAgain(const NoteRecord& note, double now);
// When a note that shows later comes back: at the end of its remind-later countdown (one count a
// tick of tickMs), else at its reminder while that is on; nothing for a note with neither.
std::optional<double> showLaterMoment(const NoteRecord& note, double now, int tickMs);
// Whether a DateTime note's moment or a DateOnly note's day has come: saved now, it comes up at
// once. False for the other kinds.
bool datedMomentHasCome(const Alarm& alarm, double now);
