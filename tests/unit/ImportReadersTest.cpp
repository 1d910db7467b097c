// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"
#include "import/ImportSources.h"
#include "import/IndicatorNotesReader.h"
#include "import/SourceLimits.h"
#include "import/StickyReader.h"
#include "import/XpadReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Colours in failure messages.
inline void PrintTo(const ImportColor& color, std::ostream* out)
{
    *out << "(" << color.red << "," << color.green << "," << color.blue << ")";
}

namespace {

const std::string fixtures = std::string(MEMVARA_TEST_DATA) + "/import/";

// Compares note by note and field by field, so a failure names the note index and the exact field.
// The size check is an ASSERT, so the loop never reads past the shorter vector.
void expectNotes(const std::vector<ImportedNote>& got, const std::vector<ImportedNote>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_EQ(got[i].content, want[i].content);
        EXPECT_EQ(got[i].left, want[i].left);
        EXPECT_EQ(got[i].top, want[i].top);
        EXPECT_EQ(got[i].width, want[i].width);
        EXPECT_EQ(got[i].height, want[i].height);
        EXPECT_EQ(got[i].colors.back, want[i].colors.back);
        EXPECT_EQ(got[i].colors.text, want[i].colors.text);
        EXPECT_EQ(got[i].colors.named, want[i].colors.named);
        EXPECT_EQ(got[i].hidden, want[i].hidden);
        EXPECT_EQ(got[i].name, want[i].name);
    }
}

// The expected notes are listed in the order the reader returns them, which is alphabetical by pad
// name. A pad that cannot be read goes into skipped, not into error, so one bad pad does not stop
// the folder from being read.
TEST(XpadImport, ReadsEveryPadAndNamesTheOneItSkips)
{
    const ImportRead read = readXpadFolder(fixtures + "xpad");
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.skipped.size(), 1u);
    // The skip message must name both the pad's path and the refused value in quotes, here "x".
    EXPECT_NE(read.skipped[0].find("xpad/info-broken"), std::string::npos) << read.skipped[0];
    EXPECT_NE(read.skipped[0].find("\"x\""), std::string::npos) << read.skipped[0];
    const ImportColor black{0, 0, 0};
    // Each initialiser gives content, left, top, width, height, {back, text, named}, hidden and
    // name, in the order expectNotes compares them.
    expectNotes(
        read.notes,
        {
            // rgba() colours, emoji
            {"Party \xF0\x9F\x8E\x89\nbring \xF0\x9F\x8E\x82 and \xF0\x9F\x8E\x88",
             900,
             40,
             240,
             160,
             {ImportColor{190, 240, 200}, ImportColor{20, 60, 20}, false},
             false,
             "info-emoji"},
            // a missing content file is an empty note
            {"", 10, 10, 200, 200, {}, false, "info-empty"},
            // the colour keys of old versions, 0..65535; a closed pad
            {"An old pad\nwritten by a version before 4.3",
             40,
             500,
             300,
             250,
             {ImportColor{200, 230, 255}, ImportColor{0, 0, 128}, false},
             true,
             "info-old"},
            // Cyrillic; follow_color takes the default style's colours
            {"\xD0\x9F\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBF\xD0\xBA\xD0\xB8\n\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE"
             "\xD0\xBA\xD0\xBE, \xD1\x85\xD0\xBB\xD0\xB5\xD0\xB1",
             620,
             120,
             250,
             200,
             {ImportColor{255, 200, 220}, ImportColor{90, 0, 40}, false},
             false,
             "info-ru"},
            // formatting tags stripped; the backup info-shopping~ is not read
            {"Shopping\nmilk and bread\neggs",
             300,
             200,
             260,
             180,
             {ImportColor{255, 238, 153}, black, false},
             false,
             "info-shopping"},
        });
}

// parseXpadInfo takes the text of one info file, so no files are needed here. A failure prints the
// text together with the reader's error.
TEST(XpadImport, RefusesValuesThatCannotBeRight)
{
    struct Case
    {
        const char* info;
        bool ok;
    };
    // The accepted cases show that unknown keys and fontname lines are ignored and that a negative
    // x is allowed. The refused cases are a zero width, non-digits, an exponent, a number too
    // large, a hidden value of 2, a colour component above 255, the wrong number of components,
    // hex notation, an old-style component above 65535, and content names that climb out of the
    // folder.
    const Case cases[] = {
        {"width 10\nx -5\nunknown key\nfontname Sans Bold 9\n", true},
        {"back rgb(1, 2, 3)\n", true},
        {"width 0\n", false},
        {"width abc\n", false},
        {"x 1e3\n", false},
        {"y 99999999999999999999999\n", false},
        {"hidden 2\n", false},
        {"back rgb(256,0,0)\n", false},
        {"back rgb(1,2)\n", false},
        {"text rgba(1,2,3)\n", false},
        {"back #ffffff\n", false},
        {"back_red 70000\n", false},
        {"content ../../etc/passwd\n", false},
        {"content ..\n", false},
    };
    for (const Case& c : cases) {
        // Declared fresh on each pass, so the message printed on failure belongs to that case.
        std::string error;
        EXPECT_EQ(parseXpadInfo(c.info, error).has_value(), c.ok) << c.info << error;
    }
}

