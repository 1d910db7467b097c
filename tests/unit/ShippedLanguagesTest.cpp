// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileRead.h"
#include "options/Tips.h"
#include "settings/BuiltinEnglish.h"
#include "settings/IniFile.h"
#include "settings/KnownLanguages.h"
#include "settings/LanguageTables.h"
#include "settings/ProgramTexts.h"
#include "settings/TextIds.h"
#include "text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The language files as they lie beside the built program.
const std::string shippedDir = MEMVARA_SHIPPED_LANG "/";
// Each text check below converts to UTF-8 and searches for this byte sequence. Finding it counts
// as a byte that the text's code page does not define.
const std::string replacement = "\xef\xbf\xbd";

// The index of every known language but English, which has no file.
std::vector<std::size_t> languagesWithFiles()
{
    // The list holds indices into knownLanguages(), not entries, because the fixture takes an
    // index as its parameter. Entries with an empty fileName are left out, so no test opens a file
    // that does not ship.
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < knownLanguages().size(); ++i) {
        if (!knownLanguages()[i].fileName.empty()) {
            indices.push_back(i);
        }
    }
    return indices;
}

// Each TEST_P runs once for every index from languagesWithFiles(), with GetParam() giving that
// index.
class ShippedLanguage : public ::testing::TestWithParam<std::size_t>
{
protected:
    // Members are initialised in declaration order, so known is bound before fileName copies its
    // name into a std::string used to build paths.
    const KnownLanguage& known = knownLanguages()[GetParam()];
    const std::string fileName{known.fileName};
};

TEST_P(ShippedLanguage, HeaderAndCountsMatchTheProgram)
{
    // The file is read as raw bytes rather than through LanguageTables, so the header and counts
    // are checked as they lie in the file.
    const FileReadResult file = readFileBytes(shippedDir + fileName);
    // ASSERT ends this test here, since no check below means anything without the bytes.
    ASSERT_EQ(file.error, 0) << fileName << " does not ship";
    const IniFile ini = IniFile::parse(file.bytes);
    EXPECT_EQ(ini.value("Program", "Name"), "Memvara Lite");
    EXPECT_EQ(ini.value("Program", "Version"), "1");
    EXPECT_EQ(ini.value("Program", "Language"), std::string(known.displayName));
    // The default of -1 can never equal a table size, so a missing Count key fails here instead of
    // passing as zero.
    EXPECT_EQ(ini.readInt("Dialogs", "Count", -1), static_cast<int>(builtInDialogs().size()));
    EXPECT_EQ(ini.readInt("Captions", "Count", -1), static_cast<int>(builtInCaptions().size()));
    EXPECT_EQ(ini.readInt("Texts & Hints", "Count", -1), static_cast<int>(builtInTexts().size()));

    // Not one byte sequence the code page does not define, anywhere in the file.
    const std::string bytes(file.bytes.begin(), file.bytes.end());
    // The whole file is converted, not only its values, so undefined bytes in section names, keys
    // and comments are caught too.
    EXPECT_EQ(toUtf8(bytes, known.textCodePage).find(replacement), std::string::npos);
    // The size is taken from the raw bytes, before any conversion.
    EXPECT_LE(file.bytes.size(), LanguageTables::maxFileBytes);
}

TEST_P(ShippedLanguage, TranslatesEveryEnglishText)
{
    // This time the file goes through the program's own loader, so the lookups below see what the
    // running program sees.
    LanguageTables language(shippedDir);
    ASSERT_EQ(language.loadFile(fileName), 0) << fileName << " does not load";
    // The code page the loader settles on must be the one the known-language table gives for
    // converting this language's texts.
    EXPECT_EQ(language.codePage(), known.textCodePage);

    // Each row pairs a section name with its English table and the matching LanguageTables
    // accessor, as a pointer to a const member function. That lets one loop check all three
    // tables.
    const struct
    {
        const char* table;
        const std::vector<std::string>& english;
        const std::string& (LanguageTables::*lookup)(int) const;
    } tables[] = {
        {"Dialogs", builtInDialogs(), &LanguageTables::dialogs},
        {"Captions", builtInCaptions(), &LanguageTables::captions},
        {"Texts & Hints", builtInTexts(), &LanguageTables::texts},
    };
    for (const auto& table : tables) {
        for (std::size_t i = 0; i < table.english.size(); ++i) {
            const std::string& english = table.english[i];
            // The accessor is called through the member pointer with index i. The English table's
            // size bounds i.
            const std::string& text = (language.*table.lookup)(static_cast<int>(i));
            // The trace is set before the continue, so every failure below is labelled with the
            // table, the index and the English text.
            SCOPED_TRACE(std::string(table.table) + " " + std::to_string(i) + ": " + english);
            // An empty English entry has nothing to translate.
            if (english.empty()) {
                continue;
            }
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(toUtf8(text, known.textCodePage).find(replacement), std::string::npos);
            // An accelerator or a number's sign the English has stays in the translation.
            for (const char sign : {'&', '%'}) {
                // Only presence is checked, not count or position. English "&File" passes against
                // any translation holding an '&' anywhere.
                if (english.find(sign) != std::string::npos) {
                    EXPECT_NE(text.find(sign), std::string::npos) << sign;
                }
            }
        }
    }
}

