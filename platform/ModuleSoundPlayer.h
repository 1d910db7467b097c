// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SoundPlayer.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>

// Plays sounds through the sound module (sound/SoundModule.cpp), loaded by load() or for the first
// request: Qt Multimedia and the libraries it brings would take a fifth of the start. Without a
// module of the program's own version it plays nothing and says why once, on stderr.
class ModuleSoundPlayer final : public SoundPlayer
{
public:
    // `modules`: where the module may be, tried in turn; `version`: the program's version.
    ModuleSoundPlayer(QStringList modules, QString version);
    ~ModuleSoundPlayer() override;

    void play(const std::string& path) override;

    // Loads the module now, once: soon after the start, before an upgrade could put a module of
    // another build in its place.
    void load();

    // Why no sound plays: empty until a load was tried, and after one that worked.
    QString problem() const { return m_problem; }

private:
    QStringList m_modules;
    QString m_version;
    bool m_tried = false;
    QString m_problem;
    QLibrary m_library;
    std::unique_ptr<SoundPlayer> m_player;
};
