#pragma once

#include <functional>

struct EditorContext;
class LanguageTables;
class NoteList;
class QRecursiveMutex;
class Settings;
class StickerList;

// What the notes window needs of the main panel, which owns all of it and outlives the window.
struct NotesWindowContext
{
    Settings& settings;
    NoteList& notes;
    LanguageTables& language;
    QRecursiveMutex& lock;
    StickerList& stickers;
    EditorContext& editors;
    // The panel's New note command.
    std::function<void()> newNote;
    // Writes notes.cfg.
    std::function<void()> writeConfiguration;
};