// The placeholders a text names: "%1", "%2" ...
std::string placeholders(std::string_view text)
{
    // Each '%' is scanned, and the digit 1 to 9 right after it is kept. "100%" adds nothing, "%10"
    // adds '1', and "%1 %1" gives "11". The sort makes order irrelevant, so "%2 of %1" and "%1 of
    // %2" both give "12".
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        // Testing at + 1 against the size keeps a trailing '%' from reading past the end.
        if (at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
            found += text[at + 1];
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The English forms of a text, split at '|'.
std::vector<std::string_view> englishForms(std::string_view text)
{
    std::vector<std::string_view> forms;
    // Each search starts at the front because the part already taken is removed. For example,
    // "a|b|c" gives {"a", "b", "c"}, text without '|' gives one form, and a trailing '|' gives an
    // empty last form. The views alias the argument's storage.
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|')) {
        forms.push_back(text.substr(0, bar));
        text.remove_prefix(bar + 1);
    }
    forms.push_back(text);
    return forms;
}

TEST_P(ShippedLanguage, TranslatesEveryProgramTextWithItsPlaceholdersAndPluralForms)
{
    // The raw INI is needed to see the numbered keys holding plural forms, which the loader's
    // lookup does not expose.
    const FileReadResult file = readFileBytes(shippedDir + fileName);
    ASSERT_EQ(file.error, 0);
    const IniFile ini = IniFile::parse(file.bytes);
    // As many forms as the language's rule tells apart, from counts 0 to 200.
    int formsOfTheLanguage = 0;
    // The highest form index plus one is kept over counts 0 to 200. A rule that returns 0 for one
    // and 1 otherwise yields 2. A form that first appears above 200 is not counted.
    for (long long n = 0; n <= 200; ++n) {
        formsOfTheLanguage = std::max(formsOfTheLanguage, pluralForm(known.locale, n) + 1);
    }
    LanguageTables language(shippedDir);
    ASSERT_EQ(language.loadFile(fileName), 0);
    // The loop runs over every ProgramText below Count, so a text added to the program but missing
    // from a file stops at the ASSERT below.
    for (int i = 0; i < static_cast<int>(ProgramText::Count); ++i) {
        const auto text = static_cast<ProgramText>(i);
        const std::string_view key = programTextKey(text);
        SCOPED_TRACE(std::string(key) + ": " + std::string(builtInProgramText(text)));
        const std::optional<std::string> translated = ini.value("Program Texts", key);
        // ASSERT rather than EXPECT, because *translated below would be undefined without a value.
        ASSERT_TRUE(translated.has_value());
        // What the loader returns for a text must be exactly the unnumbered key's value, the first
        // form.
        EXPECT_EQ(language.programText(text), *translated);
        // A text with a count has one form for every count, or every form of the language's rule.
        std::vector<std::string> forms{*translated};
        // Collects key.1, key.2 and so on until the first missing number. With key.1 and key.3
        // only, key.3 is never seen. The optional is tested as a bool and then read again.
        for (int form = 1; ini.value("Program Texts", std::string(key) + '.' + std::to_string(form)); ++form) {
            forms.push_back(*ini.value("Program Texts", std::string(key) + '.' + std::to_string(form)));
        }
        const std::vector<std::string_view> english = englishForms(builtInProgramText(text));
        // English with a single form has no count, and so no numbered forms may follow.
        if (english.size() == 1) {
            EXPECT_EQ(forms.size(), 1u);
        } else {
            // Either one form serves every count, or there is exactly one per form of the rule. A
            // two-form rule accepts 1 or 2 forms but not 3.
            EXPECT_TRUE(forms.size() == 1 || static_cast<int>(forms.size()) == formsOfTheLanguage) << forms.size();
        }
        for (const std::string& form : forms) {
            EXPECT_EQ(toUtf8(form, known.textCodePage).find(replacement), std::string::npos);
            // Every form must name the same placeholders as the first English form, compared as
            // sorted digit strings.
            EXPECT_EQ(placeholders(form), placeholders(english.front())) << form;
        }
    }
}

TEST_P(ShippedLanguage, NineTipsSplitIntoATitleAndABodyOfWholeCharacters)
{
    LanguageTables language(shippedDir);
    ASSERT_EQ(language.loadFile(fileName), 0) << fileName << " does not load";
    // The tips are tipCount consecutive Dialogs entries starting at Dialog::FirstTip.
    for (int i = 0; i < TipRotation::tipCount; ++i) {
        const std::string& entry = language.dialogs(Dialog::FirstTip + i);
        // The trace is converted so that a failure prints the tip readably.
        SCOPED_TRACE(toUtf8(entry, known.textCodePage));
        const TipText tip = splitTip(entry, known.textCodePage);
        EXPECT_FALSE(tip.title.empty());
        EXPECT_FALSE(tip.body.empty());
        const std::string body = toUtf8(tip.body, known.textCodePage);
        EXPECT_EQ(body.find(replacement), std::string::npos);
        EXPECT_EQ(toUtf8(tip.title, known.textCodePage).find(replacement), std::string::npos);
        // The body starts right after the blank that follows the title.
        EXPECT_EQ(entry.substr(0, tip.title.size() + 2), tip.title + ". ");
        EXPECT_NE(body.front(), ' ');
    }
}

// One instance is made per index. The lambda names it after the file name up to its first '.', so
// "xx.txt" becomes "xx". A name without '.' is kept whole because find returns npos. The names
// must be unique and made of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(KnownLanguages, ShippedLanguage, ::testing::ValuesIn(languagesWithFiles()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             const std::string_view file = knownLanguages()[param.param].fileName;
                             return std::string(file.substr(0, file.find('.')));
                         });

TEST(ShippedLanguages, EveryFileBelongsToAKnownLanguage)
{
    // This walks the folder rather than the table, so a stray language file fails. Only the exact
    // extension ".txt" is considered; ".TXT" and other files are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(shippedDir)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        bool known = false;
        for (const KnownLanguage& language : knownLanguages()) {
            // Once a match is found, the short-circuit keeps known true for the rest of the loop.
            known = known || language.fileName == name;
        }
        EXPECT_TRUE(known) << name << " is the file of no language the program knows";
    }
}

} // namespace
