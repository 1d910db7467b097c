// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"

#include <string>
#include <string_view>

// Reads the one JSON file of Indicator Stickynotes: every note with its body, place, size and its
// category's colours (the note's category, else the default one, else none). With all_visible
// false every note counts as hidden. A file with a wrong type anywhere, no "notes" list, or more
// notes or text than one import takes, is refused whole; `error` then says why (without the file
// name).
ImportRead readIndicatorNotes(std::string_view json);

// The same for a file on disk; errors name the file.
ImportRead readIndicatorNotesFile(const std::string& path);
