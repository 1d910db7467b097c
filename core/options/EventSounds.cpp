// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/EventSounds.h"

#include "model/Note.h"
#include "model/NoteList.h"
#include "settings/Settings.h"
#include "text/CodePage.h"
#include "text/NoteTexts.h"

#include <optional>

// Vip leaves the switch and reaches the final return, so every value outside the three named cases
// also maps to soundVip.
std::string& eventSound(Settings& settings, SoundEvent event)
{
    switch (event) {
    case SoundEvent::Remind:
        return settings.soundRemind;
    case SoundEvent::Late:
        return settings.soundLate;
    case SoundEvent::ShowDefault:
        return settings.soundDefault;
    case SoundEvent::Vip:
        break;
    }
    return settings.soundVip;
}

// defaultSounds is indexed by the enum's value, so its entries must follow SoundEvent's order,
// Remind at 0 through Vip at 3.
const std::string& defaultEventSound(const Settings& settings, SoundEvent event)
{
    return settings.defaultSounds[static_cast<std::size_t>(event)];
}

// The stored sound file is decoded in the note's own encoding and compared with oldPath. A note
// with its sound off, or a call where the path did not change, returns false untouched.
bool carryDefaultSound(Note& note, const std::string& oldPath, const std::string& newPath, int codePage)
{
    if (note.playSound == 0 || oldPath == newPath) {
        return false;
    }
    const TextEncoding encoding = storedEncoding(note);
    if (decodeText(note.soundFile, encoding, codePage) != oldPath) {
        return false;
    }
    // Only the sound field changes: the header and text keep their bytes.
    const std::optional<std::string> ansi =
        encoding == TextEncoding::Ansi ? toCodePageExactly(newPath, codePage) : std::nullopt;
    // A UTF-8 note takes the new path as it is; an ANSI note takes it only when the code page
    // converts it exactly. Either way it is cut back to whole characters within maxSoundFileBytes.
    if (encoding == TextEncoding::Utf8 || ansi) {
        std::string bytes = ansi ? *ansi : newPath;
        bytes.resize(wholeCharLength(bytes, maxSoundFileBytes, encoding, codePage));
        note.soundFile = std::move(bytes);
        return true;
    }
    // A path the code page cannot hold takes the whole note to UTF-8, its texts read in that code page.
    NoteTexts texts = readNoteTexts(note, codePage);
    texts.soundFile = newPath;
    storeNoteTexts(note, texts, codePage);
    return true;
}

// Each record is loaded into a working Note, and only its texts are stored back, so the record's
// other fields are not rewritten.
int carryDefaultSound(NoteList& notes, const std::string& oldPath, const std::string& newPath, int codePage)
{
    int changed = 0;
    for (std::size_t i = 0; i < notes.count(); ++i) {
        Note note;
        notes.at(i).note().loadInto(note);
        if (carryDefaultSound(note, oldPath, newPath, codePage)) {
            notes.at(i).changeNote().storeTexts(note);
            ++changed;
        }
    }
    if (changed > 0) {
        notes.dirty = true;
    }
    return changed;
}
