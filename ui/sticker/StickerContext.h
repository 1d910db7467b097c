#pragma once

struct EditorContext;
class MLanguage;
class MVARS;
class PanelMenus;
class QRecursiveMutex;
class SoundPlayer;
class StickerList;
class TNote;
struct PanelLook;

// What every sticker needs of the main panel; the panel owns all of it and outlives its stickers.
struct StickerContext
{
    MVARS& MV;
    TNote& N;
    MLanguage& ML;
    QRecursiveMutex& lock;
    const PanelLook& look;
    PanelMenus& menus;
    SoundPlayer& sounds;
    StickerList& stickers;
    // Where stickers open the note editor; set once the panel has built it.
    EditorContext* editors = nullptr;
};
