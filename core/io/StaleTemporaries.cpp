// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/StaleTemporaries.h"

#include "io/SafeSave.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The unique_ptr uses this to close the folder on every return.
struct DirectoryCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Exact match only: for base "notes.lst", "notes.lst.tmp-a1B2c3" qualifies, but
// "notes.lst.tmp-a1B2c" and "notes.lst.tmp-a1B2c3.bak" do not.
bool isTemporaryOf(std::string_view name, std::string_view base)
{
    const std::size_t prefix = base.size() + temporaryMarker.size();
    if (name.size() != prefix + temporaryRandomLength || !name.starts_with(base) ||
        name.substr(base.size(), temporaryMarker.size()) != temporaryMarker) {
        return false;
    }
    const std::string_view random = name.substr(prefix);
    // The cast keeps isalnum defined for bytes above 127.
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

int removeStaleTemporaries(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path ending in '/' names no file, so no temporary can belong to it.
    if (base.empty()) {
        return 0;
    }
    const std::unique_ptr<DIR, DirectoryCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        return 0;
    }
    // Stat and unlink relative to the opened folder, so each entry resolves in the folder being
    // read, whatever the working directory.
    const int dirFd = ::dirfd(dir.get());
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isTemporaryOf(entry->d_name, base)) {
            continue;
        }
        struct stat st
        {
        };
        // With AT_SYMLINK_NOFOLLOW a link with a matching name is judged by itself and left alone,
        // as is a folder. Entries that fail to stat or unlink are skipped and not counted.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(dirFd, entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    return removed;
}
