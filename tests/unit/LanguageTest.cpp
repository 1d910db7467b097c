// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"
#include "settings/BuiltinEnglish.h"
#include "settings/KnownLanguages.h"
#include "settings/LanguageTables.h"
#include "settings/ProgramTexts.h"
#include "text/CodePage.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Built-in English text at dialog index 14; the tests use it to tell whether the English tables
// are installed.
const std::string corruptNotes =
    "Notes file is corrupt. All information was lost. Please restart the program.";
// The Russian display name as stored, in its single-byte code page, equal to built-in caption 104.
const std::string russianName = "\xd0\xf3\xf1\xf1\xea\xe8\xe9 (Russian)";

// A header that loadFile accepts: the Name, Version=1 and Language lines are all required, as
// RefusesUnsuitableFilesAndKeepsTheTables shows.
std::string programSection(const std::string& language)
{
    return "[Program]\r\nName=Memvara Lite\r\nVersion=1\r\nLanguage=" + language + "\r\n";
}

TEST(LanguageBuiltIn, TablesHaveTheirSizesAndTexts)
{
    // The table sizes are fixed. Past them, lookups read as empty, and the spots below pin the
    // first and last entries and some in between.
    EXPECT_EQ(builtInDialogs().size(), 104u);
    EXPECT_EQ(builtInCaptions().size(), 402u);
    EXPECT_EQ(builtInTexts().size(), 110u);

    const struct
    {
        const std::vector<std::string>& table;
        std::size_t index;
        std::string text;
    } spots[] = {
        {builtInDialogs(), 0, ""},
        {builtInDialogs(), 14, corruptNotes},
        {builtInDialogs(), 103, ""},
        {builtInCaptions(), 0, "Memvara Lite v 3.12"},
        {builtInCaptions(), 104, russianName},
        {builtInCaptions(), 332, "Yellow"},
        {builtInCaptions(), 363,
         "To Export/Delete skin without switching skins, right click  on the skin you wish "
         "to export or delete"},
        {builtInCaptions(), 401, ""},
        {builtInTexts(), 36, "Remind Later"},
        {builtInTexts(), 109, ""},
    };
    for (const auto& s : spots) {
        EXPECT_EQ(s.table[s.index], s.text) << s.index;
    }
    EXPECT_NE(builtInDialogs()[62].find("Memvara Lite"), std::string::npos);
    EXPECT_FALSE(builtInCaptions()[145].empty());
}

// knownLanguages starts with English, which has no file name, then lists the languages in the same
// order as captions 103 onward.
TEST(LanguageBuiltIn, KnownLanguagesAreTheBuiltInNamesInTheirCodePages)
{
    const struct
    {
        std::string name;
        std::string_view fileName;
    } expected[] = {
        {"English", ""},
        {"Русский (Russian)", "Russian.txt"},
        {"Deutsche (German)", "German.txt"},
        {"Nederlands (Dutch)", "Dutch.txt"},
        {"Polski (Polish)", "Polish.txt"},
        {"中文 (Chinese)", "ChineseSmpl.txt"},
        {"Українська (Ukrainian)", "Ukrainian.txt"},
        {"Français (French)", "French.txt"},
        {"Español (Spanish)", "Spanish.txt"},
        {"Malti (Maltese)", "Maltese.txt"},
        {"繁體中文 (Chinese Traditional)", "ChineseBig5.txt"},
    };
    ASSERT_EQ(knownLanguages().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const KnownLanguage& language = knownLanguages()[i];
        // displayName is kept in the language's own code page, nameCodePage, and converts to the
        // UTF-8 names above.
        EXPECT_EQ(toUtf8(language.displayName, language.nameCodePage), expected[i].name);
        EXPECT_EQ(language.fileName, expected[i].fileName);
        EXPECT_EQ(builtInCaptions()[103 + i], language.displayName);
        EXPECT_EQ(findKnownLanguage(language.displayName), &language);
        // Shown as stored, but for German, whose stored name is not its own name for itself.
        EXPECT_EQ(shownLanguageName(language),
                  language.fileName == "German.txt" ? "Deutsch (German)" : expected[i].name);
    }
    // Names are bytes: the same name in another encoding or case is unknown.
    EXPECT_EQ(findKnownLanguage("Русский (Russian)"), nullptr);
    // Case matters too: a lowercase name is not found.
    EXPECT_EQ(findKnownLanguage("deutsche (german)"), nullptr);
}

