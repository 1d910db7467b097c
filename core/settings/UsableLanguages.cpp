// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UsableLanguages.h"

#include "settings/LanguageTables.h"

#include <algorithm>

std::vector<const KnownLanguage*> usableLanguages(const std::string& langDir, std::size_t count)
{
    const auto known = knownLanguages();
    std::vector<const KnownLanguage*> usable;
    for (std::size_t i = 0; i < std::min(count, known.size()); ++i) {
        LanguageTables probe(langDir);
        if (known[i].fileName.empty() || probe.loadFile(std::string(known[i].fileName)) == 0) {
            usable.push_back(&known[i]);
        }
    }
    return usable;
}
