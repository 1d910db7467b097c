// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sticker/OpenSticker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class StickerMenu;
struct NoteKey;
struct NoteEntry;
struct ProgramContext;

// The open-sticker list: the one way to open and to drop a sticker. Owned by the program;
// callers hold the sticker-list lock while they change it.
class StickerList
{
public:
    StickerList(ProgramContext& context, StickerMenu& menu);
    ~StickerList();

    // Around a system dialog over the desktop: the stickers leave the topmost layer while it
    // lives, so that the dialog is not hidden behind them, and come back when it goes.
    class Lowered
    {
    public:
        explicit Lowered(StickerList& stickers);
        ~Lowered();
        Lowered(const Lowered&) = delete;
        Lowered& operator=(const Lowered&) = delete;

    private:
        StickerList& m_stickers;
    };

    // Opens a sticker for the note, unless a countdown runs for it or another sticker waits to be
    // removed; replaces a sticker the note already has.
    void showNote(NoteEntry* node, bool quickEdit);
    // Drops the sticker of the note with this id at once, if it has one; for ids taken from the
    // list in the same call.
    void closeStickerById(std::int32_t id);
    // The notes kept their entries but took new ids (another version of the notes file came in):
    // the stickers' note copies take them too.
    void followRenumberedNotes();
    // Deletes the note from the note list: its stickers are marked deleted and forget it, the
    // stickers of later notes take their new ids.
    void removeNote(NoteEntry* stored);
    // Frees the stickers that were closed or deleted. Returns whether there were any.
    bool removeClosed();
    // One flash step for every open VIP sticker whose note is shown and not in an editor.
    void flashVipStickers();

    // Every open sticker showing its note takes the settings' note fonts and is laid out again.
    void refreshFonts();
    // Every open sticker is laid out again.
    // The transparency settings changed: faded stickers take the new minimum level at once, and
    // the others the new way of drawing (with or without transparency).
    void applyFadeLevels();
    void relayoutAll();

    // The open sticker of this note, or nullptr.
    OpenSticker* entryFor(const NoteEntry& node);
    // The open sticker of the note with this key, or nullptr: the way back to a sticker after the
    // event loop ran, when the notes may have been renumbered.
    OpenSticker* entryFor(const NoteKey& key);
    void resetFade(const NoteWindow& window);
    // The mouse is over the sticker: it comes back to the upper opacity and counts idle seconds
    // from the start.
    void mouseOver(NoteWindow& window);
    const std::vector<std::unique_ptr<OpenSticker>>& entries() const { return m_entries; }

    StickerMenu& menu() { return m_menu; }
    // Where a sticker asks for the note editor of its note; the program answers with its editors.
    void setEditorOpener(std::function<void(NoteWindow&)> opener) { m_editorOpener = std::move(opener); }
    bool canOpenEditors() const { return static_cast<bool>(m_editorOpener); }
    void openEditor(NoteWindow& sticker);

private:
    void lowerDesktopWindows();
    void raiseDesktopWindows();

    ProgramContext& m_ctx;
    StickerMenu& m_menu;
    std::function<void(NoteWindow&)> m_editorOpener;
    std::vector<std::unique_ptr<OpenSticker>> m_entries;
};
