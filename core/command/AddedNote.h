// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command/Command.h"

struct Note;

// Fills `note`, a placed copy of the default note, with the text and alarm of an --add command,
// the way the note editor stores what it holds. Returns whether the text had to be cut to fit.
bool fillAddedNote(Note& note, const Command& command, int codePage);
