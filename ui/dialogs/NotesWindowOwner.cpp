// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NotesWindowOwner.h"

#include "HelpUrl.h"
#include "ProgramContext.h"
#include "dialogs/FindDialog.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/NoteEditors.h"
#include "dialogs/NotesTableModel.h"
#include "dialogs/NotesWindow.h"
#include "model/NoteList.h"
#include "model/NoteStatus.h"

#include <QAction>

NotesWindowOwner::NotesWindowOwner(NotesWindowContext context, QAction& editorCommand, int codePage)
    : m_ctx(std::move(context)), m_editorCommand(editorCommand), m_codePage(codePage)
{
}

FindDialog& NotesWindowOwner::findDialog()
{
    // The find dialog is made once and kept; its two callbacks capture this and check m_window on
    // each call. While the window is closed, a found note is dropped and shownOrder is an empty
    // list; while it is open, a found id selects its row and shownOrder is the table model's
    // current order.
    if (!m_find) {
        m_find = std::make_unique<FindDialog>(m_ctx.program.notes, m_ctx.program.language, m_ctx.program.run,
                                              m_codePage);
        addHelpKey(*m_find, m_ctx.program, "find");
        m_find->onFound = [this](std::int32_t id) {
            if (m_window) {
                m_window->selectNote(id);
            }
        };
        m_find->shownOrder = [this] {
            return m_window ? m_window->model().shownOrder() : std::vector<std::size_t>{};
        };
    }
    return *m_find;
}

NotesWindowOwner::~NotesWindowOwner()
{
    // m_window is a QPointer, so it is already null if the window deleted itself on closing, and
    // deleting null does nothing.
    delete m_window;
}

NotesWindow* NotesWindowOwner::window() const
{
    return m_window;
}

void NotesWindowOwner::open()
{
    // A window is made only when none exists; after it deletes itself, the QPointer goes null and
    // the next open makes a new one. The editor command stays disabled until the destroyed signal
    // runs windowGone. The snapshot is taken here so the first tick compares against the list the
    // new window shows.
    if (!m_window) {
        m_window = new NotesWindow(m_ctx, *this);
        m_editorCommand.setEnabled(false);
        QObject::connect(m_window, &QObject::destroyed, &m_editorCommand, [this] { windowGone(); });
        m_lastStatus = statusSnapshot();
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void NotesWindowOwner::windowGone()
{
    m_editorCommand.setEnabled(true);
    if (m_find) {
        // The find dialog is hidden because its callbacks have no window to act on.
        m_find->hide();
    }
}

void NotesWindowOwner::refresh()
{
    if (m_window) {
        m_window->refresh();
        // The snapshot is renewed after each refresh, so refreshIfChanged reacts only to changes
        // made after this point.
        m_lastStatus = statusSnapshot();
    }
}

std::vector<std::uint8_t> NotesWindowOwner::statusSnapshot() const
{
    // One byte per note, in list order. A different note count gives a different size, so the
    // vectors compare unequal: three stored bytes against four notes means a refresh.
    std::vector<std::uint8_t> status(m_ctx.program.notes.count());
    for (std::size_t i = 0; i < status.size(); ++i) {
        status[i] = static_cast<std::uint8_t>(noteStatus(m_ctx.program.notes.at(i)));
    }
    return status;
}

void NotesWindowOwner::refreshIfChanged()
{
    if (m_window && statusSnapshot() != m_lastStatus) {
        refresh();
    }
}

void NotesWindowOwner::updateButtons()
{
    if (m_window) {
        m_window->updateButtons();
    }
}

void NotesWindowOwner::applyTexts()
{
    if (m_find) {
        m_find->applyTexts();
    }
    if (m_window) {
        m_window->applyTexts();
    }
}

void NotesWindowOwner::showFindDialog()
{
    FindDialog& find = findDialog();
    find.show();
    find.raise();
    find.activateWindow();
}

void NotesWindowOwner::openListEditor(NoteEntry& node, const Note& work)
{
    // Pointers to editors that are already gone are dropped before appending, so the list does not
    // grow with dead entries.
    m_listEditors.removeAll(nullptr);
    m_listEditors.append(m_ctx.editors.open(EditorMode::FromList, work, &node));
}

void NotesWindowOwner::closeListEditorFor(const NoteEntry* node)
{
    // Every live list editor of this node is told its sticker is gone. The null pointers left by
    // closed editors are then purged.
    for (const QPointer<NoteEditor>& editor : m_listEditors) {
        if (editor && editor->editedNode() == node) {
            editor->stickerGone();
        }
    }
    m_listEditors.removeAll(nullptr);
}
