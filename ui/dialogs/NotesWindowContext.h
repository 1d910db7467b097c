// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class NoteEditors;
class StickerList;
struct ProgramContext;

// What the notes window needs of the program, which owns all of it and outlives the window.
struct NotesWindowContext
{
    ProgramContext& program;
    StickerList& stickers;
    NoteEditors& editors;
    // The panel's New note command.
    std::function<void()> newNote;
};
