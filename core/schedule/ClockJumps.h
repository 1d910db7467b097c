// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

struct DueNote;
struct NoteRecord;
class NoteList;

// How far the clock may move between two ticks before the move counts as a jump. A busy machine
// delays a tick by a second or two; a sleep, a clock correction or a daylight-saving change moves
// the clock further, and the firing minutes it passes over would otherwise never be looked at.
constexpr double jumpAfterSeconds = 5.0;

// What the scheduler tick keeps of the clock while the program runs. Nothing of it is stored, so
// repeating alarms are never made up for the time the program was not running.
struct TickClock
{
    // Every firing moment up to this clock value has been looked at; none before the first tick.
    std::optional<double> lookedUpTo;
    // The clock value the latest backwards move of the clock left. Until that value's day is over,
    // a moment a note was already shown for is not shown again on the same day.
    double setBackFrom = 0.0;

    // The clock moved forward by more than jumpAfterSeconds since lookedUpTo.
    bool jumpedTo(double now) const;
    // `now` lies on or before the day the clock was last set back from.
    bool replaying(double now) const;
    // After the tick's due notes were offered: a note made up for a jump that the show procedure
    // refused keeps the skipped time open, so the next tick offers it again.
    void advance(double now, const std::vector<DueNote>& due, const NoteList& notes);
};

// The latest firing moment of the note's alarm, or of its reminder while remindOn is 1, after
// `after` and not after `upTo`: the date and time of a DateTime note or a reminder, the midnight
// of a DateOnly date, each day's time of a TimeOnly note, and the time (with time) or the midnight
// (without) of every day a weekly note's month and weekday filters let through. Now and
// EveryStartup notes have no firing moment.
std::optional<double> latestFiringIn(const NoteRecord& note, double after, double upTo);
