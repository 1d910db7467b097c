#pragma once

struct EditorContext;
class LanguageTables;
class Settings;
class PanelMenus;
class QRecursiveMutex;
class SoundPlayer;
class StickerList;
class NoteList;
struct PanelLook;

// What every sticker needs of the main panel; the panel owns all of it and outlives its stickers.
struct StickerContext
{
    Settings& settings;
    NoteList& notes;
    LanguageTables& language;
    QRecursiveMutex& lock;
    const PanelLook& look;
    PanelMenus& menus;
    SoundPlayer& sounds;
    StickerList& stickers;
    // Where stickers open the note editor; set once the panel has built it.
    EditorContext* editors = nullptr;
};
