// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct NoteEntry;

// What the notes window shows in a note's status column, first matching case first.
enum class NoteStatus
{
    Editing,   // an editor has it
    Desktop,   // a sticker shows it
    ShowLater, // a remind-later countdown runs, or a reminder is set
    Ok
};

NoteStatus noteStatus(const NoteEntry& node);

// Which of the notes window's commands apply to the selected note.
struct NoteActions
{
    bool show = false;
    bool edit = false;
    bool remove = false;
    bool operator==(const NoteActions&) const = default;
};

// `node` is the selected note or nullptr; `closePending` says that the note's sticker is asking
// whether it may be closed or deleted, so that it cannot be deleted from elsewhere meanwhile.
NoteActions allowedActions(const NoteEntry* node, bool closePending);
