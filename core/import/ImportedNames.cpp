// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportedNames.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// Far beyond any real list; a damaged or foreign file is not read whole.
constexpr std::size_t maxNamesBytes = 16 * 1024 * 1024;

} // namespace

// Lines are split on '\n' only. Empty lines are skipped, repeats collapse in the set, a last line
// without '\n' is still read, and a '\r' stays part of the name. Any read error gives an empty
// set.
std::set<std::string> readImportedNames(const std::string& path)
{
    std::set<std::string> names;
    const FileReadResult read = readFileBytes(path, maxNamesBytes);
    if (read.error != 0) {
        return names;
    }
    std::string_view rest(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) {
            names.emplace(line);
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return names;
}

int writeImportedNames(const std::string& path, const std::set<std::string>& names)
{
    std::error_code ignored;
    // A failure to make the folder is ignored here. Only the save's result reaches the caller.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string text;
    // Names are written in the set's sorted order, each followed by '\n'. An empty set writes an
    // empty file.
    for (const std::string& name : names) {
        text += name;
        text += '\n';
    }
    return saveFileSafely(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
