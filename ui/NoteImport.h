// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportSources.h"

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

class LanguageTables;
struct ProgramContext;

// What importing one source did.
struct ImportOutcome
{
    std::string error;                // not empty: the source could not be read, nothing was imported
    std::vector<std::string> skipped; // files of the source left out, each named
    std::size_t found = 0;            // notes the source holds
    std::size_t added = 0;            // of them, those the list did not have yet
    std::size_t shown = 0;            // of those, the ones that come up as stickers
    std::size_t held = 0;             // of those, the ones on the other program's desktop kept in the list
    bool saved = true;                // false: added, but notes.lst could not be written yet
};

// The home folder and $XDG_CONFIG_HOME of this session, where the other programs keep their notes.
ImportPlaces importPlacesHere();

// Where this machine keeps the names of the notes it has imported: memvara-lite/imported in
// $XDG_STATE_HOME (~/.local/state when unset).
std::string importedNamesPath();

// Reads the source and adds the notes with text that the list does not hold yet (same header and
// text) and that were not imported before (by the source's own name for them, kept on the note
// and in importedNamesPath()), through the list's add path, under the sticker-list lock, then
// saves once. The source is only read.
ImportOutcome importNotes(ProgramContext& context, const ImportSource& source);

// A few lines for a person: how many notes were imported and how many of them came up, which files
// were skipped, or why nothing could be.
QString importReport(const ImportOutcome& outcome, const LanguageTables& language);
