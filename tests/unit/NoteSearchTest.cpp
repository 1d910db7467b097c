#include "TempDir.h"
#include "model/NoteList.h"
#include "settings/CodePage.h"
#include "text/NoteSearch.h"
#include "text/TextMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MatchCase
{
    const char* what;
    int codePage;
    std::string textBytes; // as stored
    std::string needle;    // as typed (UTF-8)
    bool matches;
};

bool matchesIn(const TextMatcher& m, const std::string& textBytes, const std::string& needle)
{
    const auto upperNeedle = m.encodeUpper(needle);
    return upperNeedle && m.contains(m.upper(textBytes), *upperNeedle);
}

} // namespace

TEST(TextMatcher, MatchesInAnyLetterCaseAndOnlyAtCharacterStarts)
{
    const MatchCase cases[] = {
        {"plain ASCII, other case", 1252, "Hello World", "wORLD", true},
        {"accented Latin", 1252, "Caf\xe9 au lait", "CAF\xc3\x89", true},
        {"y with diaeresis has its capital elsewhere in the page", 1252, "\xff", "\xc5\xb8", true},
        {"Cyrillic", 1251, "\xcf\xf0\xe8\xe2\xe5\xf2", "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", true},
        {"Polish", 1250, "Za\xbf\xf3\xb3\xe6", "\xc5\xbb\xc3\x93\xc5\x81\xc4\x86", true},
        {"Greek with tonos", 1253, "\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc", "\xce\xb5\xce\xbb\xce\xbb", true},
        {"not there", 1252, "Hello World", "word", false},
        {"empty needle", 1252, "Hello", "", false},
        {"empty text", 1252, "", "a", false},
        {"a needle the code page cannot hold does not match its '?'", 1252, "? ?",
         "\xd0\xbf", false},
        {"GBK: ASCII among double-byte characters", 936, "\xd6\xd0\xce\xc4" "abc", "ABC", true},
        {"GBK: a whole character", 936, "\xd6\xd0\xce\xc4", "\xe6\x96\x87", true},
        {"GBK: a second byte that looks like a letter", 936, "\x81\x41", "a", false},
        {"GBK: a second byte is never upper-cased", 936, "\x81\x61", "A", false},
        {"Big5: a second byte that looks like a letter", 950, "\xa4\x61", "a", false},
        {"Big5: the same letter on its own", 950, "\xa4\x61" "a", "A", true},
        {"Shift-JIS: a second byte that is a backslash", 932, "\x83\x5c", "\\", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TextMatcher matcher(c.codePage, "");
        EXPECT_EQ(matchesIn(matcher, c.textBytes, c.needle), c.matches);
    }
}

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

class NoteSearchTest : public ::testing::Test
{
protected:
    void add(const std::string& header, const std::string& text)
    {
        Note note;
        note.header = header;
        note.text = text;
        list.addNote(note, 0);
    }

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
    NoteList list{dir.file("notes.lst"), {1, 2, 3}, {1024, 768}, 46369.5};
    TextMatcher matcher{1252, ""};
    NoteSearch search{matcher};
};

} // namespace

TEST_F(NoteSearchTest, WordsAndWholeStringSelectTheirNotes)
{
    add("Shopping", "milk and bread");             // 1
    add("Call Anna", "about the BREAD recipe");   // 2
    add("", "quick fox jumps");                    // 3: no header
    add("QUICK  FOX", "");                         // 4: two blanks
    add("fox", "is quick");                        // 5
    add("Quick Fox", "in the header");             // 6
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

TEST_F(NoteSearchTest, FindNextGoesOnByIdAndStartsAgainAfterAFailure)
{
    add("one", "target");
    add("two", "other");
    add("three", "TARGET");
    search.setText("target");
    EXPECT_EQ(search.find(list), 1);
    EXPECT_EQ(search.findNext(list), 3);
    EXPECT_EQ(search.findNext(list), 0);
    EXPECT_EQ(search.lastFound(), 0);
    EXPECT_EQ(search.findNext(list), 1);

    // A new text after a success goes on after the note found last, with the new words.
    search.setText("one other");
    EXPECT_EQ(search.findNext(list), 2);
    EXPECT_EQ(search.lastFound(), 2);
}

TEST_F(NoteSearchTest, WordListKeepsEmptyWordsAndTheWholeText)
{
    search.setText(" ab  c ");
    EXPECT_EQ(search.words(), (std::vector<std::string>{" AB  C ", "", "AB", "", "C", ""}));
    const std::string longText(10000, 'x');
    search.setText(longText);
    EXPECT_EQ(search.words().size(), 2u);
    EXPECT_EQ(search.find(list), 0);
}
