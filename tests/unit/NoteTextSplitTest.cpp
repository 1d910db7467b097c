// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteTextSplit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

// Each lone LF and each lone CR becomes CR LF, and an existing CR LF stays as it is. In "\n\r" the
// LF comes first, so the two are not read as one pair.
TEST(NoteTextSplit, LineBreaksOfEveryKindBecomeCrLf)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb\rc", "a\r\nb\r\nc"},
        {"\n\r", "\r\n\r\n"},   // LF then CR are two breaks
        {"\r\r\n", "\r\n\r\n"}, // a lone CR before a pair
        {"end\r", "end\r\n"},
        {"two\n\nlines", "two\r\n\r\nlines"},
    };
    for (const Case& c : cases) {
        // PrintToString escapes the control characters, so a failing case shows which breaks it
        // held.
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(toCrLf(c.in), c.out);
    }
}

// A CR LF below the limit is taken before any full stop or space, and is dropped from both parts.
// A full stop with a space after it is taken before the last of fewer than four spaces: the stop
// stays in the header and the space starts the text. A chosen space is dropped.
TEST(NoteTextSplit, ClipboardTextIsCutAtLineBreakFullStopOrSpace)
{
    struct Case
    {
        const char* what;
        std::string text;
        // A cut point at or beyond this is ignored, not moved back. In "abc def ghijk. xyz" with
        // 10, the last space at 14 is too far, and the earlier one at 7 is not tried.
        int maxTextLen;
        std::string header;
        std::string body;
    };
    // A break counts only when its LF lies below the limit. In "abcd\r\nxy" the LF is at 5, so a
    // limit of 6 takes it and a limit of 5 does not. A limit of 0 or less allows no header, while
    // INT_MAX still cuts.
    const Case cases[] = {
        {"full stop and space at 9-10", "Call Bob. Then rest", 36, "Call Bob.", " Then rest"},
        {"fourth space at 25, a fifth later", "aaaa bbbb cccc ddddddddd eeeeeee ffffffff", 36,
         "aaaa bbbb cccc ddddddddd", "eeeeeee ffffffff"},
        {"CR LF at 11-12 wins over earlier spaces and full stops", "Hi. A b cd\r\nrest. of it", 36,
         "Hi. A b cd", "rest. of it"},
        {"fewer than four spaces: the last one", "one two three", 36, "one two", "three"},
        {"fewer than four spaces and the last beyond the limit: no header", "abc def ghijk. xyz", 10, "",
         "abc def ghijk. xyz"},
        {"line break exactly at the limit is not used", "abcd\r\nxy", 5, "", "abcd\r\nxy"},
        {"line break just before the limit", "abcd\r\nxy", 6, "abcd", "xy"},
        {"line break first: empty header", "\r\nbody", 36, "", "body"},
        {"line break last: empty text", "head\r\n", 36, "head", ""},
        {"full stop without a space", "Done.", 36, "", "Done."},
        {"space last: empty text", "word ", 36, "word", ""},
        {"no break, full stop or space", "unbroken", 36, "", "unbroken"},
        {"empty clipboard", "", 36, "", ""},
        {"limit 0 takes nothing as header", "a. b\r\nc", 0, "", "a. b\r\nc"},
        {"negative limit", "a. b\r\nc", -5, "", "a. b\r\nc"},
        {"largest limit", "a b", INT_MAX, "a", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HeaderAndText split = splitClipboardText(c.text, c.maxTextLen, TextEncoding::Ansi, 1252);
        EXPECT_EQ(split.header, c.header);
        EXPECT_EQ(split.text, c.body);
    }
}

// The header field holds 256 bytes and the text field 4096. The cut flag reports that something
// was lost, and filling both fields exactly is not a cut.
TEST(NoteTextSplit, ClipboardHeaderAndTextAreCutToTheirFields)
{
    const std::string longText(5000, 'x');
    const ClipboardSplit noHeader = splitClipboardText(longText, 36, TextEncoding::Ansi, 1252);
    EXPECT_EQ(noHeader.header, "");
    // With no cut point in 5000 x's, the whole clipboard becomes text and only its first 4096
    // bytes are kept.
    EXPECT_EQ(noHeader.text, longText.substr(0, 4096));
    EXPECT_TRUE(noHeader.cut);

    const ClipboardSplit longHeader =
        splitClipboardText(std::string(300, 'h') + "\r\n" + "short", 1000, TextEncoding::Ansi, 1252);
    EXPECT_EQ(longHeader.header, std::string(256, 'h'));
    EXPECT_EQ(longHeader.text, "short");
    EXPECT_TRUE(longHeader.cut);

    EXPECT_FALSE(splitClipboardText(std::string(256, 'h') + "\r\n" + longText.substr(0, 4096), 1000,
                                    TextEncoding::Ansi, 1252)
                     .cut);
}

// The first line becomes the header and the rest the text, after one trailing CR LF is removed
// from the whole box.
TEST(NoteTextSplit, QuickEditFirstLineIsTheHeader)
{
    struct Case
    {
        const char* what;
        std::string content;
        std::string header;
        std::string text;
    };
    const Case cases[] = {
        {"empty box", "", "", ""},
        {"one line", "only a header", "only a header", ""},
        {"one line and its break", "head\r\n", "head", ""},
        {"header and text", "head\r\nbody", "head", "body"},
        {"empty first line", "\r\nbody\r\nmore", "", "body\r\nmore"},
        {"one trailing break is dropped", "head\r\nbody\r\n", "head", "body"},
        {"of two trailing breaks one stays", "head\r\nbody\r\n\r\n", "head", "body\r\n"},
        {"an empty second line", "head\r\n\r\n", "head", ""},
        {"lines inside the text stay", "head\r\na\r\n\r\nb", "head", "a\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HeaderAndText split = splitQuickEditText(c.content);
        EXPECT_EQ(split.header, c.header);
        EXPECT_EQ(split.text, c.text);
    }
}
