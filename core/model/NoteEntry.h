// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/DueShortcut.h"
#include "model/NoteRecord.h"

#include <cstdint>

// One note of the note list: the stored record and its run-time status bytes, which are never
// written to disk. Aligned to a cache line so that what the due check reads of a note (the
// status bytes and the record's first fields) is fetched at once.
struct alignas(64) NoteEntry
{
    std::uint8_t shown = 0;
    std::uint8_t editing = 0;
    std::uint8_t dismissed = 0;
    DueShortcut dueShortcut;
    NoteRecord note;
    // The alarm moment the due check last brought this note up for, and the date it did so; kept
    // only while the program runs, so that a clock set back or a retried jump does not show the
    // same moment twice.
    double shownForMoment = 0.0;
    double shownOnDate = 0.0;

    // The due check considers a note only while all three status bytes are 0.
    bool idle() const { return shown == 0 && editing == 0 && dismissed == 0; }
};
