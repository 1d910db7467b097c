#pragma once

#include <string>

// Moves `path` to `path` + `suffix`, or + suffix + "1", "2", ... when that name is taken, never
// replacing an existing file. Returns the new path, or an empty string when nothing was moved.
std::string moveAside(const std::string& path, const std::string& suffix);
