#pragma once

#include "sticker/OpenSticker.h"
#include "sticker/StickerContext.h"

#include <cstdint>
#include <memory>
#include <vector>

class LanguageTables;
class Settings;
class PanelMenus;
class QRecursiveMutex;
class SoundPlayer;
class NoteList;
struct NoteEntry;
struct PanelLook;

// The open-sticker list: the one way to open and to drop a sticker. Owned by the main panel;
// callers hold the sticker-list lock while they change it.
class StickerList
{
public:
    StickerList(Settings& settings, NoteList& notes, LanguageTables& language, QRecursiveMutex& lock, const PanelLook& look,
                PanelMenus& menus, SoundPlayer& sounds);
    ~StickerList();

    // Opens a sticker for the note, unless a countdown runs for it or another sticker waits to be
    // removed; replaces a sticker the note already has.
    void showNote(NoteEntry* node, bool quickEdit);
    // Drops the sticker of this note at once, if it has one.
    void closeStickerById(std::int32_t id);
    // Deletes the note from the note list: its stickers are marked deleted and forget it, the
    // stickers of later notes take their new ids.
    void removeNote(NoteEntry* stored);
    // Frees the stickers that were closed or deleted. Returns whether there were any.
    bool removeClosed();
    // One flash step for every open VIP sticker whose note is shown and not in an editor.
    void flashVipStickers();

    void setEditorContext(EditorContext& editors) { m_ctx.editors = &editors; }
    OpenSticker* entryFor(std::int32_t id);
    void resetFade(const NoteWindow& window);
    // The mouse is over the sticker: it comes back to the upper opacity and counts idle seconds
    // from the start.
    void mouseOver(NoteWindow& window);
    const std::vector<std::unique_ptr<OpenSticker>>& entries() const { return m_entries; }

    // Around a dialog over the desktop: the stickers leave the topmost layer and come back after.
    void lowerDesktopWindows();
    void raiseDesktopWindows();

private:
    StickerContext m_ctx;
    std::vector<std::unique_ptr<OpenSticker>> m_entries;
};
