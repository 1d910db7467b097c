// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// A file of another program, read whole, or why it could not be: `error` names the file.
struct SourceFile
{
    std::string bytes;
    std::string error;
    bool missing = false; // the file does not exist
};

// Reads at most `maxBytes` of a regular file; larger files, FIFOs, folders, link loops and
// unreadable files give an error and no bytes. The file is never changed.
SourceFile readSourceFile(const std::string& path, std::size_t maxBytes);

// The same for a file inside a source's folder, which is read only when its name is itself a
// regular file: a symbolic link there could lead to any file of the user's, and gives an error
// without being opened.
SourceFile readFolderFile(const std::string& path, std::size_t maxBytes);
