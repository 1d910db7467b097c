// SPDX-License-Identifier: GPL-3.0-or-later
#include "sticker/StickerList.h"

#include "DesktopWindowKind.h"
#include "NoteText.h"
#include "ProgramContext.h"
#include "SoundPlayer.h"
#include "layout/StickerGeometry.h"
#include "model/NoteKey.h"
#include "model/NoteList.h"
#include "settings/Settings.h"

#include <QRecursiveMutex>
#include <QWindow>

// Keeps references to the program context and the shared menu. The list starts empty and no editor
// opener is set, so openEditor does nothing until setEditorOpener is called.
StickerList::StickerList(ProgramContext& context, StickerMenu& menu) : m_ctx(context), m_menu(menu) {}

StickerList::~StickerList() = default;

StickerList::Lowered::Lowered(StickerList& stickers) : m_stickers(stickers)
{
    // Lowering happens for the whole lifetime of this guard object, and the destructor undoes it,
    // so a dialog shown inside the guard's scope is not covered by stickers.
    m_stickers.lowerDesktopWindows();
}

StickerList::Lowered::~Lowered()
{
    // Each sticker gets back its own on-top setting, not a blanket raise; copying is deleted so
    // the restore runs exactly once.
    m_stickers.raiseDesktopWindows();
}

void StickerList::openEditor(NoteWindow& sticker)
{
    // Without an opener (canOpenEditors is false) the request is dropped without notice.
    if (m_editorOpener) {
        m_editorOpener(sticker);
    }
}

void StickerList::showNote(NoteEntry* node, bool quickEdit)
{
    // A laterTicks of zero or more means a countdown is running for the note, so only negative
    // values let the sticker open.
    if (node == nullptr || node->note().laterTicks >= 0) {
        return;
    }
    // A sticker that is closed or deleted but not yet freed by removeClosed blocks every opening,
    // so a new window never joins a list with pending removals.
    for (const auto& entry : m_entries) {
        if (entry->window->closingState != NoteWindow::Open) {
            return;
        }
    }
    QMutexLocker lock(&m_ctx.lock);
    // An existing sticker is dropped first: closeStickerById clears shown and editing, and
    // dismissed is reset here so the new sticker starts fresh.
    if (entryFor(*node) != nullptr) {
        closeStickerById(node->note().id);
        node->dismissed = 0;
        node->editing = 0;
    }
    auto window = std::make_unique<NoteWindow>(m_ctx, *this, node);
    Note& copy = window->note;
    // The window works on its own copy of the note; the fonts always come from the settings, not
    // from the stored note.
    node->note().loadInto(copy);
    copy.headerFont = m_ctx.settings.headerFont;
    copy.textFont = m_ctx.settings.textFont;
    // The stored width and height are fitted to the screen with the settings' divisors and minimum
    // size; only the copy takes the result.
    const AreaSize size =
        effectiveSize(copy.width, copy.height, m_ctx.settings.screen, Settings::sizeDivisors,
                      {Settings::minCustomWidth, Settings::minCustomHeight});
    copy.width = size.width;
    copy.height = size.height;
    // The raw pointer is taken before the unique_ptr moves into the list, which owns the window
    // from here on; the new entry starts opaque with zero idle seconds.
    NoteWindow* created = window.get();
    m_entries.push_back(std::make_unique<OpenSticker>(std::move(window)));
    node->shown = 1;
    if (copy.playSound != 0) {
        m_ctx.sounds.play(noteTexts(copy).soundFile);
    }
    // The native window is created only after the entry is in the list, and quick edit starts only
    // once the window exists.
    created->createWindow();
    if (quickEdit) {
        created->startQuickEdit();
    }
}

void StickerList::closeStickerById(std::int32_t id)
{
    // The mutex is recursive, so the nested lock in followRenumberedNotes does not deadlock.
    QMutexLocker lock(&m_ctx.lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        NoteEntry* stored = (*it)->window->stored;
        if (stored != nullptr && stored->note().id == id) {
            stored->editing = 0;
            stored->shown = 0;
            // Erasing destroys the window at once; only the first match is removed, and
            // renumbering follows even when nothing matched.
            m_entries.erase(it);
            break;
        }
    }
    followRenumberedNotes();
}

void StickerList::followRenumberedNotes()
{
    QMutexLocker lock(&m_ctx.lock);
    for (const auto& entry : m_entries) {
        // Stickers whose note was removed have a null stored pointer and keep their old id.
        if (entry->window->stored != nullptr) {
            entry->window->note.id = entry->window->stored->note().id;
        }
    }
}

