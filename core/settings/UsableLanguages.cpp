// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UsableLanguages.h"

#include "settings/LanguageTables.h"

// A language with an empty file name needs no file. Any other language is kept only when its
// file's loadFile call returns 0.
std::vector<const KnownLanguage*> usableLanguages(const std::string& langDir)
{
    std::vector<const KnownLanguage*> usable;
    for (const KnownLanguage& known : knownLanguages()) {
        LanguageTables probe(langDir);
        if (known.fileName.empty() || probe.loadFile(std::string(known.fileName)) == 0) {
            usable.push_back(&known);
        }
    }
    return usable;
}
