#include "options/EventSounds.h"

#include "model/Note.h"
#include "model/NoteList.h"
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

bool carryDefaultSound(Note& note, const std::string& oldPath, const std::string& newPath)
{
    if (note.playSound == 0 || note.soundFile != oldPath || oldPath == newPath) {
        return false;
    }
    note.soundFile = newPath;
    return true;
}

int carryDefaultSound(NoteList& notes, const std::string& oldPath, const std::string& newPath)
{
    int changed = 0;
    for (std::size_t i = 0; i < notes.count() && oldPath != newPath; ++i) {
        NoteRecord& record = notes.at(i).note;
        if (record.playSound != 0 && record.soundFile.str() == oldPath) {
            record.soundFile.assign(newPath);
            ++changed;
        }
    }
    if (changed > 0) {
        notes.dirty = true;
    }
    return changed;
}
