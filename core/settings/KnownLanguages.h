// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

// A language the program knows by its display name, with its file in the language folder. The
// name and the texts have code pages of their own: "Polski (Polish)" is plain ASCII, its texts are
// Windows-1250.
struct KnownLanguage
{
    std::string_view displayName; // bytes in `nameCodePage`, compared byte for byte
    std::string_view fileName;    // empty for English, which uses the built-in tables
    int nameCodePage;
    int textCodePage;        // the code page of the language file's texts
    std::string_view locale; // the language's locale name, as Qt's translation files name it
};

// The eleven known languages, English first, in the order the built-in captions list them.
std::span<const KnownLanguage> knownLanguages();

// The name a language list shows a person, UTF-8: the display name, except that German is shown by
// its own name for itself, "Deutsch (German)". The stored display name stays "Deutsche (German)",
// which the configuration files and the language files of every version hold.
std::string shownLanguageName(const KnownLanguage& language);

// The known language with exactly these display-name bytes, or nullptr.
const KnownLanguage* findKnownLanguage(std::string_view displayName);
// The known language whose texts are in this file of the language folder, or nullptr.
const KnownLanguage* findKnownLanguageFile(std::string_view fileName);
