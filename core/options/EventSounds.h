// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class NoteList;
class Settings;
struct Note;

// The four note events of the options dialog's sound group, in the order of its list.
enum class SoundEvent
{
    Remind,
    Late,
    ShowDefault,
    Vip
};
inline constexpr int soundEventCount = 4;

// The setting that holds the event's sound file.
std::string& eventSound(Settings& settings, SoundEvent event);
// The event's sound as the program ships it.
const std::string& defaultEventSound(const Settings& settings, SoundEvent event);

// A changed "Show Note (Default)" sound reaches the notes that played the old one: a note with its
// sound on whose file is `oldPath` gets `newPath` (paths in UTF-8; `codePage` is the ANSI code page
// notes are stored in, never the interface language's). Only the sound field is replaced; the
// header and text bytes stay, unless the new path needs UTF-8 and the whole note moves to it.
// True when the note changed.
bool carryDefaultSound(Note& note, const std::string& oldPath, const std::string& newPath, int codePage);
// The same for every note of the list; how many changed. The list is marked dirty when any did,
// so the change reaches the notes file.
int carryDefaultSound(NoteList& notes, const std::string& oldPath, const std::string& newPath, int codePage);