TEST(XpadImport, StripsTagsOnly)
{
    // Text between a pair of marker sequences is a tag: the markers and what lies between them are
    // dropped. A lone marker is dropped on its own, and plain text passes unchanged.
    EXPECT_EQ(stripXpadTags("a\xEE\x80\x80small-xx\xEE\x80\x80"
                            "b\xEE\x80\x80/small-xx\xEE\x80\x80 c"),
              "ab c");
    EXPECT_EQ(stripXpadTags("lone \xEE\x80\x80mark"), "lone mark");
    EXPECT_EQ(stripXpadTags("no tags"), "no tags");
}

TEST(IndicatorImport, ReadsNotesWithTheirCategoryColours)
{
    // Colours come from each note's category. The third note, like the second, gets the default
    // category's colours. A far-off position such as 5000,4000 is kept as it is.
    const ImportRead read = readIndicatorNotesFile(fixtures + "indicator-stickynotes/notes.json");
    EXPECT_EQ(read.error, "");
    // The default category's background and text colours, shared by the second and third expected
    // notes.
    const ImportColor green{12, 102, 10};
    const ImportColor white{255, 255, 255};
    expectNotes(read.notes, {
                                {"Call Anna\nabout the trip",
                                 120,
                                 80,
                                 260,
                                 170,
                                 {ImportColor{191, 224, 255}, ImportColor{26, 26, 77}, false},
                                 false,
                                 "6b0a"},
                                // an unknown category falls back to the default one
                                {"\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0 \xF0\x9F\x98\x80",
                                 5000,
                                 4000,
                                 400,
                                 300,
                                 {green, white, false},
                                 false,
                                 "6b0b"},
                                {"Plain", 10, 10, 200, 150, {green, white, false}, false, "6b0c"},
                            });
}

// With all_visible false, every note is hidden. default_cat names no existing category, so colours
// stay unset ({}) instead of falling back further. A note with no position or size gets 10,10 and
// 200 by 150, and an empty name.
TEST(IndicatorImport, HidesEveryNoteWhenNotAllVisibleAndFallsBackToNoColour)
{
    const ImportRead read = readIndicatorNotes(
        R"({"notes": [{"body": "x"}], "properties": {"all_visible": false, "default_cat": "gone"}})");
    EXPECT_EQ(read.error, "");
    expectNotes(read.notes, {{"x", 10, 10, 200, 150, {}, true, ""}});
}

// The tokens are #tag:NAME:, #check:0, #check:1 and #bullet:, and a doubled # stands for one #.
// Anything that does not form a whole token, as in the last case, is kept byte for byte.
TEST(StickyImport, TurnsMarkupIntoPlainText)
{
    struct Case
    {
        const char* marked;
        const char* plain;
    };
    const Case cases[] = {
        {"#tag:bold:Water#tag:bold: the roses", "Water the roses"},
        {"#check:0seeds\n#check:1mow", "\xE2\x98\x90 seeds\n\xE2\x98\x91 mow"},
        {"#bullet:rake", "\xE2\x80\xA2 rake"},
        {"## leaves ###", "# leaves ##"},
        {"#3, #tag:bad name:, #check:2, #tag::, #", "#3, #tag:bad name:, #check:2, #tag::, #"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stickyPlainText(c.marked), c.plain) << c.marked;
    }
}

