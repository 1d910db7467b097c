// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"
#include "model/ColorScheme.h"
#include "model/Note.h"

#include <array>
#include <span>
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

// Appends the notes whose header and text no note of the list (or an earlier one of `notes`) has,
// through the list's one add path; saving is the caller's. Returns how many were added.
std::size_t addImportedNotes(NoteList& list, std::vector<Note> notes, int codePage);