TEST(LanguageTables, LookupsOutsideATableAreEmpty)
{
    // A fresh LanguageTables holds no tables, so every lookup is empty until English is installed.
    LanguageTables ml("/nonexistent/");
    EXPECT_EQ(ml.name, "");
    EXPECT_EQ(ml.dialogs(14), "");

    // Without a hook, and from an empty name, English is installed.
    EXPECT_EQ(ml.selectLanguage("English"), 0);
    EXPECT_EQ(ml.name, "English");
    EXPECT_EQ(ml.dialogs(14), corruptNotes);
    EXPECT_EQ(ml.captions(332), "Yellow");
    EXPECT_EQ(ml.texts(36), "Remind Later");
    // Negative and extreme indices, and the first index past each table, read as empty strings.
    for (const int index : {-1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(ml.dialogs(index), "");
        EXPECT_EQ(ml.captions(index), "");
        EXPECT_EQ(ml.texts(index), "");
    }
    EXPECT_EQ(ml.dialogs(104), "");
    EXPECT_EQ(ml.captions(402), "");
    EXPECT_EQ(ml.texts(110), "");
}

// Starts from the English tables, counts calls to onTextsChanged, and keeps language files in a
// temporary directory.
class LanguageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ml.installBuiltIn();
        // Set after installBuiltIn, so the first install is not counted.
        ml.onTextsChanged = [this] { ++textChanges; };
    }
    void write(const std::string& fileName, const std::string& text) { writeText(dir.file(fileName), text); }

    TempDir dir;
    LanguageTables ml{dir.path()};
    int textChanges = 0;
};

// Dialogs has Count=3, so key 3 is past the end and is not read; key 1 is absent and reads as
// empty.
const std::string germanFile = programSection("Deutsche (German)") +
                               "\r\n[Dialogs]\r\nCount=3\r\n0=Speichern\r\n2=Fehler\r\n3=nach dem Ende\r\n"
                               "\r\n[Captions]\r\nCount=2\r\n0=Memvara Lite v 3.12\r\n1=Gelb\r\n"
                               "\r\n[Texts & Hints]\r\nCount=1\r\n0=Hinweis\r\n";

// loadFile replaces the tables wholly. Entries not in the file, such as dialog 14 and caption 332,
// become empty instead of falling back to English, and loading alone does not call onTextsChanged.
TEST_F(LanguageFile, LoadsTheTextsOfAValidFile)
{
    write("German.txt", germanFile);
    ASSERT_EQ(ml.loadFile("German.txt"), 0);
    EXPECT_EQ(ml.name, "Deutsche (German)");
    EXPECT_EQ(ml.dialogs(0), "Speichern");
    EXPECT_EQ(ml.dialogs(1), "");
    EXPECT_EQ(ml.dialogs(2), "Fehler");
    EXPECT_EQ(ml.dialogs(3), "");
    EXPECT_EQ(ml.dialogs(14), "");
    EXPECT_EQ(ml.captions(1), "Gelb");
    EXPECT_EQ(ml.captions(332), "");
    EXPECT_EQ(ml.texts(0), "Hinweis");
    EXPECT_EQ(textChanges, 0);
}

// After each refused file, the name and the tables stay English, and the file's Dialogs entry is
// never read. The oversized case has a valid header, so its size alone refuses it.
TEST_F(LanguageFile, RefusesUnsuitableFilesAndKeepsTheTables)
{
    const std::string tables = "[Dialogs]\r\nCount=1\r\n0=Speichern\r\n";
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"version 2", "[Program]\r\nName=Memvara Lite\r\nVersion=2\r\nLanguage=Deutsch\r\n"},
        {"other product", "[Program]\r\nName=Memvara\r\nVersion=1\r\nLanguage=Deutsch\r\n"},
        {"no name", "[Program]\r\nVersion=1\r\nLanguage=Deutsch\r\n"},
        {"no version", "[Program]\r\nName=Memvara Lite\r\nLanguage=Deutsch\r\n"},
        {"no language", "[Program]\r\nName=Memvara Lite\r\nVersion=1\r\n"},
        {"language ???", "[Program]\r\nName=Memvara Lite\r\nVersion=1\r\nLanguage=???\r\n"},
        {"empty file", ""},
        // Several megabytes are no language file, even with a proper header.
        {"oversized", programSection("Deutsch") + std::string(3 * 1024 * 1024, 'x') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty case gets no tables appended, so the file really is empty.
        write("Bad.txt", c.text.empty() ? c.text : c.text + tables);
        EXPECT_EQ(ml.loadFile("Bad.txt"), -1);
        EXPECT_EQ(ml.name, "English");
        EXPECT_EQ(ml.dialogs(0), "");
        EXPECT_EQ(ml.dialogs(14), corruptNotes);
    }
    EXPECT_EQ(ml.loadFile("Missing.txt"), -1);
    EXPECT_EQ(ml.dialogs(14), corruptNotes);
}

