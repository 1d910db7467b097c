// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The due check's shortcut for one note, kept only while the program runs: the note cannot come due
// while the clock lies in [from, until), as long as the due tolerance is still the one the shortcut
// was worked out from. Any change to the note drops it (NoteEntry::changeNote), so a tick reads
// only these few bytes of a note that is far from due, as most notes are on most ticks.
struct DueShortcut
{
    double from = 0.0;
    double until = 0.0; // until <= from: no shortcut
    int dueTolerance = 0;

    bool holds(double now, int tolerance) const { return now >= from && now < until && tolerance == dueTolerance; }
};
