// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteKey.h"

#include "model/NoteIdentity.h"
#include "model/NoteList.h"

NoteKey noteKey(const NoteEntry& node)
{
    std::string identity = noteIdentity(node.note().alarm);
    // An identity alone names the note: its id goes stale with the next renumbering.
    const std::int32_t id = identity.empty() ? node.note().id : 0;
    return {std::move(identity), id};
}

const NoteEntry* findNote(const NoteList& notes, const NoteKey& key)
{
    if (key.identity.empty()) {
        return notes.find(key.id);
    }
    for (std::size_t i = 0; i < notes.count(); ++i) {
        if (noteIdentity(notes.at(i).note().alarm) == key.identity) {
            return &notes.at(i);
        }
    }
    return nullptr;
}

NoteEntry* findNote(NoteList& notes, const NoteKey& key)
{
    return key.identity.empty() ? notes.find(key.id) : notes.findByIdentity(key.identity);
}
