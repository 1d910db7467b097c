#pragma once

#include <functional>

class LanguageTables;
class Settings;
class QRecursiveMutex;
class SoundPlayer;
class StickerList;
class NoteList;
struct PanelLook;

// How a note editor was opened; the values are those the design numbers.
enum class EditorMode
{
    AddNew = 0,
    FromSticker = 1,
    FromList = 2,
    StickerGone = 3,
    DefaultNote = 5
};

// What a note editor needs of the main panel, which owns all of it and outlives its editors.
struct EditorContext
{
    Settings& settings;
    NoteList& notes;
    LanguageTables& language;
    QRecursiveMutex& lock;
    SoundPlayer& sounds;
    StickerList& stickers;
    const PanelLook& look;
    // Writes notes.cfg (the custom colours changed).
    std::function<void()> writeConfiguration;
    // Shows every note that is due now; the editor runs it when it is gone.
    std::function<void()> evaluateDueNotes;
};
