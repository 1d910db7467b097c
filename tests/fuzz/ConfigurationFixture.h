// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteList.h"
#include "settings/AutoStart.h"
#include "settings/Configuration.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"

#include <cstdlib>
#include <string>

// The objects Configuration reads into, in a scratch folder of their own (the reader creates the
// skin folder when the one named does not exist). The language folder holds no files, so a
// language name in the input falls back to the built-in texts.
class ConfigurationFixture
{
public:
    ConfigurationFixture()
        : m_dir(scratchDir()), settings(m_dir + "/", m_dir + "/", {1920, 1080}, {{0, 0, 1920, 1040}}),
          notes(m_dir + "/notes.lst", {}, {0, 0, 1920, 1040}, 46000.0), language(m_dir + "/Lang/"),
          configuration(settings, notes, language, m_autoStart)
    {
    }

private:
    class NoAutoStart : public AutoStart
    {
    public:
        void apply(bool) override {}
    };

    static std::string scratchDir()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/memvara-fuzz-XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
    }

    std::string m_dir;
    NoAutoStart m_autoStart;

public:
    Settings settings;
    NoteList notes;
    LanguageTables language;
    Configuration configuration;
};
