#pragma once

#include "model/NoteRecord.h"

#include <cstdint>

// One note of the note list: the stored record and its run-time status bytes, which are never
// written to disk.
struct NoteEntry
{
    std::uint8_t shown = 0;
    std::uint8_t editing = 0;
    std::uint8_t dismissed = 0;
    NoteRecord note;

    // The due check considers a note only while all three status bytes are 0.
    bool idle() const { return shown == 0 && editing == 0 && dismissed == 0; }
};
