// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/NoteEditors.h"
#include "panel/PanelActions.h"
#include "sticker/NoteWindow.h"

#include <QPlainTextEdit>

#include <functional>

// The session manager asks the program to save before the session ends: what is being typed in an
// editor or a quick edit is stored as OK and Shift+Enter store it.

namespace {

struct Case
{
    const char* name;
    // Starts the edit; returns the box the user types into.
    std::function<QPlainTextEdit*(TestProgram&)> open;
    const char* typed;
    std::vector<std::string> headers;
};

QPlainTextEdit* editorBox()
{
    auto* editor = shownWindow<NoteEditor>();
    EXPECT_NE(editor, nullptr);
    return editor != nullptr ? child<QPlainTextEdit>(editor, "textBox") : nullptr;
}

} // namespace

TEST(SessionEnd, WhatIsBeingTypedIsStoredAsOkWouldStoreIt)
{
    const Case cases[] = {
        {"editor opened from the sticker",
         [](TestProgram& app) {
             app.sticker(0).openEditor();
             return editorBox();
         },
         "New\ntyped",
         {"New"}},
        {"quick edit",
         [](TestProgram& app) {
             app.sticker(0).startQuickEdit();
             return child<QPlainTextEdit>(&app.sticker(0), "QuickEditBox");
         },
         "New\ntyped",
         {"New"}},
        {"new note's editor",
         [](TestProgram& app) {
             app.program->actions().newNote->trigger();
             return editorBox();
         },
         "New\ntyped",
         {"Old", "New"}},
        // Nothing typed into a new note: there is no note to keep.
        {"empty new note's editor",
         [](TestProgram& app) {
             app.program->actions().newNote->trigger();
             return editorBox();
         },
         "",
         {"Old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram app;
        app.writeNotes({stickerNote("Old")});
        ASSERT_TRUE(app.start());
        QPlainTextEdit* box = c.open(app);
        ASSERT_NE(box, nullptr);
        box->setPlainText(QString::fromLatin1(c.typed));

        app.program->commitData();
        const NoteList saved = app.reload();
        std::vector<std::string> headers;
        for (std::size_t i = 0; i < saved.count(); ++i) {
            headers.push_back(saved.at(i).note().header.str());
        }
        EXPECT_EQ(headers, c.headers);
        if (c.headers.back() == "New") {
            EXPECT_EQ(saved.at(saved.count() - 1).note().text.str(), "typed");
        }
    }
}
