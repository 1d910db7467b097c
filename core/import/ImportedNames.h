// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>

// The import names ("SOURCE:NAME") of every note this machine has imported, kept apart from the
// notes file: a deleted note leaves no trace in the list, and must still not come back with the
// next import. One name a line, UTF-8.

// The names in the file; none when it is missing or unreadable.
std::set<std::string> readImportedNames(const std::string& path);
// Writes the names safely (saveFileSafely), making the file's folder when needed. 0 on success,
// else saveFileSafely's code.
int writeImportedNames(const std::string& path, const std::set<std::string>& names);
