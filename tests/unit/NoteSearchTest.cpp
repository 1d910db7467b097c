// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteSearch.h"
#include "TempDir.h"
#include "model/NoteList.h"
#include "text/CodePage.h"
#include "text/NoteTexts.h"
#include "text/TextMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text is given in the bytes a note would hold under encoding, while the needle is UTF-8 and
// must first be converted.
struct MatchCase
{
    const char* what;
    int codePage;
    TextEncoding encoding;
    std::string textBytes; // as stored
    std::string needle;    // as typed (UTF-8)
    bool matches;
};

// Works as a search does: the needle is converted to the note's encoding and upper-cased, a failed
// conversion means no match, and the text is upper-cased the same way before contains looks for
// the needle.
bool matchesIn(const TextMatcher& m, const std::string& textBytes, const std::string& needle,
               TextEncoding encoding = TextEncoding::Ansi)
{
    const auto upperNeedle = m.encodeUpper(needle, encoding);
    return upperNeedle && m.contains(m.upper(textBytes, encoding), *upperNeedle, encoding);
}

} // namespace

// In code pages 936, 950 and 932 a character's second byte is neither upper-cased nor matched on
// its own, so a trail byte that looks like a letter or a backslash finds nothing. In UTF-8 whole
// sequences are compared, so an emoji that differs only in its last byte does not match, and a
// stray byte stays without spoiling the rest. Empty needles and needles code page 1252 cannot hold
// never match.
TEST(TextMatcher, MatchesInAnyLetterCaseAndOnlyAtCharacterStarts)
{
    constexpr TextEncoding A = TextEncoding::Ansi;
    constexpr TextEncoding U = TextEncoding::Utf8;
    const MatchCase cases[] = {
        {"plain ASCII, other case", 1252, A, "Hello World", "wORLD", true},
        {"accented Latin", 1252, A, "Caf\xe9 au lait", "CAF\xc3\x89", true},
        {"y with diaeresis has its capital elsewhere in the page", 1252, A, "\xff", "\xc5\xb8", true},
        {"Cyrillic", 1251, A, "\xcf\xf0\xe8\xe2\xe5\xf2", "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
         true},
        {"Polish", 1250, A, "Za\xbf\xf3\xb3\xe6", "\xc5\xbb\xc3\x93\xc5\x81\xc4\x86", true},
        {"Greek with tonos", 1253, A, "\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc", "\xce\xb5\xce\xbb\xce\xbb", true},
        {"not there", 1252, A, "Hello World", "word", false},
        {"empty needle", 1252, A, "Hello", "", false},
        {"empty text", 1252, A, "", "a", false},
        {"a needle the code page cannot hold does not match its '?'", 1252, A, "? ?", "\xd0\xbf", false},
        {"GBK: ASCII among double-byte characters", 936, A,
         "\xd6\xd0\xce\xc4"
         "abc",
         "ABC", true},
        {"GBK: a whole character", 936, A, "\xd6\xd0\xce\xc4", "\xe6\x96\x87", true},
        {"GBK: a second byte that looks like a letter", 936, A, "\x81\x41", "a", false},
        {"GBK: a second byte is never upper-cased", 936, A, "\x81\x61", "A", false},
        {"Big5: a second byte that looks like a letter", 950, A, "\xa4\x61", "a", false},
        {"Big5: the same letter on its own", 950, A,
         "\xa4\x61"
         "a",
         "A", true},
        {"Shift-JIS: a second byte that is a backslash", 932, A, "\x83\x5c", "\\", false},
        {"UTF-8: Cyrillic and an emoji under an English code page", 1252, U,
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x98\x95 caf\xc3\xa9",
         "\xd0\xbf\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2", true},
        {"UTF-8: an accented letter in the other case", 1252, U, "CAF\xc3\x89", "caf\xc3\xa9", true},
        {"UTF-8: Greek final and medial sigma share a capital", 1252, U, "\xce\xbf\xce\xb4\xce\xbf\xcf\x82",
         "\xce\x9f\xce\x94\xce\x9f\xce\xa3", true},
        {"UTF-8: an emoji of four bytes", 1252, U, "tea \xf0\x9f\x98\x80 time", "\xf0\x9f\x98\x80 TIME",
         true},
        {"UTF-8: an emoji sharing the first three bytes is another", 1252, U, "\xf0\x9f\x98\x80",
         "\xf0\x9f\x98\x81", false},
        {"UTF-8: CJK under a Chinese code page", 936, U, "\xe4\xb8\xad\xe6\x96\x87 ok", "\xe6\x96\x87 OK",
         true},
        {"UTF-8: ASCII letters in a double-byte code page", 936, U, "abc", "ABC", true},
        {"UTF-8: a needle that is no UTF-8", 1252, U, "caf\xc3\xa9", "caf\xe9", false},
        {"UTF-8: a stray byte in the text stays and the rest still matches", 1252, U, "\xff \xd0\xb4\xd0\xb0",
         "\xd0\x94\xd0\x90", true},
        {"UTF-8: not there", 1252, U, "\xd0\xb4\xd0\xb0", "\xd0\xbd\xd0\xb5\xd1\x82", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TextMatcher matcher(c.codePage, "");
        EXPECT_EQ(matchesIn(matcher, c.textBytes, c.needle, c.encoding), c.matches);
    }
}

// toUtf8 and back giving the same two bytes shows they form one character of code page 936; as the
// tail and head of two neighbouring characters they must not match, only where they stand alone
// afterwards.
TEST(TextMatcher, ADoubleByteCharacterIsNotFoundAcrossTwoOthers)
{
    // In "中文" the middle two bytes form a character of their own; it is not in the text.
    const TextMatcher matcher(936, "");
    const std::string straddling = toUtf8("\xd0\xce", 936);
    ASSERT_EQ(fromUtf8(straddling, 936), "\xd0\xce");
    EXPECT_FALSE(matchesIn(matcher, "\xd6\xd0\xce\xc4", straddling));
    EXPECT_TRUE(matchesIn(matcher, "\xd6\xd0\xce\xc4\xd0\xce", straddling));
}

namespace {

// Each test gets a fresh temporary directory for the list's file; members are built in declaration
// order, so dir exists before list, and matcher before search, which is built from it.
class NoteSearchTest : public ::testing::Test
{
protected:
    // The bytes go in as given and the UTF-8 flag is left as a default Note has it; note 4 of the
    // encoding test sets that flag by hand.
    void add(const std::string& header, const std::string& text)
    {
        Note note;
        note.header = header;
        note.text = text;
        list.addNote(note, 0);
    }

    // Stored as the program stores typed texts: in the code page when it holds them, else UTF-8.
    void addTyped(const std::string& header, const std::string& text)
    {
        Note note;
        // storeNoteTexts converts with code page 1252 and sets the schedule's UTF-8 flag when it
        // has to fall back, as the assertions in the encoding test check.
        storeNoteTexts(note, {header, text, {}}, 1252);
        list.addNote(note, 0);
    }

    // find gives the first match, each findNext the next, and 0 ends the walk, so every result
    // ends in 0 and no match at all gives just {0}; ids count from 1 in list order.
    std::vector<std::int32_t> walk(const std::string& text, bool wholeString)
    {
        search.setText(text);
        search.setWholeString(wholeString);
        std::vector<std::int32_t> found{search.find(list)};
        while (found.back() != 0) {
            found.push_back(search.findNext(list));
        }
        return found;
    }

    TempDir dir;
    NoteList list{dir.file("notes.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5};
    TextMatcher matcher{1252, ""};
    NoteSearch search{matcher};
};

} // namespace

// By words, a note matches when any blank-separated word is in its header or text, in any case;
// blanks at the ends or doubled only add empty words that select nothing. A whole-string search
// needs the typed text as one piece: note 4 has two blanks and note 5 splits the words across
// header and text, so only 3 and 6 match.
TEST_F(NoteSearchTest, WordsAndWholeStringSelectTheirNotes)
{
    add("Shopping", "milk and bread");          // 1
    add("Call Anna", "about the BREAD recipe"); // 2
    add("", "quick fox jumps");                 // 3: no header
    add("QUICK  FOX", "");                      // 4: two blanks
    add("fox", "is quick");                     // 5
    add("Quick Fox", "in the header");          // 6
    struct Case
    {
        const char* what;
        std::string text;
        bool wholeString;
        std::vector<std::int32_t> found;
    };
    const Case cases[] = {
        {"either word, in the header or the text", "recipe milk", false, {1, 2, 0}},
        {"only the second word, in capitals", "nothing bread", false, {1, 2, 0}},
        {"a blank at the end changes nothing", "bread ", false, {1, 2, 0}},
        {"blanks at the start and doubled", "  anna  fox", false, {2, 3, 4, 5, 6, 0}},
        {"whole string: both words with one blank", "quick fox", true, {3, 6, 0}},
        {"only blanks find nothing by words", "   ", false, {0}},
        {"nothing matches", "zebra", false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.text, c.wholeString), c.found);
    }
}

// Once a walk fails, lastFound is emptied and the next findNext starts again at note 1.
TEST_F(NoteSearchTest, FindNextGoesOnByIdAndStartsAgainAfterAFailure)
{
    add("one", "target");
    add("two", "other");
    add("three", "TARGET");
    search.setText("target");
    EXPECT_EQ(search.find(list), 1);
    EXPECT_EQ(search.findNext(list), 3);
    EXPECT_EQ(search.findNext(list), 0);
    EXPECT_TRUE(search.lastFound().empty());
    EXPECT_EQ(search.findNext(list), 1);

    // A new text after a success goes on after the note found last, with the new words.
    search.setText("one other");
    EXPECT_EQ(search.findNext(list), 2);
    // lastFound identifies the note itself: findNote maps it to list.at(1), the 0-based slot of
    // note 2.
    EXPECT_EQ(findNote(list, search.lastFound()), &list.at(1));
}

// The search follows the found note, not its number: deleteNote(1) removes the first note here,
// "found" becomes note 1, and findNext returns 2, the note after it.
TEST_F(NoteSearchTest, FindNextGoesOnAfterTheFoundNoteWhereverItWent)
{
    add("gone", "x");
    add("found", "target");
    add("after it", "target");
    search.setText("target");
    ASSERT_EQ(search.find(list), 2);
    // A delete renumbers the notes: the found note is number 1 now, and number 2 is the next match.
    list.deleteNote(1);
    EXPECT_EQ(search.findNext(list), 2);

    // The note found last went: the search starts again from the first note.
    ASSERT_EQ(search.find(list), 1);
    list.deleteNote(1);
    // With the found note deleted, the restart lands on what is now note 1, "after it", as the
    // header check confirms.
    EXPECT_EQ(search.findNext(list), 1);
    EXPECT_EQ(list.at(0).note().header.str(), "after it");
}

// words gives the whole upper-cased text first, then one entry per blank-separated piece, empty
// ones included; a piece the encoding cannot hold becomes empty rather than being dropped, so the
// positions stay put.
TEST_F(NoteSearchTest, WordListKeepsEmptyWordsAndTheWholeText)
{
    search.setText(" ab  c ");
    EXPECT_EQ(search.words(TextEncoding::Ansi), (std::vector<std::string>{" AB  C ", "", "AB", "", "C", ""}));
    // "é ж": the code page holds only the first word; UTF-8 holds both.
    search.setText("\xc3\xa9 \xd0\xb6");
    EXPECT_EQ(search.words(TextEncoding::Ansi), (std::vector<std::string>{"", "\xc9", ""}));
    EXPECT_EQ(search.words(TextEncoding::Utf8),
              (std::vector<std::string>{"\xc3\x89 \xd0\x96", "\xc3\x89", "\xd0\x96"}));
    // A 10000-byte text without blanks still gives the whole text and one word; with no notes
    // added, find returns 0.
    const std::string longText(10000, 'x');
    search.setText(longText);
    EXPECT_EQ(search.words(TextEncoding::Ansi).size(), 2u);
    EXPECT_EQ(search.find(list), 0);
}

// The needle is converted for each note's own encoding, so a word 1252 cannot hold reaches only
// the UTF-8 note, and note 3, whose 1252 bytes happen to spell UTF-8 "Café", is not found by
// "CAFÉ".
TEST_F(NoteSearchTest, EachNoteIsSearchedInTheEncodingItIsStoredIn)
{
    addTyped("Caf\xc3\xa9", "milk"); // 1: ANSI
    addTyped("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x98\x95 caf\xc3\xa9",
             "Call \xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0"); // 2: UTF-8
    addTyped("Caf\xc3\x83\xc2\xa9", "");               // 3: ANSI "CafÃ©", whose bytes are UTF-8 "Café"
    add("\xcf\xf0", "");                               // 4: flagged, but its bytes are no UTF-8
    // at is 0-based, so this flags note 4 as UTF-8 although its bytes are not valid UTF-8; the
    // last case shows it is then searched as code page text.
    list.at(3).changeNote().alarm.schedule.setUtf8Texts(1);
    // Confirms that note 2 fell back to UTF-8 and that note 3 was kept in the code page.
    ASSERT_EQ(list.at(1).note().alarm.schedule.utf8Texts(), 1);
    ASSERT_EQ(list.at(2).note().alarm.schedule.utf8Texts(), 0);
    struct Case
    {
        const char* what;
        std::string text;
        bool wholeString;
        std::vector<std::int32_t> found;
    };
    const Case cases[] = {
        {"a word the code page cannot hold finds the UTF-8 note",
         "\xd0\xbf\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2",
         false,
         {2, 0}},
        {"an accented word in either encoding, never in bytes that only look alike",
         "CAF\xc3\x89",
         false,
         {1, 2, 0}},
        {"an emoji", "\xe2\x98\x95", false, {2, 0}},
        {"words of both kinds", "\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0 MILK", false, {1, 2, 0}},
        {"whole string in UTF-8",
         "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x98\x95",
         true,
         {2, 0}},
        {"a flagged note that is no UTF-8 is searched as ANSI", "\xc3\xaf\xc3\x90", false, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.text, c.wholeString), c.found);
    }
}
