// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/DueShortcut.h"
#include "model/NoteRecord.h"

#include <cstdint>

// One note of the note list: the stored record and its run-time status bytes, which are never
// written to disk. Aligned to a cache line, which holds all a tick reads of a note that is far from
// due or dismissed: the status bytes, the due shortcut and the record's first fields (id,
// countdown, the alarm's time, date and kind).
struct alignas(64) NoteEntry
{
    std::uint8_t shown = 0;
    std::uint8_t editing = 0;
    std::uint8_t dismissed = 0;
    DueShortcut dueShortcut;

    const NoteRecord& note() const { return m_note; }
    // The way to change the record: whatever changes, the due shortcut no longer holds.
    NoteRecord& changeNote()
    {
        dueShortcut = {};
        return m_note;
    }
    // The due decision reads neither the id nor the countdown, so these keep the shortcut: a
    // countdown runs every tick, and a delete renumbers the notes after it.
    void setId(std::int32_t id) { m_note.id = id; }
    void setLaterTicks(std::int32_t ticks) { m_note.laterTicks = ticks; }

    // The due check considers a note only while all three status bytes are 0.
    bool idle() const { return shown == 0 && editing == 0 && dismissed == 0; }

private:
    NoteRecord m_note;

public:
    // The alarm moment the due check last brought this note up for, and the date it did so; kept
    // only while the program runs, so that a clock set back or a retried jump does not show the
    // same moment twice. After the record, since only a due note needs them.
    double shownForMoment = 0.0;
    double shownOnDate = 0.0;
};
