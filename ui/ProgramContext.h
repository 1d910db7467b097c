// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class Clock;
class LanguageTables;
class NoteList;
class QRecursiveMutex;
class ScreenAreas;
class Settings;
class SoundPlayer;
struct PanelLook;

// Run-time state of the program, never stored.
struct RunState
{
    // Dialogs of the program open at the moment.
    int openDialogs = 0;
    // Dialogs, message boxes and file dialogs running modally (execModal), each in an event loop of
    // its own: the notes file is not reloaded while any is.
    int modalDialogs = 0;
    // Set once the program has begun to close; nothing new is started after it.
    bool closing = false;
};

// What stickers, note editors and the sticker menu share. The program owns all of it and
// outlives every window that holds the context.
struct ProgramContext
{
    Settings& settings;
    NoteList& notes;
    LanguageTables& language;
    RunState& run;
    // Guards the open-sticker list, the notes' status bytes and the fade fields; re-entrant
    // because commands that hold it call others that take it again.
    QRecursiveMutex& lock;
    const PanelLook& look;
    SoundPlayer& sounds;
    const Clock& clock;
    const ScreenAreas& screens;
    // Writes notes.cfg (the custom colours changed).
    std::function<void()> writeConfiguration;
    // Notes, their status or a sticker's pending close changed: the notes window, if open, lists
    // them again.
    std::function<void()> notesChanged;
    // Shows the help at a section ("sticker", "editor", ...) in the program's help window.
    std::function<void(const char* section)> showHelp;
};
