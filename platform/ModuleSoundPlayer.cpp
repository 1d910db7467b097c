// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleSoundPlayer.h"

#include <cstdio>

// Only stores the candidate paths and the expected version; no module is loaded until load() or
// the first play().
ModuleSoundPlayer::ModuleSoundPlayer(QStringList modules, QString version)
    : m_modules(std::move(modules)), m_version(std::move(version))
{
    // A module once loaded stays: a player made from it, here or elsewhere, runs its code.
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
}

ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::play(const std::string& path)
{
    load();
    // m_player stays null when no candidate passed, so every play is silently dropped.
    if (m_player) {
        m_player->play(path);
    }
}

void ModuleSoundPlayer::load()
{
    // m_tried makes the attempt happen once: a failed load is never retried, so its message is
    // printed only once.
    if (m_tried) {
        return;
    }
    m_tried = true;
    QStringList failures;
    for (const QString& module : m_modules) {
        m_library.setFileName(module);
        // The one QLibrary is reused for each candidate in turn; a load error is kept and the next
        // path tried.
        if (!m_library.load()) {
            failures.append(m_library.errorString());
            continue;
        }
        using Version = const char* (*)();
        using Create = SoundPlayer* (*)();
        const auto version = reinterpret_cast<Version>(m_library.resolve("memvaraSoundModuleVersion"));
        const auto create = reinterpret_cast<Create>(m_library.resolve("memvaraCreateSoundPlayer"));
        // Both entry points must be exported; a missing one records the resolve error.
        if (version == nullptr || create == nullptr) {
            failures.append(m_library.errorString());
        } else if (QString::fromUtf8(version()) != m_version) {
            failures.append(QStringLiteral("%1 is of version %2, not %3")
                                .arg(module, QString::fromUtf8(version()), m_version));
        } else {
            // The first candidate that passes wins and its player is owned through m_player.
            m_player.reset(create());
            return;
        }
    }
    m_problem = QStringLiteral("memvara-lite: sounds are off, the sound module did not load: %1")
                    .arg(failures.isEmpty() ? QStringLiteral("no place to look")
                                            : failures.join(QStringLiteral("; ")));
    std::fprintf(stderr, "%s\n", qPrintable(m_problem));
}
