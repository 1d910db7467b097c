// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NoteEditors.h"

#include "ProgramContext.h"
#include "sticker/NoteWindow.h"

#include <algorithm>

// m_afterEditor may be empty. The destroyed handler set up in open checks it before each call.
NoteEditors::NoteEditors(ProgramContext& context, StickerList& stickers, std::function<void()> afterEditor)
    : m_ctx(context), m_stickers(stickers), m_afterEditor(std::move(afterEditor))
{
}

NoteEditors::~NoteEditors()
{
    // Each editor is disconnected before deletion, so its destroyed signal does not run
    // m_afterEditor while the owner is being torn down.
    for (const QPointer<NoteEditor>& editor : m_open) {
        if (editor) {
            disconnect(editor, nullptr, this, nullptr);
            editor->stickerGone();
            delete editor.data();
        }
    }
}

NoteEditor* NoteEditors::open(EditorMode mode, const Note& note, NoteEntry* node)
{
    // QPointer becomes null when its editor is deleted, so entries of closed editors are dropped
    // here before a new one is added.
    std::erase_if(m_open, [](const QPointer<NoteEditor>& editor) { return editor.isNull(); });
    auto* editor = new NoteEditor(m_ctx, m_stickers, mode, note, node);
    m_open.emplace_back(editor);
    // A note whose alarm became due with this edit comes up at once.
    connect(editor, &QObject::destroyed, this, [this] {
        // The callback is skipped while the program is closing.
        if (!m_ctx.run.closing && m_afterEditor) {
            m_afterEditor();
        }
    });
    editor->show();
    return editor;
}

void NoteEditors::openForSticker(NoteWindow& sticker)
{
    const bool alreadyOpen =
        std::any_of(m_open.begin(), m_open.end(), [&](const QPointer<NoteEditor>& editor) {
            return editor && editor->mode() == EditorMode::FromSticker &&
                   editor->editedNode() == sticker.stored;
        });
    // A sticker gets at most one FromSticker editor for its stored entry. A sticker without a
    // stored entry is not opened.
    if (alreadyOpen || sticker.stored == nullptr) {
        return;
    }
    NoteEditor* editor = open(EditorMode::FromSticker, sticker.note, sticker.stored);
    // If the sticker window is destroyed first, the editor is told through stickerGone.
    connect(&sticker, &QObject::destroyed, editor, &NoteEditor::stickerGone);
}

void NoteEditors::keepTyped()
{
    // Walked over a copy: whatever storing sets off may open another editor meanwhile.
    const std::vector<QPointer<NoteEditor>> open = m_open;
    for (const QPointer<NoteEditor>& editor : open) {
        if (editor) {
            editor->keepTyped();
        }
    }
}

void NoteEditors::applyTexts()
{
    for (const QPointer<NoteEditor>& editor : m_open) {
        if (editor) {
            // Only live editors are reached. Entries of deleted editors stay null until the next
            // open prunes them.
            editor->applyTexts();
        }
    }
}

std::size_t NoteEditors::count() const
{
    // Counts only live editors. Null entries may still be in m_open.
    return static_cast<std::size_t>(std::count_if(
        m_open.begin(), m_open.end(), [](const QPointer<NoteEditor>& editor) { return !editor.isNull(); }));
}