// The fixture has a Home group and a Work group. Because there are several groups, each note's
// content starts with its group name and ": ". A note with a background colour gets named set and
// no text colour; a note without one has empty colours.
TEST(StickyImport, ReadsEveryGroupNamingItWhenThereAreSeveral)
{
    const ImportRead read = readStickyNotesFile(fixtures + "sticky/notes.json");
    EXPECT_EQ(read.error, "");
    expectNotes(
        read.notes,
        {
            {"Home: Garden\nWater the roses\n\xE2\x98\x90 buy seeds\n\xE2\x98\x91 mow\n\xE2\x80\xA2 rake # "
             "leaves #3 and #tag:bad name:",
             50,
             60,
             300,
             260,
             {ImportColor{190, 235, 230}, std::nullopt, true},
             false,
             ""},
            {"Home: No title here\nsecond line",
             400,
             60,
             260,
             200,
             {ImportColor{245, 200, 235}, std::nullopt, true},
             false,
             ""},
            {"Work: Report\ndue Friday", 800, 300, 280, 220, {}, false, ""},
        });

    // With a single group no prefix is added. The title becomes the first line, and a note without
    // geometry is placed at 0,0 with a size of 250 by 250.
    const ImportRead single = readStickyNotes(R"({"Only": [{"title": "T", "text": "x"}]})");
    expectNotes(single.notes, {{"T\nx", 0, 0, 250, 250, {}, false, ""}});
}

// Damaged and hostile input: one message naming the file, and nothing from it.
TEST(ImportBadInput, RefusesTheWholeFileWithOneMessage)
{
    struct Case
    {
        const char* what;
        ImportSourceKind kind;
        std::string json;
        const char* says;
    };
    const Case cases[] = {
        {"truncated", ImportSourceKind::IndicatorStickynotes, R"({"notes": [{"body": "a"}, {"bo)", "line 1"},
        {"notes not a list", ImportSourceKind::IndicatorStickynotes, R"({"notes": {}})",
         "\"notes\" is not a list"},
        {"no notes", ImportSourceKind::IndicatorStickynotes, R"({"properties": {}})", "no \"notes\""},
        {"body a number", ImportSourceKind::IndicatorStickynotes, R"({"notes": [{"body": 5}]})", "body"},
        {"huge position", ImportSourceKind::IndicatorStickynotes,
         R"({"notes": [{"body": "a", "properties": {"position": [1e300, 0]}}]})", "position"},
        {"beyond a double", ImportSourceKind::IndicatorStickynotes,
         R"({"notes": [{"body": "a"}], "x": 1e400})", "too large"},
        {"colour out of range", ImportSourceKind::IndicatorStickynotes,
         R"({"notes": [], "categories": {"c": {"bgcolor_hsv": [0, 0, 2]}}})", "bgcolor_hsv"},
        {"a group not a list", ImportSourceKind::Sticky, R"({"G": {"x": 1}})", "group"},
        {"a list at the top", ImportSourceKind::Sticky, R"([1, 2])", "the file"},
        {"negative size", ImportSourceKind::Sticky, R"({"G": [{"width": -4}]})", "width"},
        {"text a list", ImportSourceKind::Sticky, R"({"G": [{"text": ["a"]}]})", "text"},
    };
    TempDir dir;
    // Every case overwrites the same notes.json and is read through readImportSource, so dispatch
    // by kind is covered as well.
    for (const Case& c : cases) {
        const std::string path = dir.file("notes.json");
        writeText(path, c.json);
        const ImportRead read = readImportSource({c.kind, path});
        EXPECT_TRUE(read.notes.empty()) << c.what;
        // rfind(prefix, 0) == 0 checks that the message begins with the path followed by ": ".
        EXPECT_EQ(read.error.rfind(path + ": ", 0), 0u) << c.what << ": " << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
    }
}

