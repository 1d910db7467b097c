// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// What tells one version of a file from another without reading it: which file (device and
// inode, new after a replace-by-rename) and its size and modification time. A program that
// rewrites the file in place changes the size or the time; one that replaces it changes the inode.
struct FileStamp
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; one with `exists` false when there is none.
FileStamp fileStampOf(const std::string& path);
// The stamp of the regular file named `path` itself, never of one a symbolic link names: one with
// `exists` false for a link, a folder, a device or no file.
FileStamp regularFileStampOf(const std::string& path);
// The stamp of an open file.
FileStamp fileStampOf(int fd);
