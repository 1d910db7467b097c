// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

class NoteList;
struct NoteEntry;

// What finds a note of the list again once the event loop has run: by then another version of
// the notes file or a delete may have renumbered the notes, so the note's identity is held, not its
// position. Only a note without an identity (another program's text holds the place of the
// program's line) is held by its id, as nothing better is known of it.
struct NoteKey
{
    std::string identity;
    std::int32_t id = 0;

    bool empty() const { return identity.empty() && id == 0; }
};

// The key of this note as it stands now.
NoteKey noteKey(const NoteEntry& node);
// The note of the list the key names, or nullptr when it is gone (or the key is empty).
NoteEntry* findNote(NoteList& notes, const NoteKey& key);
const NoteEntry* findNote(const NoteList& notes, const NoteKey& key);
