// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/MoveAside.h"
#include "TempDir.h"

#include <gtest/gtest.h>

// moveAside tries the name with the suffix, then with 1, 2 and so on appended, and takes the first
// name where nothing exists. Here .damaged and .damaged1 are files and .damaged2 is a dangling
// link, so the file is expected at .damaged3, and that path is returned.
TEST(MoveAside, NeverReplacesAFileAndReportsWhereTheFileWent)
{
    TempDir dir;
    const std::string notes = dir.file("notes.lst");
    writeText(dir.file("notes.lst.damaged"), "older");
    writeText(dir.file("notes.lst.damaged1"), "old");
    // A link naming nothing takes its name too: a rename would replace it.
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("notes.lst.damaged2"));
    writeText(notes, "current");

    EXPECT_EQ(moveAside(notes, ".damaged"), dir.file("notes.lst.damaged3"));
    EXPECT_FALSE(std::filesystem::exists(notes));
    EXPECT_EQ(readText(dir.file("notes.lst.damaged")), "older");
    EXPECT_EQ(readText(dir.file("notes.lst.damaged1")), "old");
    EXPECT_EQ(readText(dir.file("notes.lst.damaged3")), "current");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("notes.lst.damaged2")));
    // The link's target must still not exist, so the move neither followed the link nor wrote
    // through it.
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));

    // notes.lst was moved away above, so with nothing at the path the result is an empty string.
    EXPECT_EQ(moveAside(notes, ".damaged"), "");
}

// copyAside numbers its names the way moveAside does but leaves the source in place: .conflict-x
// is taken, so the copy lands at .conflict-x1. A missing source gives an empty string.
TEST(MoveAside, CopyAsideLeavesTheFileAndNeverReplacesOne)
{
    TempDir dir;
    const std::string notes = dir.file("notes.lst");
    writeText(notes, "theirs");
    writeText(dir.file("notes.lst.conflict-x"), "earlier");

    EXPECT_EQ(copyAside(notes, ".conflict-x"), dir.file("notes.lst.conflict-x1"));
    EXPECT_EQ(readText(notes), "theirs");
    EXPECT_EQ(readText(dir.file("notes.lst.conflict-x")), "earlier");
    EXPECT_EQ(readText(dir.file("notes.lst.conflict-x1")), "theirs");
    EXPECT_EQ(copyAside(dir.file("missing"), ".conflict-x"), "");

    // A copy of a file under another name is made only of a regular file, never through a link.
    std::filesystem::create_symlink(notes, dir.file("held"));
    // The three-argument form copies its first path under the second path's name plus the suffix;
    // a source that is a symlink gives an empty string and no copy.
    EXPECT_EQ(copyAside(dir.file("held"), notes, ".conflict-y"), "");
    writeText(dir.file("held2"), "held");
    // The name .conflict-y is still free, so no number is appended.
    EXPECT_EQ(copyAside(dir.file("held2"), notes, ".conflict-y"), dir.file("notes.lst.conflict-y"));
    EXPECT_EQ(readText(dir.file("notes.lst.conflict-y")), "held");
}

// A merged conflict copy goes aside by its own name, and only while it is the file that was read.
TEST(MoveAside, AFileMovesAsideOnlyWhileItIsTheFileThatWasRead)
{
    TempDir dir;
    const std::string copy = dir.file("notes.sync-conflict-20261213-084501-ABCDEFG.lst");
    writeText(dir.file("outside"), "outside");
    std::filesystem::create_symlink(dir.file("outside"), copy);
    // A link at the path is refused even when the stamp comes from the file it points to, and the
    // link itself stays where it was.
    EXPECT_EQ(moveFileAside(copy, ".merged", fileStampOf(dir.file("outside"))), "");
    EXPECT_TRUE(std::filesystem::is_symlink(copy));
    std::filesystem::remove(copy);

    writeText(copy, "read");
    const FileStamp read = fileStampOf(copy);
    // The rewrite after fileStampOf makes the recorded stamp stale, so the move below is expected
    // to be refused and the file left as rewritten.
    writeText(copy, "rewritten after the read");
    EXPECT_EQ(moveFileAside(copy, ".merged", read), "");
    EXPECT_EQ(readText(copy), "rewritten after the read");

    // With a stamp taken just now, the move succeeds, and the name gets the suffix with no number
    // because nothing is there yet.
    EXPECT_EQ(moveFileAside(copy, ".merged", fileStampOf(copy)), copy + ".merged");
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(readText(copy + ".merged"), "rewritten after the read");
    EXPECT_EQ(readText(dir.file("outside")), "outside");
}
