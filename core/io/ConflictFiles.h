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
// A file already merged carries mergedSuffix, and one that could not be read unreadableSuffix,
// perhaps numbered after (".merged1"): it is not one any more.
bool isConflictFileName(const std::string& name, const std::string& notesName);

// What lies beside the notes file at `notesPath`: its conflict files that are regular files, and
// the symbolic links among the names the program reads or replaces there (conflict files and the
// backup, notes.lst.bak), which it leaves alone: another machine of a sync set can put a link
// there, to any file of this one. Full paths, sorted by name.
struct NotesNeighbours
{
    std::vector<std::string> conflictFiles;
    std::vector<std::string> links;
};
NotesNeighbours notesNeighbours(const std::string& notesPath);

inline constexpr const char* mergedSuffix = ".merged";
inline constexpr const char* unreadableSuffix = ".unreadable";
// notes.lst.bak, the previous version of the notes file.
inline constexpr const char* backupSuffix = ".bak";
