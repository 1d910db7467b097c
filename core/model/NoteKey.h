// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class NoteList;
struct NoteEntry;

// What finds a note of the list again once the event loop has run: by then another version of
// the notes file or a delete may have renumbered the notes, so the note's identity is held, not its
// position. Only a note without an identity (another program's text holds the place of the
// program's line) is held by its node, which is compared with the list's nodes, never read, so a
// node freed meanwhile is simply not found.
struct NoteKey
{
    std::string identity;
    const NoteEntry* node = nullptr;

    bool empty() const { return identity.empty() && node == nullptr; }
};

// The key of this note.
NoteKey noteKey(const NoteEntry& node);
// The note of the list the key names, or nullptr when it is gone (or the key is empty).
NoteEntry* findNote(NoteList& notes, const NoteKey& key);
const NoteEntry* findNote(const NoteList& notes, const NoteKey& key);
