// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ProgramTexts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

// The three text tables of the current language: `Dialogs` (message boxes), `Captions` (windows,
// controls, menu items) and `Texts & Hints`, and the program's own texts (ProgramTexts). Texts are bytes in the language's code page; a lookup
// outside a table, or of an entry the language leaves out, gives an empty text.
class LanguageTables
{
public:
    // `langDir` is the language folder ending in '/'. Starts with no name and empty tables.
    explicit LanguageTables(std::string langDir);

    // Display name of the current language, for example "Deutsche (German)"; kept in the configuration.
    std::string name;
    // Called whenever the language has changed, so that every open window sets its texts again.
    std::function<void()> onTextsChanged;

    // Sets `name` to "English" and the tables to the built-in English texts.
    void installBuiltIn();
    // Loads the language file langDir + `fileName`, taking `name` from it. Returns 0, or -1 when
    // the file is missing, larger than maxFileBytes or belongs to another product, version or no
    // language; the name and tables then stay as they were.
    int loadFile(const std::string& fileName);
    // The same from the bytes of the language file named `fileName` (whose name gives the code page).
    int loadBytes(std::span<const std::uint8_t> bytes, const std::string& fileName);
    // Switches to the language with this display name: its file, or English for "English", an
    // unknown name or a file that cannot be used; nothing happens when the name is the current one.
    // When the name changed or English was installed, `name` becomes the requested name (even if
    // its file could not be used) and onTextsChanged runs. Returns 0.
    int selectLanguage(const std::string& displayName);

    const std::string& dialogs(int index) const;
    const std::string& captions(int index) const;
    const std::string& texts(int index) const;
    // A text of the program's own (ProgramTexts): the file's when it has it, else the built-in English.
    std::string programText(ProgramText text) const;
    // The plural form of such a text that `count` takes, by the rule of the text's language; a form
    // the file leaves out is the nearest one before it.
    std::string programText(ProgramText text, long long count) const;

    // The code page of the texts in the tables: the known language's text code page when its file
    // was loaded (Polish 1250, Russian 1251, ...), 1252 for the built-in English tables and for a
    // file the program does not know.
    int codePage() const;
    // The locale name of the texts in the tables ("de", "zh_CN"): the known language's when its
    // file was loaded, "en" for the built-in tables and for a file the program does not know.
    const std::string& localeName() const { return m_localeName; }

    const std::string& langDir() const { return m_langDir; }

    // A language file holds some 11 KB; one far larger is not a language file, and reading it
    // would only cost memory.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;

private:
    // A table holds only the entries a file names: its "Count" may be far larger than its keys.
    using Table = std::map<int, std::string>;

    static const std::string& lookup(const Table& table, int index);

    std::string m_langDir;
    int m_codePage = 1252;
    std::string m_localeName = "en";
    Table m_dialogs;
    Table m_captions;
    Table m_texts;
    // The "[Program Texts]" section by key; empty for the built-in English.
    std::map<std::string, std::string, std::less<>> m_programTexts;
};
