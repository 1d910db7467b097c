// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleSoundPlayer.h"

#include <cstdio>

ModuleSoundPlayer::ModuleSoundPlayer(QStringList modules) : m_modules(std::move(modules)) {}

ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::play(const std::string& path)
{
    if (!m_tried) {
        load();
    }
    if (m_player) {
        m_player->play(path);
    }
}

void ModuleSoundPlayer::load()
{
    m_tried = true;
    QStringList failures;
    for (const QString& module : m_modules) {
        m_library.setFileName(module);
        if (!m_library.load()) {
            failures.append(m_library.errorString());
            continue;
        }
        using Create = SoundPlayer* (*)();
        const auto create = reinterpret_cast<Create>(m_library.resolve("memvaraCreateSoundPlayer"));
        if (create == nullptr) {
            failures.append(m_library.errorString());
            m_library.unload();
            continue;
        }
        m_player.reset(create());
        return;
    }
    m_problem = QStringLiteral("memvara-lite: sounds are off, the sound module did not load: %1")
                    .arg(failures.isEmpty() ? QStringLiteral("no place to look")
                                            : failures.join(QStringLiteral("; ")));
    std::fprintf(stderr, "%s\n", qPrintable(m_problem));
}
