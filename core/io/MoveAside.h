// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/FileStamp.h"

#include <string>

// Moves `path` to `path` + `suffix`, or + suffix + "1", "2", ... when that name is taken, never
// replacing an existing file. Returns the new path, or an empty string when nothing was moved.
// A symbolic link at `path` is followed: the file it names moves.
std::string moveAside(const std::string& path, const std::string& suffix);

// The same for the regular file named `path` itself, which moves only while it is the file
// `expected` (its stamp when it was read): a symbolic link or another file there stays.
std::string moveFileAside(const std::string& path, const std::string& suffix, const FileStamp& expected);

// Keeps a copy of `path` as `path` + `suffix` (numbered like moveAside, never replacing a file),
// leaving `path` in place: a hard link, or a copy where the file system has no links. Returns the
// copy's path, or an empty string when none was made.
std::string copyAside(const std::string& path, const std::string& suffix);

// The same for a copy of the regular file `from` kept under the name `path` + `suffix`; a symbolic
// link at `from` is not followed, and nothing is copied.
std::string copyAside(const std::string& from, const std::string& path, const std::string& suffix);
