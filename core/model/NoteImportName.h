// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

struct Alarm;

// Where an imported note came from: "SOURCE:NAME", the source's name ("xpad") and that program's own
// name for the note, so that a later import of the same source knows it again. It is the `imp` field
// of the program's line in the third spare text (NoteFields).

// The note's import name, or empty when it has none.
std::string noteImportName(const Alarm& alarm);
// Sets the import name, keeping the line's other fields. False, changing nothing, when the spare
// text holds something that is not the program's line or the line would not fit.
bool setNoteImportName(Alarm& alarm, std::string_view name);
