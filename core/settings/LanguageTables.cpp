// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LanguageTables.h"

#include "io/FileRead.h"
#include "settings/BuiltinEnglish.h"
#include "settings/IniFile.h"
#include "settings/KnownLanguages.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The index a key names: decimal without leading zeros, or nothing.
std::optional<int> indexOf(std::string_view key)
{
    // Leading zeros and signs are refused, so "01" or "+1" never stands in for entry 1; "0" itself
    // passes.
    if (key.empty() || key.front() < '0' || key.front() > '9' || (key.size() > 1 && key.front() == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const auto [last, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // Overflow or trailing text, e.g. "3a", gives no index.
    if (ec != std::errc() || last != key.data() + key.size()) {
        return std::nullopt;
    }
    return value;
}

// Walks the keys the section holds rather than counting up to "Count": a Count far beyond the
// keys present costs nothing, and entries past the last key present are empty anyway.
std::map<int, std::string> readTable(const IniFile& ini, std::string_view section)
{
    // A missing or unreadable Count gives 0, which keeps no entry at all.
    const int count = ini.readInt(section, "Count", 0);
    std::map<int, std::string> table;
    for (auto& [key, text] : ini.entries(section)) {
        const std::optional<int> index = indexOf(key);
        // With Count=3, keys "0", "1" and "2" are kept, while "3" and "Count" are dropped.
        if (index && *index < count) {
            table.emplace(*index, std::move(text)); // the first of duplicate keys wins
        }
    }
    return table;
}

std::map<int, std::string> tableOf(const std::vector<std::string>& texts)
{
    std::map<int, std::string> table;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Empty built-in texts are left out; lookup gives the shared empty string for them either
        // way.
        if (!texts[i].empty()) {
            table.emplace(static_cast<int>(i), texts[i]);
        }
    }
    return table;
}

} // namespace

LanguageTables::LanguageTables(std::string langDir) : m_langDir(std::move(langDir)) {}

void LanguageTables::installBuiltIn()
{
    name = "English";
    m_codePage = 1252;
    m_localeName = "en";
    m_dialogs = tableOf(builtInDialogs());
    m_captions = tableOf(builtInCaptions());
    m_texts = tableOf(builtInTexts());
    m_programTexts.clear();
}

int LanguageTables::loadFile(const std::string& fileName)
{
    // Reading one byte beyond the limit tells a file that is too large apart from one exactly at
    // the limit.
    const FileReadResult file = readFileBytes(m_langDir + fileName, maxFileBytes + 1);
    if (file.error != 0 || file.bytes.size() > maxFileBytes) {
        return -1;
    }
    return loadBytes(file.bytes, fileName);
}

int LanguageTables::loadBytes(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    const IniFile ini = IniFile::parse(bytes);
    // These checks run before any member changes, so a rejected file leaves the current tables and
    // name in place.
    if (ini.readString("Program", "Name", "Error") != "Memvara Lite" ||
        ini.readInt("Program", "Version", -1) != 1) {
        return -1;
    }
    std::string language = ini.readString("Program", "Language", "???");
    if (language == "???") {
        return -1;
    }
    name = std::move(language);
    const KnownLanguage* known = findKnownLanguageFile(fileName);
    // A file missing from the known list is read as 1252 and follows English plural rules.
    m_codePage = known == nullptr ? 1252 : known->textCodePage;
    m_localeName = known == nullptr ? "en" : std::string(known->locale);
    m_dialogs = readTable(ini, "Dialogs");
    m_captions = readTable(ini, "Captions");
    m_texts = readTable(ini, "Texts & Hints");
    m_programTexts.clear();
    for (auto& [key, text] : ini.entries("Program Texts")) {
        // Plain assignment, so a later duplicate key overrides an earlier one, unlike readTable.
        m_programTexts[key] = std::move(text);
    }
    return 0;
}

int LanguageTables::selectLanguage(const std::string& displayName)
{
    const std::string previous = name;
    bool builtIn = false;
    // Selecting the name already in use loads nothing and fires no callback.
    if (displayName != name) {
        const KnownLanguage* known = findKnownLanguage(displayName);
        // English (empty file name), an unknown name, or a file that fails to load all install the
        // built-in English tables.
        if (known == nullptr || known->fileName.empty() || loadFile(std::string(known->fileName)) != 0) {
            installBuiltIn();
            builtIn = true;
        }
    }
    // builtIn forces the callback even when installBuiltIn left the name equal to the previous
    // one, as when going from English to an unknown name.
    if (name != previous || builtIn) {
        // A language whose file could not be used is still the user's choice and is kept as such.
        name = displayName;
        if (onTextsChanged) {
            onTextsChanged();
        }
    }
    return 0;
}

const std::string& LanguageTables::lookup(const Table& table, int index)
{
    // Static so that a reference can be returned for a missing index; the other references point
    // into tables that loadBytes and installBuiltIn replace, so they must not be kept past a
    // language change.
    static const std::string empty;
    const auto it = table.find(index);
    return it == table.end() ? empty : it->second;
}

const std::string& LanguageTables::dialogs(int index) const
{
    return lookup(m_dialogs, index);
}

const std::string& LanguageTables::captions(int index) const
{
    return lookup(m_captions, index);
}

const std::string& LanguageTables::texts(int index) const
{
    return lookup(m_texts, index);
}

int LanguageTables::codePage() const
{
    return m_codePage;
}

std::string LanguageTables::programText(ProgramText text) const
{
    const auto found = m_programTexts.find(programTextKey(text));
    // An empty translation counts as missing, and the built-in English text is used.
    return found != m_programTexts.end() && !found->second.empty() ? found->second
                                                                   : std::string(builtInProgramText(text));
}

std::string LanguageTables::programText(ProgramText text, long long count) const
{
    const std::string_view key = programTextKey(text);
    const auto first = m_programTexts.find(key);
    if (first == m_programTexts.end() || first->second.empty()) {
        // Left out: English, by the English rule; its forms stand in one text, split at '|'.
        std::string_view forms = builtInProgramText(text);
        // With built-in "A|B" and form 1, the loop skips to "B"; a form beyond the last '|' stops
        // at the last text, and substr cuts at the next '|'.
        for (int form = pluralForm("en", count); form > 0 && forms.find('|') != std::string_view::npos; --form) {
            forms.remove_prefix(forms.find('|') + 1);
        }
        return std::string(forms.substr(0, forms.find('|')));
    }
    // A file gives form n under "Key.n"; a form it leaves out is the nearest one before it.
    for (int form = pluralForm(m_localeName, count); form > 0; --form) {
        const auto found = m_programTexts.find(std::string(key) + '.' + std::to_string(form));
        if (found != m_programTexts.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return first->second;
}
