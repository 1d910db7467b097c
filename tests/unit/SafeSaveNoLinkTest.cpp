// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the crash-safe save as on a file system without hard links (FAT, exFAT): this test program
// replaces link() and the swapping renameat2() with ones that always fail, and watches every
// rename() the save makes.
#include "TempDir.h"
#include "io/SafeSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <stdio.h>
#include <string>
#include <unistd.h>

namespace {
// Runs after every rename that reaches renameat, whether or not it succeeded, so a test can look
// at the target between the save's steps.
std::function<void()> afterEachRename;
// A rename onto this path fails as an I/O error would.
std::string failRenamesTo;
} // namespace

// Fails every hard link with EPERM, so every save in this test program runs without links.
extern "C" int link(const char*, const char*) noexcept
{
    errno = EPERM;
    return -1;
}

// Fails every renameat2 with EINVAL, so no save here can swap two names in one step.
extern "C" int renameat2(int, const char*, int, const char*, unsigned int) noexcept
{
    errno = EINVAL;
    return -1;
}

// Defining rename here replaces the C library's for the whole test program. It forwards to
// renameat with AT_FDCWD, so relative paths resolve as rename would. The failing target is matched
// as an exact string, so it must be spelled as the save spells it.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (!failRenamesTo.empty() && failRenamesTo == to) {
        errno = EIO;
        return -1;
    }
    const int rc = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (afterEachRename) {
        afterEachRename();
    }
    return rc;
}

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Entry names are sorted so that the comparison with a literal vector does not depend on directory
// order. A leftover temporary file shows up as an extra name.
std::vector<std::string> filesIn(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(SafeSaveWithoutLinks, TheFileIsWholeAtEveryStepAndTheBackupHoldsTheOldContents)
{
    TempDir dir;
    const std::string path = dir.file("notes.lst");
    const std::string backup = dir.file("notes.lst.bak");
    const auto first = bytesOf(std::string(10000, 'a'));
    const auto second = bytesOf(std::string(20000, 'b'));
    const auto third = bytesOf(std::string(5000, 'c'));
    ASSERT_EQ(saveFileSafely(path, first, backup), 0);

    std::vector<std::uint8_t> before = first;
    std::vector<std::uint8_t> after = second;
    int renames = 0;
    // After each rename the target must hold either the whole previous contents or the whole new
    // ones, never a mix or a short file.
    afterEachRename = [&] {
        ++renames;
        const auto now = readBytes(path);
        EXPECT_TRUE(now == before || now == after) << "notes.lst held " << now.size() << " bytes";
    };
    ASSERT_EQ(saveFileSafely(path, second, backup), 0);
    EXPECT_EQ(readBytes(path), second);
    EXPECT_EQ(readBytes(backup), first);

    before = second;
    after = third;
    ASSERT_EQ(saveFileSafely(path, third, backup), 0);
    afterEachRename = nullptr;
    // At least two renames across both saves show that the check above actually ran.
    EXPECT_GE(renames, 2);
    EXPECT_EQ(readBytes(path), third);
    EXPECT_EQ(readBytes(backup), second);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"notes.lst", "notes.lst.bak"}));
}

TEST(SafeSaveWithoutLinks, AFailedFinalRenameLeavesTheFileAndNoLitter)
{
    TempDir dir;
    const std::string path = dir.file("notes.lst");
    const std::string backup = dir.file("notes.lst.bak");
    ASSERT_EQ(saveFileSafely(path, bytesOf("old"), backup), 0);
    ASSERT_EQ(saveFileSafely(path, bytesOf("current"), backup), 0);

    failRenamesTo = path;
    // With the rename onto the target failing, the save returns -2 and the file keeps its earlier
    // contents. The file list then shows that nothing but the file and its backup remains.
    EXPECT_EQ(saveFileSafely(path, bytesOf("new"), backup), -2);
    failRenamesTo.clear();
    EXPECT_EQ(readBytes(path), bytesOf("current"));
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"notes.lst", "notes.lst.bak"}));
}
