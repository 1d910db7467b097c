// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"

#include <string>
#include <string_view>

// The text of a Sticky note without its markup: #tag:NAME: marks vanish, #check:0 and #check:1
// become ballot boxes, #bullet: a bullet, ## a '#'; any other '#' stays.
std::string stickyPlainText(std::string_view marked);

// Reads Sticky's notes.json: every group's notes with their title and text, place, size and named
// colour; with more than one group, the group's name goes in front of each header. A file with a
// wrong type anywhere, or with more notes or text than one import takes, is refused whole; `error`
// then says why (without the file name).
ImportRead readStickyNotes(std::string_view json);

// The same for a file on disk; errors name the file.
ImportRead readStickyNotesFile(const std::string& path);
