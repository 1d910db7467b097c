// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"
#include "model/ColorScheme.h"
#include "model/Note.h"

#include <array>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NoteList;
class Settings;

// The built-in scheme (0..7) whose background lies nearest to `back`, by distance in RGB.
int nearestScheme(const ImportColor& back, const Settings& settings);

// The colours an imported note takes: a named colour, or none, gets the nearest scheme (none: the
// first); an exact background near a scheme gets that scheme, so the colour menu knows it; any
// other keeps its exact colours, the text's also for the header.
ColorScheme importedColors(const ImportColors& colors, const Settings& settings);

// The note `imported` becomes, built on the default note: header the first line, text the rest
// (without NUL characters), each cut to its field under the ANSI-or-UTF-8 rule; its place and size held on
// the work area it belongs to (at least the smallest custom size); alarm Now when it was shown, otherwise a
// weekly kind with no day ticked, which never comes up by itself; no skin, no reminder.
Note importedToNote(const ImportedNote& imported, const Note& defaultNote, const Settings& settings,
                    double now);

// Imported notes that were on the desktop come up as stickers up to this many in one import; a
// source of thousands would otherwise open thousands of windows at once.
inline constexpr std::size_t maxImportedStickers = 20;

// The import name ("SOURCE:NAME", see NoteImportName) of a note the source names; empty for one it
// does not, or whose name could not be told apart on a line of its own.
std::string importName(std::string_view source, const ImportedNote& imported);

// What adding an import's notes did.
struct ImportAdded
{
    std::size_t added = 0; // notes the list did not have yet
    std::size_t shown = 0; // of them, those that come up as stickers
    std::size_t held = 0;  // of them, those that were on the desktop but stay in the list
    // Import names of the notes now in the list or left out as already there, for `importedBefore`.
    std::set<std::string> imported;
};

// Appends the notes that have some text, whose import name is neither in `importedBefore` nor on a
// note of the list (the note may have been edited or deleted since), and whose header and text no
// note of the list (or an earlier one of `notes`) has, through the list's one add path; saving is
// the caller's. Notes that come up at once beyond the first maxImportedStickers added are kept in
// the list the way closed ones are.
ImportAdded addImportedNotes(NoteList& list, std::vector<Note> notes, int codePage,
                             const std::set<std::string>& importedBefore);
