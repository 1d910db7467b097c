// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeSave.h"

#include "FileDescriptor.h"
#include "FileRead.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC; // a write that takes nothing means the device is full
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// `path` followed by the temporary marker and the letters mkostemp fills in, NUL-terminated.
std::vector<char> temporaryNameTemplate(const std::string& path)
{
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = std::string(temporaryMarker) + std::string(temporaryRandomLength, 'X');
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    return name;
}

// Writes a copy of the file at `from` to `to` through a synced temporary file, so that `to` is
// always either its old self or a whole copy. `copied` gets the stamp of the file copied.
bool copyFileSafely(const std::string& from, const std::string& to, FileStamp& copied)
{
    FileDescriptor source(openRegularFile(from));
    if (source.get() < 0) {
        return false;
    }
    copied = fileStampOf(source.get());
    std::vector<char> tempName = temporaryNameTemplate(to);
    FileDescriptor copy(::mkostemp(tempName.data(), O_CLOEXEC));
    if (copy.get() < 0) {
        return false;
    }
    const std::string temp(tempName.data());
    std::vector<std::uint8_t> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!writeAll(copy.get(), std::span(buffer.data(), static_cast<std::size_t>(n)))) {
            ok = false;
            break;
        }
    }
    if (!ok || ::fsync(copy.get()) != 0 || !copy.close() || ::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// The file at `path` under a second, temporary name beside it, so that it is still there once
// another file has taken its name; empty when there is no file or the file system has no hard
// links (FAT and exFAT sticks).
std::string linkAtTemporaryName(const std::string& path)
{
    std::vector<char> name = temporaryNameTemplate(path);
    FileDescriptor reserved(::mkostemp(name.data(), O_CLOEXEC));
    if (reserved.get() < 0) {
        return {};
    }
    const std::string kept(name.data());
    reserved.close();
    // Only this program makes names with the marker, so the name stays free between the two calls.
    ::unlink(kept.c_str());
    return ::link(path.c_str(), kept.c_str()) == 0 ? kept : std::string();
}

// Makes the file replaced, held at `old`, the backup: renamed into place, so that a backup is there
// at every moment, or copied where it lies on another file system. A backup that cannot be made does
// not stop the save.
void keepAsBackup(const std::string& old, const std::string& backupPath)
{
    if (::rename(old.c_str(), backupPath.c_str()) == 0) {
        return;
    }
    FileStamp copied;
    copyFileSafely(old, backupPath, copied);
    ::unlink(old.c_str());
}

// How a written temporary file took its name, and where the file it replaced went.
struct NameTaken
{
    int reason = 0;       // the errno of a failed rename: the name was not taken
    std::string previous; // the file replaced, under a temporary name; empty when none is held
    FileStamp replaced;
};

// Gives `temp` the name `target`. With `keepPrevious` the file replaced stays whole under a
// temporary name. Where the file system can swap two names in one step, it is exactly the file
// replaced, and a free name is taken only while it stays free (a file arriving meanwhile is swapped
// out in turn). Elsewhere it is a hard link made just before the rename, so a file another program
// puts in place between the two is lost; and where there are no links, the file is copied to
// `backupPath` before the rename instead.
NameTaken takeName(const std::string& temp, const std::string& target, bool keepPrevious,
                   const std::string& backupPath)
{
    NameTaken taken;
    constexpr int attempts = 3;
    for (int i = 0; keepPrevious && i < attempts; ++i) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
            taken.previous = temp;
            taken.replaced = fileStampOf(temp);
            return taken;
        }
        if (errno != ENOENT) {
            break;
        }
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return taken;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    taken.previous = keepPrevious ? linkAtTemporaryName(target) : std::string();
    if (!taken.previous.empty()) {
        taken.replaced = fileStampOf(taken.previous);
    } else if (!backupPath.empty()) {
        if (!copyFileSafely(target, backupPath, taken.replaced)) {
            taken.replaced = {};
        }
    } else {
        taken.replaced = fileStampOf(target);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        taken.reason = errno;
        if (!taken.previous.empty()) {
            ::unlink(taken.previous.c_str());
        }
        taken.previous.clear();
    }
    return taken;
}

} // namespace

int saveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                   const std::string& backupPath)
{
    return saveFileSafelyWithReason(path, bytes, backupPath).code;
}

int saveFileSafely(const std::string& path, const BytePieces& pieces, const std::string& backupPath)
{
    return saveFileSafelyWithReason(path, pieces, backupPath).code;
}

SaveResult saveFileSafelyWithReason(const std::string& path, std::span<const std::uint8_t> bytes,
                                    const std::string& backupPath, NewFileAccess access)
{
    bool given = false;
    const BytePieces whole = [&]() {
        const std::span<const std::uint8_t> piece = given ? std::span<const std::uint8_t>() : bytes;
        given = true;
        return piece;
    };
    return saveFileSafelyWithReason(path, whole, backupPath, access);
}

SaveResult saveFileSafelyWithReason(const std::string& path, const BytePieces& pieces,
                                    const std::string& backupPath, NewFileAccess access,
                                    const FileStamp& expected)
{
    // Through a symbolic link the file it names is replaced, so that the link stays.
    const std::string target = linkTarget(path);
    std::vector<char> tempName = temporaryNameTemplate(target);

    FileDescriptor file(::mkostemp(tempName.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return {-1, errno, {}, {}, {}};
    }
    const std::string temp(tempName.data());
    struct stat old
    {
    };
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(file.get(), old.st_mode & 07777);
    } else if (access == NewFileAccess::FollowUmask) {
        // The temporary file is made for the owner alone; the umask can only be read by setting it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.get(), 0666 & ~mask);
    }

    bool written = true;
    for (std::span<const std::uint8_t> piece = pieces(); written && !piece.empty(); piece = pieces()) {
        written = writeAll(file.get(), piece);
    }
    if (!written || ::fsync(file.get()) != 0) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}, {}, {}};
    }
    const FileStamp stamp = fileStampOf(file.get());
    if (!file.close()) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}, {}, {}};
    }

    // The file replaced becomes the backup, or is handed back when it is not the version expected.
    const NameTaken taken = takeName(temp, target, !backupPath.empty() || expected.exists, backupPath);
    if (taken.reason != 0) {
        ::unlink(temp.c_str());
        return {-2, taken.reason, {}, {}, {}};
    }
    const std::string& previous = taken.previous;
    const FileStamp& replaced = taken.replaced;
    SaveResult result{0, 0, stamp, replaced, {}};
    if (!previous.empty()) {
        if (expected.exists && !(replaced == expected)) {
            result.unexpectedKeptAt = previous;
        } else if (!backupPath.empty()) {
            keepAsBackup(previous, backupPath);
        } else {
            ::unlink(previous.c_str());
        }
    }
    if (!syncFolderOf(target) ||
        (!backupPath.empty() && folderOf(backupPath) != folderOf(target) && !syncFolderOf(backupPath))) {
        // The new file is in place but may not survive a power cut: not a whole save yet, though
        // the file on disk is this save's.
        result.code = -2;
        result.reason = errno;
    }
    return result;
}

std::string linkTarget(const std::string& path)
{
    std::string current = path;
    // A chain of links is followed a few steps; a loop ends as its last name.
    for (int step = 0; step < 16; ++step) {
        struct stat st
        {
        };
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
        const ssize_t n = ::readlink(current.c_str(), text.data(), text.size() - 1);
        if (n <= 0) {
            return current;
        }
        const std::string named(text.data(), static_cast<std::size_t>(n));
        current = named.front() == '/' ? named : folderOf(current) + "/" + named;
    }
    return current;
}

bool syncFolderOf(const std::string& path)
{
    FileDescriptor dir(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        return false;
    }
    // Some file systems cannot sync a folder at all; that is no failure of the save.
    return ::fsync(dir.get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}
