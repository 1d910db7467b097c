// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Removes the temporary files that saves of `path` left behind when the program was killed in the
// middle of one: regular files in `path`'s folder whose name is `path`'s name, the save's temporary
// marker and six letters or digits. Nothing else is touched. Call it only while no save of `path`
// can be running. Returns how many files were removed.
int removeStaleTemporaries(const std::string& path);
