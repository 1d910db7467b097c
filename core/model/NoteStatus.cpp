// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteStatus.h"

#include "model/NoteEntry.h"

// The checks run in priority order, so a note that is both in an editor and on the desktop reports
// Editing. A hidden note counts as ShowLater when laterTicks is anything other than -1 or its
// reminder byte is not 0.
NoteStatus noteStatus(const NoteEntry& node)
{
    if (node.editing != 0) {
        return NoteStatus::Editing;
    }
    if (node.shown != 0) {
        return NoteStatus::Desktop;
    }
    if (node.note().laterTicks != -1 || node.note().alarm.schedule.remindOn() != 0) {
        return NoteStatus::ShowLater;
    }
    return NoteStatus::Ok;
}

// A note that is neither shown nor edited may be shown, edited and removed. A shown or edited note
// cannot be shown again, and it can be removed only while no close question is pending.
NoteActions allowedActions(const NoteEntry* node, bool closePending)
{
    if (node == nullptr) {
        return {};
    }
    NoteActions actions;
    actions.edit = node->editing == 0;
    if (node->shown == 0 && node->editing == 0) {
        actions.show = true;
        actions.remove = true;
    } else {
        actions.remove = !closePending;
    }
    return actions;
}
