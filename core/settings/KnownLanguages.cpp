// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/KnownLanguages.h"

#include "text/CodePage.h"

#include <algorithm>

namespace {

// Fields are display name, file, name code page, text code page and locale. A literal is split
// wherever the next character is a hex digit, because a \x escape would otherwise take that
// character in.
constexpr KnownLanguage languages[] = {
    {"English", "", 1252, 1252, "en"},
    // Russian, Windows-1251
    {"\xd0\xf3\xf1\xf1\xea\xe8\xe9 (Russian)", "Russian.txt", 1251, 1251, "ru"},
    {"Deutsche (German)", "German.txt", 1252, 1252, "de"},
    {"Nederlands (Dutch)", "Dutch.txt", 1252, 1252, "nl"},
    {"Polski (Polish)", "Polish.txt", 1252, 1250, "pl"},
    // Chinese, GBK
    {"\xd6\xd0\xce\xc4 (Chinese)", "ChineseSmpl.txt", 936, 936, "zh_CN"},
    // Ukrainian, Windows-1251
    {"\xd3\xea\xf0\xe0\xbf\xed\xf1\xfc\xea\xe0 (Ukrainian)", "Ukrainian.txt", 1251, 1251, "uk"},
    // French, Windows-1252
    {"Fran\xe7"
     "ais (French)",
     "French.txt", 1252, 1252, "fr"},
    // Spanish, Windows-1252
    {"Espa\xf1ol (Spanish)", "Spanish.txt", 1252, 1252, "es"},
    // Maltese texts need ċ, ġ, ħ and ż, which no Windows ANSI code page holds: ISO 8859-3
    // (Windows code page 28593) holds every Maltese letter.
    {"Malti (Maltese)", "Maltese.txt", 1252, 28593, "mt"},
    // Chinese Traditional, Big5
    {"\xc1"
     "c\xc5\xe9\xa4\xa4\xa4\xe5 (Chinese Traditional)",
     "ChineseBig5.txt", 950, 950, "zh_TW"},
};

} // namespace

std::span<const KnownLanguage> knownLanguages()
{
    // A span over a static array, valid for the whole run.
    return languages;
}

const KnownLanguage* findKnownLanguage(std::string_view displayName)
{
    const auto* found = std::find_if(std::begin(languages), std::end(languages),
                                     [&](const KnownLanguage& l) { return l.displayName == displayName; });
    return found == std::end(languages) ? nullptr : found;
}

const KnownLanguage* findKnownLanguageFile(std::string_view fileName)
{
    const auto* found = std::find_if(std::begin(languages), std::end(languages), [&](const KnownLanguage& l) {
        // An empty file name never matches, so looking up "" does not find English.
        return !l.fileName.empty() && l.fileName == fileName;
    });
    return found == std::end(languages) ? nullptr : found;
}

std::string shownLanguageName(const KnownLanguage& language)
{
    // Matched by file name, so the stored display name stays the one the files hold.
    if (language.fileName == "German.txt") {
        return "Deutsch (German)";
    }
    // Converted from the name's own code page, not the texts': Polish names are read as 1252
    // although its texts are 1250.
    return toUtf8(language.displayName, language.nameCodePage);
}
