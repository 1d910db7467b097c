// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramContext.h"
#include "TestSupport.h"
#include "dialogs/NotesWindow.h"
#include "dialogs/NotesWindowOwner.h"
#include "dialogs/RemindDialog.h"
#include "settings/Settings.h"
#include "sticker/NoteWindow.h"
#include "sticker/StickerMenu.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

// A modal dialog's event loop runs the tick, and with it the check for another program's
// notes.lst. A reload under an open dialog would free the notes its caller still works on.

namespace {

// Collects the headers in list order, so a whole list can be compared with an expected vector in
// one EXPECT_EQ.
std::vector<std::string> headers(const NoteList& notes)
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i < notes.count(); ++i) {
        found.push_back(notes.at(i).note().header.str());
    }
    return found;
}

struct ModalDesk : TestProgram
{
    ModalDesk()
    {
        // The two stickers whose headers every case expects to find still in the list while its
        // dialog is open.
        writeNotes({stickerNote("first", 50, 50), stickerNote("second", 400, 50)});
        started = start();
        // Set after start so that deleting from a sticker or from the notes window asks a question
        // first; two of the cases wait inside that question's modal loop.
        program->context().settings.warnOnDelete = true;
    }
    NoteList& notes() const { return program->context().notes; }
    // Another program's version, written the way sync tools write: beside it, then renamed over it.
    void replaceNotesFile() const
    {
        const std::string incoming = notesFile() + ".incoming";
        NoteList theirs(incoming, {}, testWorkArea, 0.0);
        for (const char* header : {"theirs 1", "theirs 2", "theirs 3"}) {
            Note n = stickerNote(header);
            theirs.addNote(n, 0);
        }
        theirs.save();
        // Renaming puts the complete new file in place in one step, as the program's check for
        // another program's file will find it.
        std::rename(incoming.c_str(), notesFile().c_str());
    }
    bool started = false;
};

// One dialog to test: open must end up in a modal dialog, answer closes it, and after is the list
// of headers expected once it has closed.
struct Case
{
    const char* name;
    std::function<void(ModalDesk&)> open;
    std::function<void(QWidget* dialog)> answer;
    std::vector<std::string> after;
    // What else the answer changed in the list.
    std::function<void(NoteList&)> answered = [](NoteList&) {};
};

void answerYes(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Yes)->click();
}

} // namespace

TEST(ModalReload, AnotherProgramsFileWaitsForEachDialogThatReachesTheNotes)
{
    const Case cases[] = {
        {"custom remind",
         [](ModalDesk& desk) {
             // Points the menu at the first sticker, so remindCustom acts on that sticker's note.
             desk.program->stickerMenu().setNote(desk.sticker(0).key());
             desk.program->stickerMenu().remindCustom->trigger();
         },
         [](QWidget* dialog) {
             ASSERT_NE(qobject_cast<RemindDialog*>(dialog), nullptr);
             child<QCheckBox>(dialog, "reminderOn")->setChecked(true);
             child<QPushButton>(dialog, "okButton")->click();
         },
         {"first", "second"},
         [](NoteList& notes) { EXPECT_EQ(notes.find(1)->note().alarm.schedule.remindOn(), 1); }},
        {"sticker's delete question", [](ModalDesk& desk) { desk.sticker(0).deleteSticker(); }, answerYes,
         {"second"}},
        {"notes window's delete question",
         [](ModalDesk& desk) {
             NotesWindowOwner& owner = desk.program->notesWindow();
             owner.open();
             auto* table = child<QTableView>(owner.window(), "NotesTable");
             table->selectRow(0);
             child<QToolButton>(owner.window(), "DeleteButton")->click();
         },
         answerYes, {"second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDesk desk;
        ASSERT_TRUE(desk.started);
        bool asked = false;
        std::vector<std::string> whileOpen;
        QTimer poll;
        // open blocks in the dialog's own event loop, so this timer is what runs while the dialog
        // is up: it swaps in the other program's file, waits long enough for a reload, records the
        // headers and then answers.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || asked) {
                return;
            }
            asked = true;
            // qWait below spins the event loop again, so the timer is stopped and asked is set
            // first, which keeps the handler from running a second time inside itself.
            poll.stop();
            desk.replaceNotesFile();
            QTest::qWait(ticksToReload);
            whileOpen = headers(desk.notes());
            c.answer(dialog);
        });
        poll.start(20);
        // Returns only after answer has closed the dialog, so the checks below see the state after
        // the dialog.
        c.open(desk);

        EXPECT_TRUE(asked);
        // Had a reload run under the open dialog, the three notes from the other file would show
        // here instead.
        EXPECT_EQ(whileOpen, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(headers(desk.notes()), c.after);
        // Each dialog has to undo its own count of open modal dialogs when it closes.
        EXPECT_EQ(desk.program->runState().modalDialogs, 0);
        c.answered(desk.notes());
    }
}
