// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The versions of the notes file that sync tools (and this program) keep beside it when two
// machines changed it at once:
//   notes.sync-conflict-20261213-084501-ABCDEFG.lst      (Syncthing)
//   notes (conflicted copy 2026-12-13 084501).lst         (Nextcloud)
//   notes (Anna's conflicted copy 2026-12-13).lst         (Dropbox)
//   notes.lst.conflict-2026-12-13-084501                  (this program)
// A file already merged carries mergedSuffix and is not one any more.
bool isConflictFileName(const std::string& name, const std::string& notesName);

// The conflict files beside the notes file at `notesPath`, full paths, sorted by name.
std::vector<std::string> conflictFilesBeside(const std::string& notesPath);

inline constexpr const char* mergedSuffix = ".merged";
