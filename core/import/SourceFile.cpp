// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/SourceFile.h"

#include "io/FileRead.h"
#include "io/FileStamp.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace {

// Reads are asked for maxBytes + 1, so a file of exactly maxBytes passes, while one more byte
// means the file is too large. EINVAL is what readFolderFile passes for names that are not regular
// files, and ENOENT marks the file as missing. With the 8 MiB JSON limit, the message reads "more
// than 8192 KB".
SourceFile sourceFileOf(const std::string& path, const FileReadResult& read, std::size_t maxBytes)
{
    SourceFile file;
    if (read.error == EINVAL) {
        file.error = path + ": not a regular file.";
    } else if (read.error != 0) {
        file.missing = read.error == ENOENT;
        file.error = path + ": " + std::strerror(read.error) + ".";
    } else if (read.bytes.size() > maxBytes) {
        file.error =
            path + ": too large for a notes file (more than " + std::to_string(maxBytes / 1024) + " KB).";
    } else {
        file.bytes.assign(read.bytes.begin(), read.bytes.end());
    }
    return file;
}

SourceFile linkRefused(const std::string& path)
{
    // The result carries no bytes and is not marked missing, so callers treat it as a real error.
    return {{}, path + ": a symbolic link, not read.", false};
}

} // namespace

SourceFile readSourceFile(const std::string& path, std::size_t maxBytes)
{
    // Asks for one byte past the limit, so an oversized file is detected without reading all of
    // it.
    return sourceFileOf(path, readFileBytes(path, maxBytes + 1), maxBytes);
}

SourceFile readFolderFile(const std::string& path, std::size_t maxBytes)
{
    struct stat named
    {
    };
    // lstat does not follow links, so a symbolic link is seen as a link here.
    if (::lstat(path.c_str(), &named) != 0) {
        // Falls back to EIO so that a failed look always yields an error, even when errno is 0.
        return sourceFileOf(path, {errno != 0 ? errno : EIO, {}}, maxBytes);
    }
    if (S_ISLNK(named.st_mode)) {
        return linkRefused(path);
    }
    if (!S_ISREG(named.st_mode)) {
        return sourceFileOf(path, {EINVAL, {}}, maxBytes);
    }
    FileReader reader(path);
    if (reader.error() != 0) {
        return sourceFileOf(path, {reader.error(), {}}, maxBytes);
    }
    // The name may have become a link between the look and the open: only the file looked at is read.
    const FileStamp opened = reader.stamp();
    if (opened.device != static_cast<std::uint64_t>(named.st_dev) ||
        opened.inode != static_cast<std::uint64_t>(named.st_ino)) {
        return linkRefused(path);
    }
    FileReadResult read;
    constexpr std::size_t chunk = 64 * 1024;
    // Reads in 64 KB chunks until maxBytes + 1 bytes are read, a short read marks the end, or an
    // error occurs. For example, with maxBytes set to 64 KB, a full first chunk is followed by a
    // request for just 1 more byte.
    while (reader.error() == 0 && read.bytes.size() <= maxBytes) {
        const std::size_t old = read.bytes.size();
        const std::size_t want = std::min(chunk, maxBytes + 1 - old);
        read.bytes.resize(old + want);
        const std::size_t got = reader.read({read.bytes.data() + old, want});
        // Shrinks the buffer back to the bytes actually read, so no unfilled tail remains.
        read.bytes.resize(old + got);
        if (got < want) {
            break;
        }
    }
    // sourceFileOf then judges both the error and the size.
    read.error = reader.error();
    return sourceFileOf(path, read, maxBytes);
}
