// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the base of the notes file at `notesPath` is kept: the version of it this machine and the
// notes folder last agreed on, which merges compare both sides with. It lives outside the synced
// folder, in `stateFolder` (the program's folder under $XDG_STATE_HOME), one per notes folder:
// STATE/bases/HASH.lst, HASH naming the canonical path of the folder. The folder is created.
// Empty when there is no state folder.
std::string notesBasePath(const std::string& stateFolder, const std::string& notesPath);

// The program's state folder: $XDG_STATE_HOME (`stateHome`) or else ~/.local/state, with
// "memvara-lite" in it; empty when neither is known.
std::string programStateFolder(const std::string& stateHome, const std::string& home);
