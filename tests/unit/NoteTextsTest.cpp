// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteTexts.h"
#include "TempDir.h"
#include "model/NoteList.h"
#include "model/NoteRecord.h"
#include "text/EditBoxText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The note as it comes back from notes.lst after a save and a load.
Note throughTheFile(const Note& note)
{
    TempDir dir;
    NoteList list(dir.file("notes.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
    Note copy = note;
    list.addNote(copy, 0);
    EXPECT_EQ(list.save(), 0);
    NoteList again(dir.file("notes.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
    EXPECT_EQ(again.load(), 0);
    Note loaded;
    again.at(0).note().loadInto(loaded);
    return loaded;
}

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// These are UTF-8 literals. Cyrillic has a single-byte form in 1251 and CJK a double-byte form in
// GBK, while 1252 holds neither.
const std::string cyrillic = "Привет мир";
const std::string cjk = "你好世界";
const std::string emoji = "☕😀";

} // namespace

// The three texts go one way together. They are all stored in the code page with flag 0 when each
// of them fits it, and otherwise all in UTF-8 with flag 1, as the ASCII header "Coffee" beside an
// emoji text shows.
TEST(NoteTexts, EachNoteIsStoredInTheCodePageWhenItHoldsItElseInUtf8)
{
    struct Case
    {
        const char* what;
        NoteTexts texts;
        int codePage;
        std::string storedHeader; // expected bytes
        std::uint8_t flag;
    };
    // A code page that only offers a similar letter, as 1252 does for ā, does not count as holding
    // it. A sound path alone can turn the note to UTF-8, and then "café" is stored with a two-byte
    // é.
    const Case cases[] = {
        {"ASCII", {"Shopping", "milk\r\nbread", "/s/ring.wav"}, 1252, "Shopping", 0},
        {"Western letters in 1252", {"café", "naïve", ""}, 1252, "caf\xe9", 0},
        {"Cyrillic in 1251", {cyrillic, "x", ""}, 1251, "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0", 0},
        {"CJK in GBK", {cjk, "", ""}, 936, "\xc4\xe3\xba\xc3\xca\xc0\xbd\xe7", 0},
        {"Cyrillic under 1252", {cyrillic, "café", ""}, 1252, cyrillic, 1},
        {"CJK under 1252", {cjk, "", ""}, 1252, cjk, 1},
        {"emoji in the text only", {"Coffee", emoji, ""}, 1252, "Coffee", 1},
        {"a sound path the code page lacks", {"café", "", "/home/Иван/ring.wav"}, 1252, "café", 1},
        {"a letter 1252 only has as a look-alike", {"ā", "", ""}, 1252, "ā", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Note note;
        // A save clears the sound path of a note whose playSound is 0, so it is set here for the
        // path to come back through the file.
        note.playSound = 1;
        storeNoteTexts(note, c.texts, c.codePage);
        EXPECT_EQ(note.header, c.storedHeader);
        EXPECT_EQ(note.alarm.schedule.utf8Texts(), c.flag);
        const Note loaded = throughTheFile(note);
        EXPECT_EQ(loaded.header, note.header);
        const NoteTexts back = readNoteTexts(loaded, c.codePage);
        EXPECT_EQ(back.header, c.texts.header);
        EXPECT_EQ(back.text, c.texts.text);
        EXPECT_EQ(back.soundFile, c.texts.soundFile);
    }
}

// The header is cut to 256 bytes and the text to 4096 in the encoding chosen, never inside a
// character. GBK "a" plus two-byte characters stops at 1 + 127 × 2 = 255, Big5 text at 1 + 2047 ×
// 2 = 4095, and 1100 emoji at 1024 × 4 = 4096. Each LF is stored as CR LF, so "ж\n" takes 4 bytes.
TEST(NoteTexts, FieldsAreCutAtAWholeCharacterOfTheEncodingUsed)
{
    struct Case
    {
        const char* what;
        NoteTexts texts;
        int codePage;
        std::size_t headerBytes;
        std::size_t textBytes;
        std::uint8_t flag;
    };
    const Case cases[] = {
        // "é" takes two bytes in UTF-8: 255 + 2 would pass the 256 a header holds.
        {"UTF-8 header", {std::string(255, 'a') + "é", emoji, ""}, 1252, 255, 7, 1},
        {"UTF-8 header that just fits", {std::string(254, 'a') + "é", emoji, ""}, 1252, 256, 7, 1},
        {"GBK header", {"a" + repeat(cjk, 40), "", ""}, 936, 255, 0, 0},
        {"Big5 text", {"", "a" + repeat("你好", 2100), ""}, 950, 0, 4095, 0},
        {"UTF-8 text of four-byte characters", {"", repeat("😀", 1100), ""}, 1252, 0, 4096, 1},
        {"UTF-8 text with line breaks", {"", repeat("ж\n", 1100), ""}, 1252, 0, 4096, 1},
        // The cut drops the only character 1252 lacks; the note stays ANSI.
        {"cut leaves only ANSI", {std::string(256, 'a') + "😀", "é", ""}, 1252, 256, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Note note;
        storeNoteTexts(note, c.texts, c.codePage);
        EXPECT_EQ(note.header.size(), c.headerBytes);
        EXPECT_EQ(note.text.size(), c.textBytes);
        EXPECT_EQ(note.alarm.schedule.utf8Texts(), c.flag);
        // Whatever was cut, what remains reads back as the start of what was given.
        const NoteTexts back = readNoteTexts(throughTheFile(note), c.codePage);
        EXPECT_TRUE(c.texts.header.starts_with(back.header));
        // EF BF BD is U+FFFD in UTF-8, the mark put in place of a broken sequence; finding none
        // means no half character came back.
        EXPECT_EQ(back.text.find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(NoteTexts, AFlaggedNoteThatIsNotUtf8ReadsAsAnsi)
{
    // Another program changed the texts to 1252 and kept the flag byte.
    Note note;
    note.header = "caf\xe9";
    note.alarm.schedule.setUtf8Texts(1);
    // An E9 byte with nothing after it is not valid UTF-8, so the flag is not followed and the
    // bytes read as 1252.
    EXPECT_EQ(storedEncoding(note), TextEncoding::Ansi);
    EXPECT_EQ(readNoteTexts(note, 1252).header, "café");
    note.alarm.schedule.setUtf8Texts(2); // only 1 means UTF-8
    note.header = "café";
    EXPECT_EQ(storedEncoding(note), TextEncoding::Ansi);
}

// With a limit of 12 the cut point is found by characters rather than bytes. The return value is
// the cut flag of the split.
TEST(NoteTexts, ClipboardNotesCountCharactersAndKeepWholeOnes)
{
    struct Case
    {
        const char* what;
        std::string clipboard;
        int codePage;
        std::string header;
        std::size_t textBytes;
        bool cut;
    };
    // Under 1252, Cyrillic forces UTF-8, so " Второе" is stored as 13 bytes against 7 under 1251.
    // 4096 x's fill the text exactly without a cut.
    const Case cases[] = {
        // 11 characters but 20 bytes before ". ": within 12 only when characters are counted.
        {"Cyrillic under 1252", "Привет мир. Второе", 1252, "Привет мир.", std::string(" Второе").size(),
         false},
        {"the same under 1251, one byte each", "Привет мир. Второе", 1251, "Привет мир.", 7, false},
        {"Big5 text cut whole", "a" + repeat("你好", 2100), 950, "", 4095, true},
        {"emoji text cut whole", repeat("😀", 1100), 1252, "", 4096, true},
        {"exactly full", std::string(4096, 'x'), 1252, "", 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Note note;
        // The sound path is set before the store and checked after it: putting clipboard text in
        // must leave it as it was.
        note.soundFile = "/s/ring.wav";
        EXPECT_EQ(storeClipboardText(note, c.clipboard, 12, c.codePage), c.cut);
        const NoteTexts back = readNoteTexts(note, c.codePage);
        EXPECT_EQ(back.header, c.header);
        EXPECT_EQ(note.text.size(), c.textBytes);
        EXPECT_EQ(back.soundFile, "/s/ring.wav");
        EXPECT_EQ(back.text.find("\xEF\xBF\xBD"), std::string::npos);
    }
}

// editBoxText joins the header and text with LF and turns CR LF into LF. splitEditBoxText takes
// the first line as the header and restores CR LF in the rest.
TEST(EditBoxText, JoinAndSplitGiveTheSameTexts)
{
    EXPECT_EQ(editBoxText("Head", "a\r\nb"), "Head\na\nb");
    EXPECT_EQ(editBoxText("Head", ""), "Head");
    const HeaderAndText split = splitEditBoxText("Head\na\nb");
    EXPECT_EQ(split.header, "Head");
    EXPECT_EQ(split.text, "a\r\nb");
}

// editBoxKeep gives how many bytes before the cursor may stay so that header and text, stored
// together with what follows the cursor and the sound path, still fit 256 and 4096 bytes.
TEST(EditBoxText, TypingStopsWhereTheStoredFieldsEnd)
{
    const std::string fullText(4096, 't');
    struct Case
    {
        const char* what;
        std::string before;
        std::string after;
        std::string soundFile;
        int codePage;
        // This is a byte count into the UTF-8 of before, or npos when no length of it fits.
        std::size_t keep;
    };
    // The count is in UTF-8 bytes while the limits are in stored bytes. For "a" and 130 GBK
    // characters the header holds 1 + 127 × 2 = 255, which is 1 + 127 × 3 bytes of input. 200 é
    // fit 1252 one byte each, but a sound path needing UTF-8 makes them two, so 128 stay.
    const Case cases[] = {
        {"fits", "Head\nbody", "", "", 1252, 9},
        // 4000 characters and 100 breaks are 4200 stored bytes: the text ends 100 bytes earlier.
        {"line breaks count two", "H\n" + repeat(std::string(39, 'x') + "\n", 100) + std::string(100, 'y'),
         "", "", 1252, 2 + 99 * 40 + 37},
        {"a full text takes nothing more", "H\n" + fullText + "z", "", "", 1252, 2 + 4096},
        {"typed before the text's end", "H\nabc", fullText.substr(2), "", 1252, 4},
        {"a full header", std::string(256, 'h') + "x", "\nbody", "", 1252, 256},
        // Under 1252 Cyrillic makes the note UTF-8: two bytes each.
        {"Cyrillic header under 1252", repeat("ж", 130), "", "", 1252, 256},
        {"Cyrillic header under 1251", repeat("ж", 130), "", "", 1251, 260},
        {"emoji not split", std::string(254, 'h') + "😀", "", "", 1252, 254},
        {"GBK header", "a" + repeat("你", 130), "", "", 936, 1 + 127 * 3},
        {"a sound path that needs UTF-8", repeat("é", 200), "", "/Иван.wav", 1252, 256},
        {"nothing before the cursor helps", "", std::string(300, 'h'), "", 1252, std::string::npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(editBoxKeep(c.before, c.after, c.soundFile, c.codePage), c.keep);
    }
}
