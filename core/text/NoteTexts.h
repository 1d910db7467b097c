// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FieldLimits.h"
#include "model/Note.h"
#include "text/TextEncoding.h"

#include <cstddef>
#include <string>
#include <string_view>

struct NoteRecord;

// The texts a person edits in a note, as UTF-8; `text` has CR LF line breaks.
struct NoteTexts
{
    std::string header;
    std::string text;
    std::string soundFile;
};

// How a stored note's texts are encoded: UTF-8 when its flag byte is 1 and every text is
// well-formed UTF-8 (a note another program changed without knowing the flag reads as ANSI).
TextEncoding storedEncoding(const Note& note);
TextEncoding storedEncoding(const NoteRecord& record);

// The note's header, text and sound file as UTF-8.
NoteTexts readNoteTexts(const Note& note, int codePage);
NoteTexts readNoteTexts(const NoteRecord& record, int codePage);

// Stores the texts into the note: in the ANSI code page when it holds all three (flag 0), else as
// UTF-8 (flag 1); each cut at a whole character to what its field holds. Line breaks become CR LF.
void storeNoteTexts(Note& note, const NoteTexts& texts, int codePage);

// Splits a clipboard text (UTF-8) into the note's header and text as a clipboard note does,
// counting and cutting in the encoding the note will use; the note's sound file is kept. Returns
// whether the text had to be cut to fit.
bool storeClipboardText(Note& note, std::string_view clipboard, int maxTextLen, int codePage);
