// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// exportLines emits the header line only when the header isn't empty, then the text as one entry,
// keeping its CR LF inside. An empty line follows, then, if the date is shown, the date line and
// another empty line, and last the title. An empty header and text still leave the empty line and
// the title, {"", title}.
TEST(NoteExport, ExportedLinesFollowTheNoteParts)
{
    const std::string mod = "Date Modified: 03.02.2024 14:05:09";
    const std::string title = "Memvara Lite v 3.12";
    struct Case
    {
        const char* what;
        std::string header;
        std::string text;
        bool showModDate;
        Lines lines;
    };
    const Case cases[] = {
        {"everything",
         "Call Bob",
         "about\r\nlunch",
         true,
         {"Call Bob", "about\r\nlunch", "", mod, "", title}},
        {"no date ends with an empty line and the title",
         "Call Bob",
         "about",
         false,
         {"Call Bob", "about", "", title}},
        {"an empty header leaves no blank first line", "", "about", false, {"about", "", title}},
        {"an empty text leaves no blank line", "Call Bob", "", true, {"Call Bob", "", mod, "", title}},
        {"an empty note still has the title", "", "", false, {"", title}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exportLines(c.header, c.text, c.showModDate, mod, title), c.lines);
    }
}

// printLines always emits an empty line after the parts that aren't empty. If the date is shown,
// another empty line comes before the date. The signature follows last with no blank before it, so
// a note with nothing in it and no signature prints as the single line {""}.
TEST(NoteExport, PrintedLinesEndWithTheSignatureWhenItIsUsed)
{
    const std::string mod = "Date Modified: 03.02.2024 14:05:09";
    const std::string sign = "Printed with Memvara Lite";
    struct Case
    {
        const char* what;
        std::string header;
        std::string text;
        bool showModDate;
        bool useSignature;
        Lines lines;
    };
    const Case cases[] = {
        {"everything",
         "Call Bob",
         "about\r\nlunch",
         true,
         true,
         {"Call Bob", "about\r\nlunch", "", "", mod, sign}},
        {"no date", "Call Bob", "about", false, true, {"Call Bob", "about", "", sign}},
        {"no signature", "Call Bob", "about", true, false, {"Call Bob", "about", "", "", mod}},
        {"empty header and text", "", "", false, true, {"", sign}},
        {"nothing but the empty line", "", "", false, false, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printLines(c.header, c.text, c.showModDate, mod, c.useSignature, sign), c.lines);
    }
}

TEST(NoteExport, EveryLineEndsWithALineFeed)
{
    // Each entry gains one trailing line feed, so no entries give an empty string and one empty
    // entry gives "\n".
    EXPECT_EQ(joinLines({}), "");
    EXPECT_EQ(joinLines({""}), "\n");
    // The note's own CR LF breaks become line feeds; a lone CR is text and stays.
    EXPECT_EQ(joinLines({"a\r\nb\r\n\r\nc", "", "d\re"}), "a\nb\n\nc\n\nd\re\n");
    // The result ends with the title line, so the exported file always ends in a line feed.
    EXPECT_EQ(joinLines(exportLines("", "", false, "", "Title")), "\nTitle\n");
}

// The expected values follow the whole hundredths of the last pixel index (width-1 or height-1).
// Each hundredth moves the left edge in by 10, and the top, right and bottom edges by 5. For 201 x
// 301 there are 2 and 3 hundredths, giving left 20, top 15, right 200-10=190 and bottom
// 300-15=285.
TEST(NoteExport, PrintAreaMovesInByWholeHundredths)
{
    struct Case
    {
        int width;
        int height;
        PageRect area;
    };
    const Case cases[] = {
        // A4 at 600 dpi: 490 from the left, 350 from the top, 245 before the right edge (4960) and
        // 350 before the bottom one (7015).
        {4961, 7016, {490, 350, 4715, 6665}}, {101, 101, {10, 5, 95, 95}},
        {100, 100, {0, 0, 99, 99}}, // 99 / 100 is no whole hundredth yet
        {201, 301, {20, 15, 190, 285}},       {1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PageRect r = printArea(c.width, c.height);
        EXPECT_EQ(r.left, c.area.left);
        EXPECT_EQ(r.top, c.area.top);
        EXPECT_EQ(r.right, c.area.right);
        EXPECT_EQ(r.bottom, c.area.bottom);
    }
}

// Path separators of either kind, NUL, control bytes and DEL each become one underscore, and names
// that are exactly "." or ".." become all underscores. Every other byte stays, so colons, question
// marks, "...", a leading '-' and non-ASCII bytes, valid UTF-8 or not, pass through unchanged.
TEST(NoteExport, SafeFileNameStaysInTheFolder)
{
    struct Case
    {
        std::string proposed;
        std::string safe;
    };
    const Case cases[] = {
        {"Note_", "Note_"},
        {"Note_Call Bob: 3 p.m.?", "Note_Call Bob: 3 p.m.?"},
        {"Note_../../.bashrc", "Note_.._.._.bashrc"},
        {"Note_..\\..\\x", "Note_.._.._x"},
        {"/etc/passwd", "_etc_passwd"},
        {std::string("Note_a\0b", 8), "Note_a_b"},
        {"Note_tab\there\r\nnext\x7f", "Note_tab_here__next_"},
        {".", "_"},
        {"..", "__"},
        {"...", "..."},
        {"-rf", "-rf"},
        {"Note_\xc3\xa9t\xc3\xa9 \xe2\x82\xac", "Note_\xc3\xa9t\xc3\xa9 \xe2\x82\xac"}, // UTF-8 kept
        {"Note_\xe9t\xe9", "Note_\xe9t\xe9"},                                           // ANSI bytes kept
        {"", ""},
    };
    for (const Case& c : cases) {
        // PrintToString shows control bytes and NUL escaped, so the failing case can be read.
        SCOPED_TRACE(testing::PrintToString(c.proposed));
        EXPECT_EQ(safeFileName(c.proposed), c.safe);
    }
}