// Count bounds the keys that are read, and a Count near INT_MAX is accepted. A negative or missing
// Count reads nothing. Keys with leading zeros are not read, while spaces around the key and the
// value are trimmed.
TEST_F(LanguageFile, ReadsOnlyKeysBelowCount)
{
    const struct
    {
        const char* dialogs;
        int index;
        const char* text;
    } cases[] = {
        {"Count=2000000000\r\n0=a\r\n7=b\r\n1999999999=c\r\n", 7, "b"},
        {"Count=2000000000\r\n0=a\r\n7=b\r\n1999999999=c\r\n", 1999999999, "c"},
        {"Count=2000000000\r\n0=a\r\n7=b\r\n1999999999=c\r\n", 8, ""},
        {"Count=2147483647\r\n2147483646=z\r\n", 2147483646, "z"},
        {"Count=-5\r\n0=a\r\n", 0, ""},
        {"0=a\r\n", 0, ""},
        {"Count=3\r\n01=a\r\n", 1, ""},
        {"Count=3\r\n 1 = a \r\n", 1, "a"},
        // The first of duplicate keys wins, as everywhere in INI files.
        {"Count=3\r\n1=first\r\n1=second\r\n", 1, "first"},
        // Keys out of order still land at their index; a missing one is empty.
        {"Count=4\r\n3=d\r\n0=a\r\n2=c\r\n", 2, "c"},
        {"Count=4\r\n3=d\r\n0=a\r\n2=c\r\n", 3, "d"},
        {"Count=4\r\n3=d\r\n0=a\r\n2=c\r\n", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogs);
        write("Big.txt", programSection("Big") + "[Dialogs]\r\n" + c.dialogs);
        ASSERT_EQ(ml.loadFile("Big.txt"), 0);
        EXPECT_EQ(ml.dialogs(c.index), c.text);
    }
}

// selectLanguage finds the file through the known languages, takes that language's code page, and
// calls onTextsChanged once for each change of language.
TEST_F(LanguageFile, SelectingALanguageLoadsItsFile)
{
    write("German.txt", germanFile);
    EXPECT_EQ(ml.selectLanguage("Deutsche (German)"), 0);
    EXPECT_EQ(ml.name, "Deutsche (German)");
    EXPECT_EQ(ml.dialogs(2), "Fehler");
    EXPECT_EQ(ml.codePage(), 1252);
    EXPECT_EQ(textChanges, 1);

    // The requested name wins over the one the file gives.
    write("Russian.txt",
          programSection("Russkij") + "[Captions]\r\nCount=1\r\n0=\xcf\xf0\xe8\xe2\xe5\xf2\r\n");
    ml.selectLanguage(russianName);
    EXPECT_EQ(ml.name, russianName);
    EXPECT_EQ(toUtf8(ml.captions(0), ml.codePage()), "Привет");
    EXPECT_EQ(textChanges, 2);

    ml.selectLanguage("English");
    EXPECT_EQ(ml.name, "English");
    EXPECT_EQ(ml.dialogs(14), corruptNotes);
    EXPECT_EQ(textChanges, 3);
}

