// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/FileStamp.h"

#include <ctime>
#include <string>

// What to do about the notes file as found on disk.
enum class OutsideChange
{
    None,    // it is the file this program last read or wrote
    Wait,    // it changed, and may still be changing; look again next time
    Reload,  // another program wrote it and nothing here is unsaved: take its notes
    SaveOurs // both changed, or it was removed: save the running list (a save keeps any other
             // version beside it)
};

// Watches the notes file for versions this program did not write. Called once a tick with the
// stamp on disk and the stamp of the last load or save of this program. A change acts only once
// the file has looked the same on two checks in a row, so a file still being written by a slow
// copy is never loaded half-way.
class OutsideChangeWatch
{
public:
    // `unsaved`: the list has changes not on disk. `editing`: a note editor is open, whose note
    // a reload could renumber; a reload waits for it, a conflict does not need to.
    OutsideChange check(const FileStamp& onDisk, const FileStamp& ours, bool unsaved, bool editing);

private:
    FileStamp m_seen;
    bool m_changing = false;
};

// The suffix that names a kept-aside other version of the notes file: ".conflict-" and the local
// date and time, as in notes.lst.conflict-2026-12-13-084501.
std::string conflictSuffix(const std::tm& when);

// The suffix of a copy the program keeps of its own list for the user, which is never merged back:
// ".kept-" and the local date and time.
std::string keptCopySuffix(const std::tm& when);
