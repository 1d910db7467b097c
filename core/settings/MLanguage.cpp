/*
 * Holds the current language's three text tables and its display name, filled from a language file
 * or from the built-in English lists. loadFile checks the file's [Program] section, scans the raw
 * text once for numeric keys and fills each table from its own section. selectLanguage picks a
 * file through findKnownLanguage, falls back to installBuiltIn, then sets the requested name and
 * runs onTextsChanged. Tables keep only non-empty entries, so a missing index and an empty text
 * look the same to readers.
 */
#include "settings/MLanguage.h"

#include "io/FileRead.h"
#include "settings/BuiltinEnglish.h"
#include "settings/IniFile.h"
#include "settings/KnownLanguages.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

bool isBlank(char c)
{
    // Tests the bytes directly, so no byte above 127 of a code page is ever taken as blank.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Every key in the file that is a non-negative decimal without leading zeros, sorted. IniFile
// lists no keys, and a table's "Count" may be huge while its keys are few: reading only the keys
// that exist keeps loading as cheap as the file is short. Keys of other sections and lines that
// are no key at all may slip in; looking them up in the table's section weeds them out.
std::vector<int> numericKeys(std::string_view text)
{
    std::vector<int> keys;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // With no further newline, find gives npos and min clamps it to the end; pos then passes
        // the size and the loop ends after this last line.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view key = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t eq = key.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        key = key.substr(0, eq);
        while (!key.empty() && isBlank(key.front())) {
            key.remove_prefix(1);
        }
        while (!key.empty() && isBlank(key.back())) {
            key.remove_suffix(1);
        }
        // Rejects a sign, any other leading character and leading zeros, so "07" is not read as
        // key 7 while "0" still is.
        if (key.empty() || key.front() < '0' || key.front() > '9' || (key.size() > 1 && key.front() == '0')) {
            continue;
        }
        int value = 0;
        // A key too large for int fails with result_out_of_range, and one such as "12a" leaves
        // last short; either is dropped.
        const auto [last, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
        if (ec == std::errc() && last == key.data() + key.size()) {
            keys.push_back(value);
        }
    }
    std::sort(keys.begin(), keys.end());
    // Sorted and without duplicates, so readTable can stop at its first key not below Count.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::map<int, std::string> readTable(const IniFile& ini, std::string_view section,
                                     const std::vector<int>& keys)
{
    // A section without Count gives 0, and its table stays empty.
    const int count = ini.readInt(section, "Count", 0);
    std::map<int, std::string> table;
    for (const int key : keys) {
        if (key >= count) {
            break;
        }
        auto text = ini.value(section, std::to_string(key));
        // Keys that belong to other sections fail here, and empty values are left out.
        if (text && !text->empty()) {
            table.emplace(key, std::move(*text));
        }
    }
    return table;
}

std::map<int, std::string> tableOf(const std::vector<std::string>& texts)
{
    std::map<int, std::string> table;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) {
            table.emplace(static_cast<int>(i), texts[i]);
        }
    }
    return table;
}

} // namespace

MLanguage::MLanguage(std::string langDir) : m_langDir(std::move(langDir)) {}

void MLanguage::installBuiltIn()
{
    name = "English";
    m_dialogs = tableOf(builtInDialogs());
    m_captions = tableOf(builtInCaptions());
    m_texts = tableOf(builtInTexts());
}

int MLanguage::loadFile(const std::string& fileName)
{
    const FileReadResult file = readFileBytes(m_langDir + fileName);
    if (file.error != 0) {
        return -1;
    }
    const IniFile ini = IniFile::parse(file.bytes);
    // All checks come before any member changes, so a rejected file leaves the name and tables as
    // they were.
    if (ini.readString("Program", "Name", "Error") != "Memvara Lite" ||
        ini.readInt("Program", "Version", -1) != 1) {
        return -1;
    }
    std::string language = ini.readString("Program", "Language", "???");
    if (language == "???") {
        return -1;
    }
    const std::vector<int> keys =
        numericKeys(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    name = std::move(language);
    m_dialogs = readTable(ini, "Dialogs", keys);
    m_captions = readTable(ini, "Captions", keys);
    m_texts = readTable(ini, "Texts & Hints", keys);
    return 0;
}

int MLanguage::selectLanguage(const std::string& displayName)
{
    const std::string previous = name;
    bool builtIn = false;
    if (displayName != name) {
        const KnownLanguage* known = findKnownLanguage(displayName);
        // A successful loadFile already set name to the file's Language value; on failure
        // installBuiltIn sets it to "English".
        if (known == nullptr || known->fileName.empty() || loadFile(std::string(known->fileName)) != 0) {
            installBuiltIn();
            builtIn = true;
        }
    }
    // Example: the current name is "English" and a known name's file is missing; installBuiltIn
    // leaves name equal to previous, but builtIn still makes the requested name stick and the
    // callback run.
    if (name != previous || builtIn) {
        // A language whose file could not be used is still the user's choice and is kept as such.
        name = displayName;
        if (onTextsChanged) {
            onTextsChanged();
        }
    }
    return 0;
}

const std::string& MLanguage::lookup(const Table& table, int index)
{
    static const std::string empty;
    const auto it = table.find(index);
    return it == table.end() ? empty : it->second;
}

const std::string& MLanguage::dialogs(int index) const
{
    return lookup(m_dialogs, index);
}

const std::string& MLanguage::captions(int index) const
{
    return lookup(m_captions, index);
}

const std::string& MLanguage::texts(int index) const
{
    return lookup(m_texts, index);
}

int MLanguage::codePage() const
{
    // The code page follows the current name, whatever tables are installed; a name
    // findKnownLanguage does not know gives 1252.
    const KnownLanguage* known = findKnownLanguage(name);
    return known == nullptr ? 1252 : known->codePage;
}
