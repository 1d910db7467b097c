// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the crash-safe save as on file systems that cannot swap two names in one step, or have no
// hard links either (FAT, exFAT): this test program replaces renameat2() and link() with ones that
// fail as those file systems do unless a test lets them through, and watches every rename() the
// save makes.
#include "TempDir.h"
#include "io/SafeSave.h"
#include "model/NoteList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <stdio.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {
bool swapsWork = false;
bool linksWork = false;
// Run once, at the next renameat2(): another program puts its file in place at that moment.
std::function<void()> beforeNextSwap;
std::function<void()> afterEachRename;
// A rename onto this path fails as an I/O error would.
std::string failRenamesTo;
} // namespace

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept
{
    if (beforeNextSwap) {
        std::exchange(beforeNextSwap, nullptr)();
    }
    if (!swapsWork) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

extern "C" int link(const char* from, const char* to) noexcept
{
    if (!linksWork) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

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

// The file systems a save may meet, by what they can do.
struct FileSystem
{
    const char* what;
    bool swaps;
    bool links;
};
constexpr FileSystem everyKind[] = {{"swaps names", true, true}, {"links only", false, true}, {"neither", false, false}};

void use(const FileSystem& kind)
{
    swapsWork = kind.swaps;
    linksWork = kind.links;
}

bool holdsTemporaries(const TempDir& dir)
{
    const std::set<std::string> names = dir.fileNames();
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.find(".tmp-") != std::string::npos; });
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
    EXPECT_GE(renames, 2);
    EXPECT_EQ(readBytes(path), third);
    EXPECT_EQ(readBytes(backup), second);
    EXPECT_EQ(dir.fileNames(), (std::set<std::string>{"notes.lst", "notes.lst.bak"}));
}

TEST(SafeSaveWithoutLinks, AFailedFinalRenameLeavesTheFileAndNoLitter)
{
    TempDir dir;
    const std::string path = dir.file("notes.lst");
    const std::string backup = dir.file("notes.lst.bak");
    ASSERT_EQ(saveFileSafely(path, bytesOf("old"), backup), 0);
    ASSERT_EQ(saveFileSafely(path, bytesOf("current"), backup), 0);

    failRenamesTo = path;
    EXPECT_EQ(saveFileSafely(path, bytesOf("new"), backup), -2);
    failRenamesTo.clear();
    EXPECT_EQ(readBytes(path), bytesOf("current"));
    EXPECT_EQ(dir.fileNames(), (std::set<std::string>{"notes.lst", "notes.lst.bak"}));
}

// Another program puts its version in place at the moment the save takes the name. Told which
// version it expects, a save that can swap names or link hands the other version back (not as the
// backup, which a sync tool may be replacing at that moment); with neither, it is in the backup.
// The notes list keeps it as a conflict copy from either place.
TEST(SafeSaveOnEachFileSystem, AVersionPutInPlaceAtTheMomentOfTheSaveIsKeptAsAConflictCopy)
{
    for (const FileSystem& kind : everyKind) {
        use(kind);
        TempDir dir;
        const auto addAndSave = [&](NoteList& list, const std::string& header) {
            Note note;
            note.header = header;
            list.addNote(note, 0);
            ASSERT_EQ(list.save(), 0) << kind.what << " " << header;
        };
        NoteList ours(dir.file("notes.lst"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
        ASSERT_EQ(ours.load(), 0) << kind.what;
        addAndSave(ours, "first");
        const std::vector<std::uint8_t> backupBefore = readBytes(dir.file("notes.lst.bak"));

        NoteList theirs(dir.file("notes.lst.theirs"), {1, 2, 3}, {0, 0, 1024, 768}, 46369.5);
        ASSERT_EQ(theirs.load(), 0) << kind.what;
        addAndSave(theirs, "theirs");
        const std::vector<std::uint8_t> theirBytes = theirs.serialize();
        beforeNextSwap = [&] {
            std::filesystem::rename(dir.file("notes.lst.theirs"), dir.file("notes.lst"));
        };

        addAndSave(ours, "mine");
        beforeNextSwap = nullptr;
        const std::string kept = ours.takeKeptAside();
        ASSERT_NE(kept.find(dir.file("notes.lst.conflict-")), std::string::npos) << kind.what << " " << kept;
        EXPECT_EQ(readBytes(kept), theirBytes) << kind.what;
        EXPECT_EQ(readBytes(dir.file("notes.lst")), ours.serialize()) << kind.what;
        if (kind.swaps || kind.links) {
            EXPECT_EQ(readBytes(dir.file("notes.lst.bak")), backupBefore) << kind.what;
        }
        std::filesystem::remove(dir.file("notes.lst.theirs.bak"));
        EXPECT_FALSE(holdsTemporaries(dir)) << kind.what;
    }
    use({"", false, false});
}
