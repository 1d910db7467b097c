// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/EventSounds.h"

#include "model/Note.h"
#include "model/NoteList.h"
#include "model/NoteTexts.h"
#include "settings/Settings.h"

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

const std::string& defaultEventSound(const Settings& settings, SoundEvent event)
{
    return settings.defaultSounds[static_cast<std::size_t>(event)];
}

bool carryDefaultSound(Note& note, const std::string& oldPath, const std::string& newPath, int codePage)
{
    if (note.playSound == 0 || oldPath == newPath) {
        return false;
    }
    NoteTexts texts = readNoteTexts(note, codePage);
    if (texts.soundFile != oldPath) {
        return false;
    }
    texts.soundFile = newPath;
    storeNoteTexts(note, texts, codePage);
    return true;
}

int carryDefaultSound(NoteList& notes, const std::string& oldPath, const std::string& newPath, int codePage)
{
    int changed = 0;
    for (std::size_t i = 0; i < notes.count(); ++i) {
        NoteRecord& record = notes.at(i).note;
        Note note;
        record.loadInto(note);
        if (carryDefaultSound(note, oldPath, newPath, codePage)) {
            record.storeTexts(note);
            ++changed;
        }
    }
    if (changed > 0) {
        notes.dirty = true;
    }
    return changed;
}
