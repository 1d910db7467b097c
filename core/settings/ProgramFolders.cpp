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

// Lexical, so that "bin" reached through a symbolic link still finds its own installation.
std::filesystem::path installPrefix(const std::string& exeDir)
{
    const std::filesystem::path bin = std::filesystem::path(exeDir).lexically_normal();
    return bin.has_filename() ? bin.parent_path() : bin.parent_path().parent_path();
}
} // namespace

std::string installedResourceDir(const std::string& exeDir)
{
    return withSlash((installPrefix(exeDir) / "share" / "memvara-lite").string());
}

std::string installedModuleDir(const std::string& exeDir)
{
    return withSlash((installPrefix(exeDir) / "lib" / "memvara-lite" / "modules").string());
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
