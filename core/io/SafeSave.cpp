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

// Writes a copy of the file at `from` to `to` through a synced temporary file, so that `to` is
// always either its old self or a whole copy. `copied` gets the stamp of the file copied.
bool copyFileSafely(const std::string& from, const std::string& to, FileStamp& copied)
{
    FileDescriptor source(openRegularFile(from));
    if (source.get() < 0) {
        return false;
    }
    copied = fileStampOf(source.get());
    std::vector<char> tempName(to.begin(), to.end());
    const std::string suffix = std::string(temporaryMarker) + std::string(temporaryRandomLength, 'X');
    tempName.insert(tempName.end(), suffix.begin(), suffix.end());
    tempName.push_back('\0');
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

// Keeps the previous file as the backup while `path` itself stays in place all the time: a hard
// link, or a copy where the file system has no links (FAT and exFAT sticks). A backup that cannot
// be made does not stop the save. Returns the stamp of the file kept; one that does not exist
// when there was none or it could not be kept.
FileStamp makeBackup(const std::string& path, const std::string& backupPath)
{
    if (::access(path.c_str(), F_OK) != 0) {
        return {};
    }
    ::unlink(backupPath.c_str());
    if (::link(path.c_str(), backupPath.c_str()) == 0) {
        // The backup is the very file linked, whatever took the name since.
        return fileStampOf(backupPath);
    }
    FileStamp copied;
    return copyFileSafely(path, backupPath, copied) ? copied : FileStamp{};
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
                                    const std::string& backupPath, NewFileAccess access)
{
    // Through a symbolic link the file it names is replaced, so that the link stays.
    const std::string target = linkTarget(path);
    std::vector<char> tempName(target.begin(), target.end());
    const std::string suffix = std::string(temporaryMarker) + std::string(temporaryRandomLength, 'X');
    tempName.insert(tempName.end(), suffix.begin(), suffix.end());
    tempName.push_back('\0');

    FileDescriptor file(::mkostemp(tempName.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return {-1, errno, {}, {}};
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
        return {-2, reason, {}, {}};
    }
    const FileStamp stamp = fileStampOf(file.get());
    if (!file.close()) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}, {}};
    }

    const FileStamp replaced = backupPath.empty() ? fileStampOf(target) : makeBackup(target, backupPath);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}, {}};
    }
    if (!syncFolderOf(target) ||
        (!backupPath.empty() && folderOf(backupPath) != folderOf(target) && !syncFolderOf(backupPath))) {
        // The new file is in place but may not survive a power cut: not a whole save yet, though
        // the file on disk is this save's.
        return {-2, errno, stamp, replaced};
    }
    return {0, 0, stamp, replaced};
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