// A failed selection installs the English tables and code page 1252 and still counts as a change,
// while name keeps the requested language. Dutch.txt here has Version=2 and is refused.
TEST_F(LanguageFile, AFailedSelectionFallsBackToEnglishButKeepsTheName)
{
    write("German.txt", germanFile);
    write("Dutch.txt", "[Program]\r\nName=Memvara Lite\r\nVersion=2\r\nLanguage=Nederlands (Dutch)\r\n");
    const struct
    {
        const char* what;
        std::string from;
        std::string name;
    } cases[] = {
        {"missing file", "English", "Polski (Polish)"},
        {"unknown language", "Deutsche (German)", "Klingon (Klingon)"},
        {"unusable file", "Deutsche (German)", "Nederlands (Dutch)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Selecting a different language first makes the failing selection a change.
        ml.selectLanguage(c.from);
        const int before = textChanges;
        EXPECT_EQ(ml.selectLanguage(c.name), 0);
        EXPECT_EQ(ml.name, c.name);
        EXPECT_EQ(ml.dialogs(14), corruptNotes);
        EXPECT_EQ(ml.dialogs(0), "");
        EXPECT_EQ(ml.codePage(), 1252);
        EXPECT_EQ(textChanges, before + 1);
    }
}

// When the requested name equals the current one, selectLanguage does nothing.
TEST_F(LanguageFile, SelectingTheCurrentLanguageChangesNothing)
{
    ml.selectLanguage("English");
    EXPECT_EQ(textChanges, 0);

    write("German.txt", germanFile);
    ml.selectLanguage("Deutsche (German)");
    // Not even an edited file is read again.
    write("German.txt", programSection("Deutsche (German)") + "[Dialogs]\r\nCount=3\r\n2=Neu\r\n");
    ml.selectLanguage("Deutsche (German)");
    EXPECT_EQ(ml.dialogs(2), "Fehler");
    EXPECT_EQ(textChanges, 1);

    // Nor is the English fallback installed again for a language whose file is missing.
    ml.selectLanguage("Polski (Polish)");
    ml.selectLanguage("Polski (Polish)");
    EXPECT_EQ(textChanges, 2);
}

TEST_F(LanguageFile, TextsAreReadInTheCodePageOfTheirLanguage)
{
    const struct
    {
        std::string_view fileName;
        int codePage;
        const char* locale;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Russian.txt", 1251, "ru", "\xcf\xf0\xe8\xe2\xe5\xf2", "Привет"},
        {"German.txt", 1252, "de", "Gr\xfc\xdf", "Grüß"},
        {"Dutch.txt", 1252, "nl", "\xe9\xe9n", "één"},
        {"Polish.txt", 1250, "pl", "Za\xbf\xf3\xb3\xe6", "Zażółć"},
        {"ChineseSmpl.txt", 936, "zh_CN", "\xd6\xd0\xce\xc4", "中文"},
        {"Ukrainian.txt", 1251, "uk", "\xbf\xb3", "їі"},
        {"French.txt", 1252, "fr", "gar\xe7on", "garçon"},
        {"Spanish.txt", 1252, "es", "Espa\xf1ol", "Español"},
        {"Maltese.txt", 28593, "mt", "\xb1\xe5\xf5\xbf", "ħċġż"},
        {"ChineseBig5.txt", 950, "zh_TW", "\xa4\xa4\xa4\xe5", "中文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // Looking up by file name gives the display name, so the selection goes through the
        // known-language table.
        const KnownLanguage* known = findKnownLanguageFile(c.fileName);
        ASSERT_NE(known, nullptr);
        write(std::string(c.fileName), programSection(std::string(known->displayName)) +
                                           "[Captions]\r\nCount=1\r\n0=" + c.bytes + "\r\n");
        ml.selectLanguage(std::string(known->displayName));
        EXPECT_EQ(ml.codePage(), c.codePage);
        // The locale picks Qt's own translations and the date formats.
        EXPECT_EQ(ml.localeName(), c.locale);
        EXPECT_EQ(toUtf8(ml.captions(0), ml.codePage()), c.text);
    }
    ml.selectLanguage("English");
    EXPECT_EQ(ml.codePage(), 1252);
    EXPECT_EQ(ml.localeName(), "en");
}

// Bytes the code page does not map show as U+FFFD.
TEST_F(LanguageFile, BytesTheCodePageLacksShowAsTheReplacementCharacter)
{
    const struct
    {
        std::string name;
        const char* fileName;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"Deutsche (German)", "German.txt",
         "a\x81"
         "b",
         "a\uFFFD"
         "b"},
        {"\xd6\xd0\xce\xc4 (Chinese)", "ChineseSmpl.txt", "\xd6\xd0\xff", "中\uFFFD"},
        {"Malti (Maltese)", "Maltese.txt", "\xa5", "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        write(c.fileName, programSection(c.name) + "[Captions]\r\nCount=1\r\n0=" + c.bytes + "\r\n");
        // Selecting English first makes the next selection a change, so each case's file is read
        // anew.
        ml.selectLanguage("English");
        ml.selectLanguage(c.name);
        EXPECT_EQ(toUtf8(ml.captions(0), ml.codePage()), c.shown);
    }
}

} // namespace

namespace {

TEST_F(LanguageFile, ProgramTextsComeFromTheirSectionOrAreEnglishAndTakeTheLanguagesPluralForms)
{
    // Russian in its code page: "заметка", "заметки", "заметок" for the merged notes, the cut
    // notice left out, and a text that gives fewer forms than the rule names.
    write("Russian.txt", programSection(russianName) +
                             "\r\n[Program Texts]\r\nNotesMerged=%1 \xe7\xe0\xec\xe5\xf2\xea\xe0\r\n"
                             "NotesMerged.1=%1 \xe7\xe0\xec\xe5\xf2\xea\xe8\r\n"
                             "NotesMerged.2=%1 \xe7\xe0\xec\xe5\xf2\xee\xea\r\n"
                             "ImportShownCapped=%1 only\r\n");
    ASSERT_EQ(ml.loadFile("Russian.txt"), 0);
    const struct
    {
        long long count;
        const char* form;
    } cases[] = {{1, "%1 \xe7\xe0\xec\xe5\xf2\xea\xe0"}, {21, "%1 \xe7\xe0\xec\xe5\xf2\xea\xe0"},
                 {3, "%1 \xe7\xe0\xec\xe5\xf2\xea\xe8"}, {11, "%1 \xe7\xe0\xec\xe5\xf2\xee\xea"},
                 {25, "%1 \xe7\xe0\xec\xe5\xf2\xee\xea"}, {0, "%1 \xe7\xe0\xec\xe5\xf2\xee\xea"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ml.programText(ProgramText::NotesMerged, c.count), c.form) << c.count;
    }
    // Count 5 asks for form 2 under the Russian rule. Only the bare key is given, so that text is
    // used.
    EXPECT_EQ(ml.programText(ProgramText::ImportShownCapped, 5), "%1 only");
    // Left out: English, by the English rule.
    EXPECT_EQ(ml.programText(ProgramText::TextCut), builtInProgramText(ProgramText::TextCut));
    EXPECT_EQ(ml.programText(ProgramText::ImportDone, 1), "%1 of %2 note imported.");
    EXPECT_EQ(ml.programText(ProgramText::ImportDone, 2), "%1 of %2 notes imported.");

    ml.installBuiltIn();
    EXPECT_EQ(ml.programText(ProgramText::NotesMerged, 1),
              "%1 note from another version of the notes file was added or updated.");
}

TEST(ProgramTexts, PluralRulesOfTheShippedLanguages)
{
    // Each row gives the form index that pluralForm returns for the listed counts. Under the
    // Russian and Ukrainian rule, 11 and 12 take form 2 while 21, 22 and 101 follow their last
    // digit; in Polish, 21 takes form 2.
    const struct
    {
        const char* locale;
        std::vector<int> forms; // of the counts 0, 1, 2, 5, 11, 12, 21, 22, 101, 111
    } cases[] = {
        {"en", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},    {"de", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"fr", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},    {"ru", {2, 0, 1, 2, 2, 2, 0, 1, 0, 2}},
        {"uk", {2, 0, 1, 2, 2, 2, 0, 1, 0, 2}},    {"pl", {2, 0, 1, 2, 2, 2, 2, 1, 2, 2}},
        {"zh_CN", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"zh_TW", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"mt", {1, 0, 1, 1, 2, 2, 3, 3, 3, 2}},
    };
    // Must stay in step with the forms vectors, which give one index for each count.
    const long long counts[] = {0, 1, 2, 5, 11, 12, 21, 22, 101, 111};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < std::size(counts); ++i) {
            EXPECT_EQ(pluralForm(c.locale, counts[i]), c.forms[i]) << c.locale << " " << counts[i];
        }
    }
}

} // namespace
