// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/StaleTemporaries.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "io/SafeSave.h"
#include "model/NoteList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>

// Only the save's own temporaries count as stale here: the list's name, or its `.bak` name,
// followed by `.tmp-` and exactly six letters or digits. All three such files must disappear on
// load. A seventh character, a shorter suffix, a punctuation mark, another base name or a leading
// extra letter keeps a file.
TEST(StaleTemporaries, LoadRemovesOnlyTheSaversOwnTemporaries)
{
    TempDir dir;
    NoteList list(dir.file("notes.lst"), {}, {0, 0, 800, 600}, 0.0);
    Note note;
    note.header = "kept";
    list.addNote(note, 0);
    ASSERT_EQ(list.save(), 0);
    // Each file gets a small body, so the removal is by name and not by an empty size.
    for (const char* stale : {"notes.lst.tmp-Ab12Cd", "notes.lst.tmp-XXXXXX", "notes.lst.bak.tmp-x9Y8z7"}) {
        writeText(dir.file(stale), "cut");
    }
    // Names that only look alike, another program's file, and what is not a regular file.
    const std::set<std::string> others = {
        "notes.lst.tmp-abc",    "notes.lst.tmp-ab_cd!",  "notes.lst.tmp-Ab12Cde",
        "other.lst.tmp-ABCDEF", "xnotes.lst.tmp-ABCDEF", "notes.lst.conflict-1",
        "notes.lst.tmp-FOLDER", "notes.lst.tmp-SYMLNK",  "notes.cfg.tmp-ABCDEF"};
    for (const std::string& name : others) {
        if (name == "notes.lst.tmp-FOLDER") {
            // A folder and a symlink with a well-formed temporary name show that only regular
            // files are taken.
            std::filesystem::create_directory(dir.file(name));
        } else if (name == "notes.lst.tmp-SYMLNK") {
            std::filesystem::create_symlink(dir.file("notes.lst"), dir.file(name));
        } else {
            writeText(dir.file(name), "theirs");
        }
    }

    // A second list on the same path: its load, not the earlier save, is what clears the folder.
    NoteList loaded(dir.file("notes.lst"), {}, {0, 0, 800, 600}, 0.0);
    ASSERT_EQ(loaded.load(), 0);
    ASSERT_EQ(loaded.count(), 1u);
    EXPECT_EQ(loaded.at(0).note().header.str(), "kept");
    // The folder must then hold exactly the look-alikes plus the list itself, with no leftover
    // temporary or `.bak`.
    std::set<std::string> expected = others;
    expected.insert("notes.lst");
    EXPECT_EQ(dir.fileNames(), expected);
    // The symlink still reads the same bytes as the list, so it was neither deleted nor written
    // through.
    EXPECT_EQ(readText(dir.file("notes.lst.tmp-SYMLNK")), readText(dir.file("notes.lst")));
}

TEST(StaleTemporaries, ASaveKilledMidwayLeavesATemporaryTheNextStartRemoves)
{
    TempDir dir;
    const std::string path = dir.file("notes.lst");
    ASSERT_EQ(saveFileSafely(path, std::vector<std::uint8_t>(NoteList::fileHeader())), 0);
    // The save runs in a child process so that killing it leaves this test running; -1 is what
    // `inChild` gives for the killed child here.
    const int exit = inChild([&] {
        const std::vector<std::uint8_t> piece(4096, 1);
        // The first call hands out one 4096-byte piece; the second kills the process before
        // returning, so the temporary exists but is never renamed over the list.
        const BytePieces killedAfterOnePiece = [&, given = false]() mutable {
            if (given) {
                ::raise(SIGKILL);
            }
            given = true;
            return std::span<const std::uint8_t>(piece);
        };
        return saveFileSafely(path, killedAfterOnePiece);
    });
    ASSERT_EQ(exit, -1);
    const auto names = dir.fileNames();
    // The list plus exactly one temporary.
    ASSERT_EQ(names.size(), 2u);
    ASSERT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const std::string& n) { return n.starts_with("notes.lst.tmp-"); }));

    // The return value counts the files removed, here the single temporary.
    EXPECT_EQ(removeStaleTemporaries(path), 1);
    EXPECT_EQ(dir.fileNames(), std::set<std::string>{"notes.lst"});
    // The list still holds the header written before the child ran, so the interrupted save never
    // touched it.
    EXPECT_EQ(readBytes(path), NoteList::fileHeader());
}
