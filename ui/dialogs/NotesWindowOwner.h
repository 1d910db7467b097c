// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/NotesWindowContext.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

class FindDialog;
class NoteEditor;
class NotesWindow;
class QAction;
struct Note;
struct NoteEntry;

// Opens, tracks and closes the notes window (at most one) and the find dialog that serves it, and
// remembers which of the editors NoteEditors opened came from the list. Owned by the program. Everything else
// asks the window through this object, which does nothing while the window is closed. The panel's Notes
// editor command is disabled while the window is open.
class NotesWindowOwner
{
public:
    NotesWindowOwner(NotesWindowContext context, QAction& editorCommand, int codePage);
    ~NotesWindowOwner();
    NotesWindowOwner(const NotesWindowOwner&) = delete;
    NotesWindowOwner& operator=(const NotesWindowOwner&) = delete;

    // Opens the window, or brings the open one to the front.
    void open();
    NotesWindow* window() const;
    // Made on first use, not at start.
    FindDialog& findDialog();

    void refresh();
    // The tick's refresh: only when a note's status or the number of notes changed.
    void refreshIfChanged();
    void updateButtons();
    void applyTexts();

    void showFindDialog();
    // Opens a note editor for the listed note with `work` as its working copy.
    void openListEditor(NoteEntry& node, const Note& work);
    // Closes the editor opened from the list for this note, if there is one, leaving the note as it
    // is (it is being deleted).
    void closeListEditorFor(const NoteEntry* node);

private:
    void windowGone();
    std::vector<std::uint8_t> statusSnapshot() const;

    NotesWindowContext m_ctx;
    QAction& m_editorCommand;
    int m_codePage;
    QPointer<NotesWindow> m_window;
    std::unique_ptr<FindDialog> m_find;
    QList<QPointer<NoteEditor>> m_listEditors;
    std::vector<std::uint8_t> m_lastStatus;
};
