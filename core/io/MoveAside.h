// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Moves `path` to `path` + `suffix`, or + suffix + "1", "2", ... when that name is taken, never
// replacing an existing file. Returns the new path, or an empty string when nothing was moved.
std::string moveAside(const std::string& path, const std::string& suffix);

// Keeps a copy of `path` as `path` + `suffix` (numbered like moveAside, never replacing a file),
// leaving `path` in place: a hard link, or a copy where the file system has no links. Returns the
// copy's path, or an empty string when none was made.
std::string copyAside(const std::string& path, const std::string& suffix);

// The same for a copy of the file `from` kept under the name `path` + `suffix`.
std::string copyAside(const std::string& from, const std::string& path, const std::string& suffix);