// Each odd file must give an error at once: the reader must not wait on a FIFO, load a gigabyte,
// or follow a link that names itself.
TEST(ImportBadInput, NeverBlocksOnOrSwallowsOddFiles)
{
    TempDir dir;
    const std::string huge = dir.file("huge.json");
    writeText(huge, "{}");
    // truncate grows the two-byte file without writing data, so only its size can refuse it.
    ASSERT_EQ(::truncate(huge.c_str(), 1024LL * 1024 * 1024), 0); // 1 GB, sparse
    const std::string fifo = dir.file("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = dir.file("loop.json");
    // A link that names itself never resolves. The reader must still report it as a symbolic link,
    // for a file and for a folder alike.
    std::filesystem::create_symlink(loop, loop);
    const std::string folderLoop = dir.file("xpad-loop");
    std::filesystem::create_symlink(folderLoop, folderLoop);

    struct Case
    {
        ImportSource source;
        const char* says;
    };
    // The missing folder's message must carry the system's text for a missing path ("No such
    // file").
    const Case cases[] = {
        {{ImportSourceKind::Sticky, huge}, "too large"},
        {{ImportSourceKind::IndicatorStickynotes, fifo}, "not a regular file"},
        {{ImportSourceKind::Sticky, loop}, "symbolic links"},
        {{ImportSourceKind::Xpad, folderLoop}, "symbolic links"},
        {{ImportSourceKind::Xpad, dir.file("missing")}, "No such file"},
    };
    for (const Case& c : cases) {
        const ImportRead read = readImportSource(c.source);
        EXPECT_TRUE(read.notes.empty()) << c.source.path;
        EXPECT_EQ(read.error.rfind(c.source.path + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
}

// Within a folder, each bad pad is skipped with its own message and the good pad is still read.
// For a content problem, the message names the content file, not the info file that points to it.
TEST(ImportBadInput, AFolderSkipsOddPadsAndKeepsTheOthers)
{
    TempDir dir;
    writeText(dir.file("info-good"), "x 5\ny 6\ncontent content-good\n");
    writeText(dir.file("content-good"), "good");
    writeText(dir.file("info-latin1"), "content content-latin1\n");
    // A lone 0xE9 byte is not valid UTF-8, so this pad's content is refused.
    writeText(dir.file("content-latin1"), "caf\xE9");
    ASSERT_EQ(::mkfifo(dir.file("info-fifo").c_str(), 0600), 0);
    writeText(dir.file("info-fifo-content"), "content content-fifo\n");
    ASSERT_EQ(::mkfifo(dir.file("content-fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.file("info-loop"), dir.file("info-loop"));
    // Links lead out of the folder, to any file of the user's: none is read, whatever it holds.
    TempDir outside;
    writeText(outside.file("secret"), "secret text");
    writeText(outside.file("info-elsewhere"), "x 7\n");
    writeText(dir.file("info-content-link"), "content content-link\n");
    std::filesystem::create_symlink(outside.file("secret"), dir.file("content-link"));
    std::filesystem::create_symlink(outside.file("info-elsewhere"), dir.file("info-link"));
    std::filesystem::create_symlink(outside.path(), dir.file("info-folder-link"));
    // default-style is also a link out of the folder. The counts below hold only if it adds
    // neither a note nor a skip message.
    std::filesystem::create_symlink(outside.file("secret"), dir.file("default-style"));

    const ImportRead read = readXpadFolder(dir.path());
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0].content, "good");
    // The seven are info-fifo, info-fifo-content, info-latin1, info-loop, info-content-link,
    // info-link and info-folder-link.
    ASSERT_EQ(read.skipped.size(), 7u);
    // Returns the first skip message that contains the given file's path followed by a colon, or
    // an empty string if none does.
    const auto said = [&](const std::string& name) {
        for (const std::string& message : read.skipped) {
            if (message.find(dir.file(name) + ":") != std::string::npos) {
                return message;
            }
        }
        return std::string();
    };
    for (const char* name : {"info-fifo", "content-fifo", "content-latin1"}) {
        EXPECT_NE(said(name), "") << name;
    }
    for (const char* name : {"info-loop", "content-link", "info-link", "info-folder-link"}) {
        EXPECT_NE(said(name).find("a symbolic link, not read"), std::string::npos)
            << name << ": " << said(name);
    }
}

// Sources whose few bytes on disk stand for more than one import takes: each stops with one message
// naming it, and nothing of it is kept.
TEST(ImportBadInput, RefusesASourceThatExpandsBeyondWhatOneImportTakes)
{
    // Each source below is small on disk but yields too many notes, or too much text, once read.
    TempDir dir;
    const auto repeated = [](std::size_t count, const std::string& item) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) {
            list += (i == 0 ? "" : ",") + item;
        }
        return list;
    };
    // With several groups, Sticky's reader puts the group's name in front of each of its notes.
    const std::string longName(256 * 1024, 'g');
    // 64 notes, each prefixed with a 256 KiB group name, make 16 MiB of text from a file of about
    // 256 KiB. The empty "other" group makes there be several groups, so the prefixes are added.
    writeText(dir.file("sticky-long-group.json"),
              R"({"other": [], ")" + longName + R"(": [)" + repeated(64, "{}") + "]}");
    writeText(dir.file("sticky-many.json"), "{\"G\": [" + repeated(maxImportNotes + 1, "{}") + "]}");
    writeText(dir.file("indicator-many.json"),
              "{\"notes\": [" + repeated(maxImportNotes + 1, R"({"body": "a"})") + "]}");
    // Many small pads naming one large content file.
    std::filesystem::create_directory(dir.file("xpad-shared"));
    // Twenty pads that all name this 512 KiB file amount to 10 MiB of text.
    writeText(dir.file("xpad-shared/content-big"), std::string(512 * 1024, 'c'));
    for (int i = 0; i < 20; ++i) {
        writeText(dir.file("xpad-shared/info-" + std::to_string(i)), "content content-big\n");
    }
    std::filesystem::create_directory(dir.file("xpad-many"));
    // i runs from 0 to maxImportNotes inclusive, giving maxImportNotes + 1 empty pads, each an
    // empty note.
    for (std::size_t i = 0; i <= maxImportNotes; ++i) {
        writeText(dir.file("xpad-many/info-" + std::to_string(i)), "");
    }

    // The limit is shown in whole MiB, rounded down by integer division.
    const std::string tooMuchText =
        "over " + std::to_string(maxImportTextBytes / (1024 * 1024)) + " MB of text";
    const std::string tooManyNotes = "over " + std::to_string(maxImportNotes) + " notes";
    struct Case
    {
        ImportSource source;
        std::string says;
    };
    const Case cases[] = {
        {{ImportSourceKind::Sticky, dir.file("sticky-long-group.json")}, tooMuchText},
        {{ImportSourceKind::Sticky, dir.file("sticky-many.json")}, tooManyNotes},
        {{ImportSourceKind::IndicatorStickynotes, dir.file("indicator-many.json")}, tooManyNotes},
        {{ImportSourceKind::Xpad, dir.file("xpad-shared")}, tooMuchText},
        {{ImportSourceKind::Xpad, dir.file("xpad-many")}, tooManyNotes},
    };
    for (const Case& c : cases) {
        const ImportRead read = readImportSource(c.source);
        EXPECT_TRUE(read.notes.empty()) << c.source.path;
        EXPECT_TRUE(read.skipped.empty()) << c.source.path;
        // The whole message is compared, so its wording is fixed. skipped must also be empty: a
        // source over a limit is refused as a whole, not cut short.
        EXPECT_EQ(read.error, c.source.path + ": more than one import takes (" + c.says + ").");
    }

    // Just within the limits, a source is read whole.
    writeText(dir.file("sticky-most.json"), "{\"G\": [" + repeated(maxImportNotes, "{}") + "]}");
    const ImportRead most = readImportSource({ImportSourceKind::Sticky, dir.file("sticky-most.json")});
    EXPECT_EQ(most.error, "");
    EXPECT_EQ(most.notes.size(), maxImportNotes);
}

TEST(ImportSources, FindsWhatIsThereAndTellsFormatsApart)
{
    TempDir dir;
    // The second place, the config directory, is left empty, so only places under home are
    // searched.
    const ImportPlaces places{dir.path() + "home", ""};
    std::filesystem::create_directories(dir.path() + "home/.xpad");
    std::filesystem::create_directories(dir.path() + "home/.config/sticky");
    writeText(dir.path() + "home/.config/sticky/notes.json", "{}");

    // Only places that exist are reported, in the order foundImportSources returns them.
    EXPECT_EQ(foundImportSources(places),
              (std::vector<ImportSource>{
                  {ImportSourceKind::Xpad, dir.path() + "home/.xpad"},
                  {ImportSourceKind::Sticky, dir.path() + "home/.config/sticky/notes.json"}}));
    // A source asked for by name is placed under the given config directory, even though nothing
    // exists there. An unknown name gives nullopt.
    EXPECT_EQ(
        namedImportSource("indicator-stickynotes", {dir.path() + "home", dir.path() + "cfg"}),
        (ImportSource{ImportSourceKind::IndicatorStickynotes, dir.path() + "cfg/indicator-stickynotes"}));
    EXPECT_EQ(namedImportSource("tomboy", places), std::nullopt);

    // importSourceAt tells formats apart by what is at the path. A JSON file whose "notes" list
    // holds "text" members is still a Sticky file with a group named notes. A missing path gives
    // nullopt.
    EXPECT_EQ(importSourceAt(fixtures + "xpad")->kind, ImportSourceKind::Xpad);
    EXPECT_EQ(importSourceAt(fixtures + "indicator-stickynotes/notes.json")->kind,
              ImportSourceKind::IndicatorStickynotes);
    EXPECT_EQ(importSourceAt(fixtures + "sticky/notes.json")->kind, ImportSourceKind::Sticky);
    writeText(dir.file("group-named-notes.json"), R"({"notes": [{"text": "a"}]})");
    EXPECT_EQ(importSourceAt(dir.file("group-named-notes.json"))->kind, ImportSourceKind::Sticky);
    EXPECT_EQ(importSourceAt(dir.file("nothing")), std::nullopt);

    // An argument that names a source is returned unchanged; a file name is made absolute against
    // the current directory.
    EXPECT_EQ(absoluteImportArgument("sticky"), "sticky");
    EXPECT_EQ(absoluteImportArgument("notes.json"),
              (std::filesystem::current_path() / "notes.json").string());
}

} // namespace
