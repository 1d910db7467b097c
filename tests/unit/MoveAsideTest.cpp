// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/MoveAside.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(MoveAside, NeverReplacesAFileAndReportsWhereTheFileWent)
{
    TempDir dir;
    const std::string notes = dir.file("notes.lst");
    writeText(dir.file("notes.lst.damaged"), "older");
    writeText(dir.file("notes.lst.damaged1"), "old");
    writeText(notes, "current");

    EXPECT_EQ(moveAside(notes, ".damaged"), dir.file("notes.lst.damaged2"));
    EXPECT_FALSE(std::filesystem::exists(notes));
    EXPECT_EQ(readText(dir.file("notes.lst.damaged")), "older");
    EXPECT_EQ(readText(dir.file("notes.lst.damaged1")), "old");
    EXPECT_EQ(readText(dir.file("notes.lst.damaged2")), "current");

    EXPECT_EQ(moveAside(notes, ".damaged"), "");
}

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
}
