// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteKey.h"

#include "model/NoteIdentity.h"
#include "model/NoteList.h"

NoteKey noteKey(const NoteEntry& node)
{
    std::string identity = noteIdentity(node.note().alarm);
    // The node's address is held only when there is no identity, so a key that has an identity
    // still finds the note after a merge replaces its node.
    const NoteEntry* held = identity.empty() ? &node : nullptr;
    return {std::move(identity), held};
}

NoteEntry* findNote(NoteList& notes, const NoteKey& key)
{
    if (!key.identity.empty()) {
        return notes.findByIdentity(key.identity);
    }
    // Only addresses are compared, and a null node ends the search at once with nullptr.
    for (std::size_t i = 0; key.node != nullptr && i < notes.count(); ++i) {
        if (&notes.at(i) == key.node) {
            return &notes.at(i);
        }
    }
    return nullptr;
}

const NoteEntry* findNote(const NoteList& notes, const NoteKey& key)
{
    if (key.identity.empty()) {
        for (std::size_t i = 0; key.node != nullptr && i < notes.count(); ++i) {
            if (&notes.at(i) == key.node) {
                return &notes.at(i);
            }
        }
        return nullptr;
    }
    // This const overload reads each note's identity itself, and the first note that matches is
    // returned.
    for (std::size_t i = 0; i < notes.count(); ++i) {
        if (noteIdentity(notes.at(i).note().alarm) == key.identity) {
            return &notes.at(i);
        }
    }
    return nullptr;
}
