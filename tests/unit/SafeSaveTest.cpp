// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/SafeSave.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "model/NoteList.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each note has a 10-character header and 4000 characters of text made of the fill character.
// Lists from different calls are therefore told apart by their headers, and more notes give a
// bigger file.
NoteList listWith(const TempDir& dir, int notes, char fill)
{
    NoteList list(dir.file("notes.lst"), {}, {0, 0, 800, 600}, 0.0);
    for (int i = 0; i < notes; ++i) {
        Note n;
        n.header = std::string(10, fill);
        n.text = std::string(4000, fill);
        list.addNote(n, 0);
    }
    return list;
}

} // namespace

TEST(SafeSave, AFailingWriteLeavesTheOldFileAndNoLitter)
{
    TempDir dir;
    NoteList old = listWith(dir, 2, 'a');
    ASSERT_EQ(old.save(), 0);
    const auto before = readBytes(dir.file("notes.lst"));

    // The file size limit makes the kernel cut the write short, as a full disk would.
    const int code = inChild([&] {
        // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending
        // the process, so save() gets to report it.
        signal(SIGXFSZ, SIG_IGN);
        // Two notes make a file well under 20000 bytes, while five notes carry 20000 bytes of text
        // alone, so only the bigger save crosses the limit.
        rlimit limit{20000, 20000};
        setrlimit(RLIMIT_FSIZE, &limit);
        NoteList bigger = listWith(dir, 5, 'b');
        const int rc = bigger.save();
        // Success means save() returned -2 and left dirty set, so the list still counts as
        // unsaved.
        return rc == -2 && bigger.dirty ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readBytes(dir.file("notes.lst")), before);
    EXPECT_EQ(dir.fileNames(), std::set<std::string>{"notes.lst"}); // no temporary file is left
}

TEST(SafeSave, AMissingFolderGivesMinusOne)
{
    TempDir dir;
    const std::uint8_t byte = 1;
    // A folder that does not exist gives -1, and the variant with a reason also reports errno
    // ENOENT.
    EXPECT_EQ(saveFileSafely(dir.file("no/such/file"), std::span(&byte, 1)), -1);
    const SaveResult result = saveFileSafelyWithReason(dir.file("no/such/file"), std::span(&byte, 1));
    EXPECT_EQ(result.code, -1);
    EXPECT_EQ(result.reason, ENOENT);
}

TEST(SafeSave, KillingASaveAtAnyMomentLeavesALoadableFile)
{
    TempDir dir;
    ASSERT_EQ(listWith(dir, 3, 'a').save(), 0);

    // In each of 25 rounds, a child saves a list of 3 to 6 notes in an endless loop, with a fill
    // letter from 'b' to 'u'. It is killed after a delay that grows from 2 ms by 0.7 ms per round,
    // up to 18.8 ms, so the kills land at different points of a save.
    for (int round = 0; round < 25; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            NoteList list = listWith(dir, 3 + round % 4, static_cast<char>('b' + round % 20));
            for (;;) {
                list.dirty = true;
                list.save();
            }
        }
        usleep(static_cast<useconds_t>(2000 + round * 700));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        NoteList loaded(dir.file("notes.lst"), {}, {0, 0, 800, 600}, 0.0);
        // Whenever the child was killed, the file must load and hold at least three notes, all
        // with the same header, so every note comes from a single save.
        ASSERT_EQ(loaded.load(), 0) << "round " << round;
        ASSERT_GE(loaded.count(), 3u);
        const std::string header = loaded.at(0).note().header.str();
        for (std::size_t i = 0; i < loaded.count(); ++i) {
            EXPECT_EQ(loaded.at(i).note().header.str(), header) << "a mixed file in round " << round;
        }
    }
}

// Saving through a symlink rewrites the file the link finally names and leaves the link itself in
// place. The backup is a regular file named after the link and holds the previous contents.
TEST(SafeSave, ASymlinkStaysAndTheFileItNamesIsReplaced)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("synced"));
    const std::string real = dir.file("synced/notes.lst");
    writeBytes(real, {1, 2, 3});
    // Relative and absolute links, and a link to a link.
    std::filesystem::create_symlink("synced/notes.lst", dir.file("relative.lst"));
    std::filesystem::create_symlink(real, dir.file("absolute.lst"));
    std::filesystem::create_symlink(dir.file("absolute.lst"), dir.file("chained.lst"));
    std::uint8_t next = 4;
    for (const char* name : {"relative.lst", "absolute.lst", "chained.lst"}) {
        SCOPED_TRACE(name);
        const std::string link = dir.file(name);
        const std::vector<std::uint8_t> before = readBytes(real);
        // Each link gets new bytes, so its backup must hold what the previous round wrote.
        const std::vector<std::uint8_t> bytes{next, next};
        ++next;
        ASSERT_EQ(saveFileSafely(link, bytes, link + ".bak"), 0);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(readBytes(real), bytes);
        EXPECT_EQ(readBytes(link + ".bak"), before);
        EXPECT_FALSE(std::filesystem::is_symlink(link + ".bak"));
    }
    // No temporary file may be left beside the links.
    for (const std::string& name : dir.fileNames()) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

