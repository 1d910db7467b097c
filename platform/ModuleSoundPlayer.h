// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SoundPlayer.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>

// Plays sounds through the sound module (sound/SoundModule.cpp), loaded for the first request: Qt
// Multimedia and the libraries it brings would take a fifth of the start. Without the module it
// plays nothing and says why once, on stderr.
class ModuleSoundPlayer final : public SoundPlayer
{
public:
    // `modules`: where the module may be, tried in turn.
    explicit ModuleSoundPlayer(QStringList modules);
    ~ModuleSoundPlayer() override;

    void play(const std::string& path) override;

    // Why no sound plays: empty until a load was tried, and after one that worked.
    QString problem() const { return m_problem; }

private:
    void load();

    QStringList m_modules;
    bool m_tried = false;
    QString m_problem;
    // Never unloaded: the player's code lives in it.
    QLibrary m_library;
    std::unique_ptr<SoundPlayer> m_player;
};
