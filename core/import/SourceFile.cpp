// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/SourceFile.h"

#include "io/FileRead.h"

#include <cerrno>
#include <cstring>

SourceFile readSourceFile(const std::string& path, std::size_t maxBytes)
{
    SourceFile file;
    FileReadResult read = readFileBytes(path, maxBytes + 1);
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