// Another program replaces the file while this save writes. Told which version it expects, the save
// hands the other one back under a name of its own, which no one else touches; the backup, which a
// sync tool may replace at any moment, stays the last expected version. Told nothing, the save makes
// the other version the backup.
TEST(SafeSave, AFileThatArrivedDuringTheWriteIsHandedBackOrBecomesTheBackup)
{
    for (const bool told : {true, false}) {
        TempDir dir;
        const std::string path = dir.file("notes.lst");
        writeBytes(path, {1});
        writeBytes(path + ".bak", {0});
        const FileStamp first = fileStampOf(path);
        FileStamp arrived;
        bool given = false;
        const std::vector<std::uint8_t> ours{7, 7, 7};
        // The pieces callback is read until it returns an empty span. On the first call it moves
        // another file into place under the path and records that file's stamp before handing over
        // our bytes, so the replacement happens during the save.
        const BytePieces pieces = [&]() -> std::span<const std::uint8_t> {
            if (given) {
                return {};
            }
            given = true;
            writeBytes(path + ".theirs", {9, 9});
            std::filesystem::rename(path + ".theirs", path);
            arrived = fileStampOf(path);
            return ours;
        };
        const SaveResult result =
            saveFileSafelyWithReason(path, pieces, path + ".bak", NewFileAccess::OwnerOnly, told ? first : FileStamp{});
        ASSERT_EQ(result.code, 0) << told;
        // In both runs, the replaced stamp in the result names the file that was actually
        // displaced, which is the one that arrived.
        EXPECT_EQ(result.replaced, arrived) << told;
        EXPECT_EQ(readBytes(path), ours) << told;
        const std::vector<std::uint8_t> theirs{9, 9};
        // Given the expected stamp, the save keeps the arrival under a name of its own and leaves
        // the backup untouched. Given an empty stamp, the arrival becomes the backup.
        if (told) {
            ASSERT_FALSE(result.unexpectedKeptAt.empty());
            EXPECT_EQ(readBytes(result.unexpectedKeptAt), theirs);
            EXPECT_EQ(readBytes(path + ".bak"), (std::vector<std::uint8_t>{0}));
            std::filesystem::remove(result.unexpectedKeptAt);
        } else {
            EXPECT_EQ(result.unexpectedKeptAt, "");
            EXPECT_EQ(readBytes(path + ".bak"), theirs);
        }
        for (const std::string& name : dir.fileNames()) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " " << told;
        }
    }
}

TEST(SafeSave, ANewFileIsTheOwnersAloneUnlessItFollowsTheUmaskAndAReplacedFileKeepsItsMode)
{
    TempDir dir;
    const std::vector<std::uint8_t> bytes{'x', '\n'};
    const auto modeOf = [](const std::string& path) {
        struct stat info
        {
        };
        ::stat(path.c_str(), &info);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits.
        return info.st_mode & 07777;
    };
    // The test process's umask is saved here and restored at the end.
    const mode_t before = ::umask(022);
    const struct
    {
        const char* name;
        mode_t umask;
        NewFileAccess access;
        mode_t mode;
    } cases[] = {
        {"private", 022, NewFileAccess::OwnerOnly, 0600},
        {"shared", 022, NewFileAccess::FollowUmask, 0644},
        {"group", 002, NewFileAccess::FollowUmask, 0664},
        {"strict", 077, NewFileAccess::FollowUmask, 0600},
    };
    // OwnerOnly gives 0600 whatever the umask. FollowUmask gives 0666 without the umask bits; for
    // example, 0666 & ~002 is 0664. After chmod 0640, the second save checks that an existing file
    // keeps its mode with either setting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::umask(c.umask);
        const std::string path = dir.file(c.name);
        ASSERT_EQ(saveFileSafelyWithReason(path, bytes, {}, c.access).code, 0);
        EXPECT_EQ(modeOf(path), c.mode);
        ::chmod(path.c_str(), 0640);
        ASSERT_EQ(saveFileSafelyWithReason(path, bytes, {}, c.access).code, 0);
        EXPECT_EQ(modeOf(path), 0640u);
    }
    ::umask(before);
}
