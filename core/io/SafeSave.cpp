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

// The renames are only durable once the folder entry itself is on disk.
void syncFolder(const std::string& path)
{
    FileDescriptor dir(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

// Writes a copy of the file at `from` to `to` through a synced temporary file, so that `to` is
// always either its old self or a whole copy.
bool copyFileSafely(const std::string& from, const std::string& to)
{
    FileDescriptor source(openRegularFile(from));
    if (source.get() < 0) {
        return false;
    }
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
// be made does not stop the save.
void makeBackup(const std::string& path, const std::string& backupPath)
{
    if (backupPath.empty() || ::access(path.c_str(), F_OK) != 0) {
        return;
    }
    ::unlink(backupPath.c_str());
    if (::link(path.c_str(), backupPath.c_str()) != 0) {
        copyFileSafely(path, backupPath);
    }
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
                                    const std::string& backupPath)
{
    bool given = false;
    const BytePieces whole = [&]() {
        const std::span<const std::uint8_t> piece = given ? std::span<const std::uint8_t>() : bytes;
        given = true;
        return piece;
    };
    return saveFileSafelyWithReason(path, whole, backupPath);
}

SaveResult saveFileSafelyWithReason(const std::string& path, const BytePieces& pieces,
                                    const std::string& backupPath)
{
    std::vector<char> tempName(path.begin(), path.end());
    const std::string suffix = std::string(temporaryMarker) + std::string(temporaryRandomLength, 'X');
    tempName.insert(tempName.end(), suffix.begin(), suffix.end());
    tempName.push_back('\0');

    FileDescriptor file(::mkostemp(tempName.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return {-1, errno, {}};
    }
    const std::string temp(tempName.data());
    struct stat old
    {
    };
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(file.get(), old.st_mode & 07777);
    }

    bool written = true;
    for (std::span<const std::uint8_t> piece = pieces(); written && !piece.empty(); piece = pieces()) {
        written = writeAll(file.get(), piece);
    }
    if (!written || ::fsync(file.get()) != 0) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}};
    }
    const FileStamp stamp = fileStampOf(file.get());
    if (!file.close()) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}};
    }

    makeBackup(path, backupPath);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temp.c_str());
        return {-2, reason, {}};
    }
    syncFolder(path);
    return {0, 0, stamp};
}
