// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SoundPlayer.h"

#include <QString>

#include <memory>

class QSoundEffect;

// Plays sounds through Qt Multimedia. Create, use and destroy it on the GUI thread while the
// application object exists; loading and playing run in the background. Without an audio device it
// plays nothing and fails nowhere.
class QtSoundPlayer final : public SoundPlayer
{
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    void play(const std::string& path) override;

    // The file of the latest request as handed to the audio back end; empty when that request
    // played nothing.
    QString source() const;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