void StickerList::removeNote(NoteEntry* stored)
{
    QMutexLocker lock(&m_ctx.lock);
    // The id is read before deletion. Stickers of notes with a higher id step down by one, so
    // deleting id 4 turns a copy's id 7 into 6. The note's own sticker is only marked Deleted and
    // is freed later by removeClosed.
    const std::int32_t id = stored->note().id;
    for (const auto& entry : m_entries) {
        NoteWindow& window = *entry->window;
        if (window.stored == stored) {
            window.stored = nullptr;
            window.closingState = NoteWindow::Deleted;
        } else if (window.note.id > id) {
            --window.note.id;
        }
    }
    m_ctx.notes.deleteNote(id);
}

bool StickerList::removeClosed()
{
    // Open is -1: read unsigned, only closed (0) and deleted (1) are below 2.
    const auto before = m_entries.size();
    std::erase_if(m_entries,
                  [](const auto& entry) { return static_cast<unsigned>(entry->window->closingState) < 2; });
    // True only when at least one entry was erased.
    return m_entries.size() != before;
}

void StickerList::flashVipStickers()
{
    for (const auto& entry : m_entries) {
        NoteWindow& window = *entry->window;
        const NoteEntry* stored = window.stored;
        // Flashing needs all of the following: the sticker is open, its note still exists, it is
        // VIP, it is shown, and it is in neither the full editor nor quick edit.
        if (window.closingState == NoteWindow::Open && stored != nullptr && window.note.vip != 0 &&
            stored->shown != 0 && stored->editing == 0 && !window.quickEditing) {
            window.vipFlashStep();
        }
    }
}

OpenSticker* StickerList::entryFor(const NoteEntry& node)
{
    for (const auto& entry : m_entries) {
        if (entry->window->stored == &node) {
            return entry.get();
        }
    }
    return nullptr;
}

OpenSticker* StickerList::entryFor(const NoteKey& key)
{
    // Going through the key still finds the sticker after renumbering; the result is null when the
    // note is no longer in the list.
    const NoteEntry* node = findNote(m_ctx.notes, key);
    return node != nullptr ? entryFor(*node) : nullptr;
}

void StickerList::resetFade(const NoteWindow& window)
{
    for (const auto& entry : m_entries) {
        // A match puts the entry back to state 1 (opaque, counting idle seconds) from zero.
        if (entry->window.get() == &window) {
            entry->fadeState = 1;
            entry->idleSeconds = 0;
        }
    }
}

void StickerList::mouseOver(NoteWindow& window)
{
    // The faded flag is cleared and the opacity jumps to maxAlpha before being applied.
    QMutexLocker lock(&m_ctx.lock);
    window.hovered = true;
    window.faded = false;
    resetFade(window);
    window.opacity = m_ctx.settings.maxAlpha;
    window.applyOpacity();
}

void StickerList::lowerDesktopWindows()
{
    for (const auto& entry : m_entries) {
        NoteWindow& window = *entry->window;
        // Stickers without a native window handle yet are skipped.
        if (window.stored != nullptr && window.stored->shown != 0 &&
            window.closingState == NoteWindow::Open && window.windowHandle() != nullptr) {
            setDesktopWindowOnTop(*window.windowHandle(), false);
        }
    }
}

void StickerList::raiseDesktopWindows()
{
    for (const auto& entry : m_entries) {
        NoteWindow& window = *entry->window;
        if (window.stored != nullptr && window.stored->shown != 0 &&
            window.closingState == NoteWindow::Open && window.windowHandle() != nullptr) {
            // The on-top flag is read from the stored note rather than the sticker's copy.
            setDesktopWindowOnTop(*window.windowHandle(), window.stored->note().onTop != 0);
        }
    }
}

void StickerList::refreshFonts()
{
    for (const auto& entry : m_entries) {
        NoteWindow& window = *entry->window;
        if (window.stored != nullptr && window.stored->shown != 0 &&
            window.closingState == NoteWindow::Open) {
            window.note.headerFont = m_ctx.settings.headerFont;
            window.note.textFont = m_ctx.settings.textFont;
            // Takes the fonts and lays the sticker out again.
            window.recolour();
        }
    }
}

void StickerList::applyFadeLevels()
{
    QMutexLocker lock(&m_ctx.lock);
    for (const auto& entry : m_entries) {
        NoteWindow& window = *entry->window;
        // Only fully faded stickers take a new opacity. Opaque or fading ones keep theirs but
        // still reapply it, so a change in drawing mode shows.
        if (entry->fadeState == 0) {
            window.opacity = m_ctx.settings.minAlpha;
        }
        window.applyOpacity();
    }
}

void StickerList::relayoutAll()
{
    for (const auto& entry : m_entries) {
        // This runs for every entry, whatever its closing state.
        entry->window->relayout();
    }
}
