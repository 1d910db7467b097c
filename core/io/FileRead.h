// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/FileDescriptor.h"
#include "io/FileStamp.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Result of reading a file: `error` is 0 on success, otherwise the errno of the failed open or read
// (ENOENT for a missing file, EINVAL for one that is not a regular file). `bytes` holds what was
// read.
struct FileReadResult
{
    int error = 0;
    std::vector<std::uint8_t> bytes;
};

// Whether a symbolic link at the path itself is followed. Files another machine may have put
// beside notes.lst (conflict copies, the backup) are read only when they are no link (ELOOP).
enum class AtLink
{
    Follow,
    Refuse
};

// Opens a regular file for reading, in blocking mode, and returns its descriptor, or minus the
// errno (-EINVAL for a FIFO, a device or a folder, which are never opened or read: a FIFO would
// block, a device may act on being opened; -ELOOP for a link `atLink` refuses).
int openRegularFile(const std::string& path, AtLink atLink = AtLink::Follow);

// Reads at most `limit` bytes from the start of the file; only regular files are read.
FileReadResult readFileBytes(const std::string& path, std::size_t limit = SIZE_MAX,
                             AtLink atLink = AtLink::Follow);

// Reads a file front to back in pieces the caller sizes, for files too large to hold whole.
class FileReader
{
public:
    explicit FileReader(const std::string& path, AtLink atLink = AtLink::Follow);

    // 0, or the errno of the failed open or of a failed read (ENOENT for a missing file, EINVAL for
    // one that is not a regular file, ELOOP for a refused link).
    int error() const { return m_error; }
    // Fills `out` from the file; returns how many bytes it read, fewer than asked only at the end
    // of the file or after an error.
    std::size_t read(std::span<std::uint8_t> out);
    // The stamp of the file as opened; a later replace under the same name does not change it.
    FileStamp stamp() const { return fileStampOf(m_file.get()); }

private:
    FileDescriptor m_file;
    int m_error = 0;
};
