// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/NoteEditor.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class NoteWindow;
class StickerList;
struct Note;
struct NoteEntry;
struct ProgramContext;

// The open note editors: opens them, keeps track of them and closes them. Owned by the program.
// Once an editor has gone, every note that is now due comes up (`afterEditor`), except while the
// program closes.
class NoteEditors : public QObject
{
    Q_OBJECT

public:
    NoteEditors(ProgramContext& context, StickerList& stickers, std::function<void()> afterEditor);
    // Editors still open go first: they reach into the objects the program frees after this.
    ~NoteEditors() override;

    // Opens an editor on a copy of `note`; `node` is the note in the list it edits, if any. The
    // editor deletes itself when it closes.
    NoteEditor* open(EditorMode mode, const Note& note, NoteEntry* node = nullptr);
    // The sticker's edit button or double click: an editor for the sticker's note, which is told
    // when the sticker goes away. A note has one editor at a time.
    void openForSticker(NoteWindow& sticker);
    // Every open editor stores its note as OK would and closes (the session ends).
    void keepTyped();
    // Every open editor takes the texts of the current language.
    void applyTexts();
    std::size_t count() const;

private:
    ProgramContext& m_ctx;
    StickerList& m_stickers;
    std::function<void()> m_afterEditor;
    std::vector<QPointer<NoteEditor>> m_open;
};
