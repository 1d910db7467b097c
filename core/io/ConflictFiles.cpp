// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/ConflictFiles.h"

#include "io/SafeSave.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

// True only when the `count` characters from `at` all lie inside `s` and are all digits. The range
// is checked first, so a run that would overrun the string gives false.
bool digitsAt(const std::string& s, std::size_t at, std::size_t count)
{
    return at + count <= s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(at),
                                                 s.begin() + static_cast<std::ptrdiff_t>(at + count),
                                                 [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool isConflictFileName(const std::string& name, const std::string& notesName)
{
    // Trailing digits are dropped first so that numbered leftovers such as "notes.lst.merged3"
    // still count as finished. A name made only of digits leaves an empty string here.
    const std::string unnumbered = name.substr(0, name.find_last_not_of("0123456789") + 1);
    if (endsWith(unnumbered, mergedSuffix) || endsWith(unnumbered, unreadableSuffix) ||
        name.find(temporaryMarker) != std::string::npos) {
        return false;
    }
    // The program's own form keeps the whole notes name as its prefix, so it is matched before the
    // name is split.
    if (name.starts_with(notesName + ".conflict-")) {
        return true;
    }
    // The split is at the last dot, so "notes.lst" gives "notes" and ".lst". A name without a dot
    // is all stem with an empty extension.
    const auto dot = notesName.rfind('.');
    const std::string stem = dot == std::string::npos ? notesName : notesName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : notesName.substr(dot);
    // Requiring a longer name guarantees that `middle` is not empty.
    if (!name.starts_with(stem) || !endsWith(name, extension) ||
        name.size() <= stem.size() + extension.size()) {
        return false;
    }
    const std::string middle = name.substr(stem.size(), name.size() - stem.size() - extension.size());
    // ".sync-conflict-YYYYMMDD-HHMMSS-DEVICE"
    const std::string syncthing = ".sync-conflict-";
    if (middle.starts_with(syncthing)) {
        const std::size_t at = syncthing.size();
        // After the prefix (at = 15) come 8 date digits, '-' at 23, 6 time digits, '-' at 30, and
        // at least one device character. The size test before the index reads keeps `middle[at +
        // 15]` inside the string.
        return digitsAt(middle, at, 8) && middle.size() > at + 16 && middle[at + 8] == '-' &&
               digitsAt(middle, at + 9, 6) && middle[at + 15] == '-';
    }
    // " (conflicted copy ...)" and " (NAME's conflicted copy ...)", perhaps numbered after.
    return middle.starts_with(" (") && middle.find("conflicted copy") != std::string::npos &&
           middle.find(')') != std::string::npos;
}

NotesNeighbours notesNeighbours(const std::string& notesPath)
{
    const auto slash = notesPath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : notesPath.substr(0, slash));
    const std::string notesName = slash == std::string::npos ? notesPath : notesPath.substr(slash + 1);
    NotesNeighbours found;
    // The directory is closed by the deleter on every return.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        return found;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        const bool conflict = isConflictFileName(name, notesName);
        if (!conflict && name != notesName + backupSuffix) {
            continue;
        }
        struct stat st
        {
        };
        // The entry is checked relative to the open folder without following links, so a link
        // itself is seen. An entry that vanished meanwhile is skipped, and a regular backup file
        // goes into neither list.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            found.links.push_back(folder + "/" + name);
        } else if (conflict && S_ISREG(st.st_mode)) {
            found.conflictFiles.push_back(folder + "/" + name);
        }
    }
    // All paths share the folder prefix, so sorting them sorts by name.
    std::sort(found.conflictFiles.begin(), found.conflictFiles.end());
    std::sort(found.links.begin(), found.links.end());
    return found;
}
