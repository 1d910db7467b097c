// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteEntry.h"
#include "model/NoteStatus.h"

#include <gtest/gtest.h>

// In these cases editing outranks shown, and a running countdown or a reminder alone gives
// ShowLater. Show is off while shown or editing, edit is off while editing, and remove is off
// while a close is pending.
TEST(NoteStatus, StatusAndCommandsFollowTheNotesState)
{
    struct Case
    {
        const char* what;
        std::uint8_t shown;
        std::uint8_t editing;
        std::int32_t laterTicks;
        std::uint8_t remindOn;
        // This is passed only to allowedActions, so it changes the actions but never the status.
        bool closePending;
        NoteStatus status;
        NoteActions actions; // show, edit, remove
    };
    const Case cases[] = {
        {"idle", 0, 0, -1, 0, false, NoteStatus::Ok, {true, true, true}},
        {"countdown running", 0, 0, 12, 0, false, NoteStatus::ShowLater, {true, true, true}},
        {"reminder set, no countdown", 0, 0, -1, 1, false, NoteStatus::ShowLater, {true, true, true}},
        {"on the desktop", 1, 0, -1, 0, false, NoteStatus::Desktop, {false, true, true}},
        {"on the desktop, its close pending", 1, 0, -1, 0, true, NoteStatus::Desktop, {false, true, false}},
        {"editing wins over shown", 1, 1, 5, 1, false, NoteStatus::Editing, {false, false, true}},
        {"editing, its sticker asking", 0, 1, -1, 0, true, NoteStatus::Editing, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoteEntry node;
        node.shown = c.shown;
        node.editing = c.editing;
        // In these cases -1 is the no-countdown value, as for an idle note.
        node.changeNote().laterTicks = c.laterTicks;
        node.changeNote().alarm.schedule.setRemindOn(c.remindOn);
        EXPECT_EQ(noteStatus(node), c.status);
        EXPECT_EQ(allowedActions(&node, c.closePending), c.actions);
    }
    // Without an entry, allowedActions must give a value-initialised NoteActions.
    EXPECT_EQ(allowedActions(nullptr, false), NoteActions{});
}
