#pragma once

#include <span>
#include <string_view>

// A language the program knows by its display name, with its file in the language folder.
struct KnownLanguage
{
    std::string_view displayName; // bytes in `codePage`, compared byte for byte
    std::string_view fileName;    // empty for English, which uses the built-in tables
    int codePage;
};

// The eleven known languages, English first, in the order the built-in captions list them.
std::span<const KnownLanguage> knownLanguages();

// The known language with exactly these display-name bytes, or nullptr.
const KnownLanguage* findKnownLanguage(std::string_view displayName);
