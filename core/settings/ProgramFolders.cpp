// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProgramFolders.h"

#include <filesystem>

namespace {
std::string withSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}
} // namespace

std::string installedResourceDir(const std::string& exeDir)
{
    // Lexical, so that "bin" reached through a symbolic link still finds its own share folder.
    const std::filesystem::path bin = std::filesystem::path(exeDir).lexically_normal();
    const std::filesystem::path prefix =
        bin.has_filename() ? bin.parent_path() : bin.parent_path().parent_path();
    return withSlash((prefix / "share" / "memvara-lite").string());
}

ProgramFolders chooseProgramFolders(const std::string& exeDir, bool installedResourcesExist,
                                    bool exeDirWritable, const std::string& userDataDir)
{
    if (installedResourcesExist) {
        // An installed bin folder may be writable (a prefix in the home folder), but it is no
        // place for the user's notes.
        return {installedResourceDir(exeDir), withSlash(userDataDir)};
    }
    const std::string here = withSlash(exeDir);
    return {here, exeDirWritable ? here : withSlash(userDataDir)};
}
