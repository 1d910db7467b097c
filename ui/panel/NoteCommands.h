#pragma once

#include <QRecursiveMutex>

#include <random>

class FadeDriver;
class MVARS;
class SoundPlayer;
class StickerList;
class TNote;

// The panel's note commands: new quick and clipboard notes, showing the due, the scheduled or
// all notes, hiding all stickers, and the due check that the tick and start-up run.
class NoteCommands
{
public:
    NoteCommands(MVARS& MV, TNote& N, StickerList& stickers, FadeDriver& fade, QRecursiveMutex& lock,
                 SoundPlayer& sounds);

    // Shows every note that is due now, with the late or remind sound its case asks for.
    void evaluateDueNotes();
    // One scheduler tick: re-arming, the due check, the remind-later countdowns, the sticker pass,
    // the fade scheduler and saving a changed note list.
    void tick(double& lastSeenDate);

    void quickNote();
    void clipboardNote();
    void showScheduled();
    void showAll();
    void hideAll();

private:
    // A new note from the default note, placed by the settings' rules and added to the list.
    void addPlacedNote(std::string header, std::string text, bool quickEdit);

    MVARS& MV;
    TNote& N;
    StickerList& m_stickers;
    FadeDriver& m_fade;
    QRecursiveMutex& m_lock;
    SoundPlayer& m_sounds;
    std::mt19937 m_random;
};
