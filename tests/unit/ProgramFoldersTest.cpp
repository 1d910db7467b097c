// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

namespace {

// The resource folder is the share folder beside the bin folder holding the program, and modules
// go under lib beside it. A trailing slash, a missing one, "." parts and doubled slashes all give
// the same result. A program in the root folder gets both folders directly under the root.
TEST(ProgramFolders, InstalledFoldersAreTheShareAndLibFoldersBesideBin)
{
    const struct
    {
        const char* exeDir;
        const char* resources;
        const char* modules;
    } cases[] = {
        {"/usr/bin/", "/usr/share/memvara-lite/", "/usr/lib/memvara-lite/modules/"},
        {"/usr/bin", "/usr/share/memvara-lite/", "/usr/lib/memvara-lite/modules/"},
        {"/home/ann/.local/bin/", "/home/ann/.local/share/memvara-lite/",
         "/home/ann/.local/lib/memvara-lite/modules/"},
        {"/opt/x/./bin//", "/opt/x/share/memvara-lite/", "/opt/x/lib/memvara-lite/modules/"},
        {"/", "/share/memvara-lite/", "/lib/memvara-lite/modules/"},
    };
    // Both functions are checked for every case, and a failure prints the input folder.
    for (const auto& c : cases) {
        EXPECT_EQ(installedResourceDir(c.exeDir), c.resources) << c.exeDir;
        EXPECT_EQ(installedModuleDir(c.exeDir), c.modules) << c.exeDir;
    }
}

// The arguments are the program's folder, whether the installed layout exists, whether the
// program's folder is writable, and the per-user data folder. Both results end in a slash even
// though the data folder is passed without one.
TEST(ProgramFolders, ChoosesInstalledOrPortableLayout)
{
    const std::string data = "/home/ann/.local/share/memvara-lite";
    // With the installed layout present, resources come from share beside bin and data goes to the
    // user folder, writable or not. Without it, resources come from the program's folder, and data
    // stays there only while that folder is writable.
    const struct
    {
        const char* exeDir;
        bool installedExists;
        bool writable;
        const char* resourceDir;
        const char* dataDir;
    } cases[] = {
        // Installed system-wide, and into a writable prefix: the notes never go into bin/.
        {"/usr/bin/", true, false, "/usr/share/memvara-lite/", "/home/ann/.local/share/memvara-lite/"},
        {"/home/ann/.local/bin", true, true, "/home/ann/.local/share/memvara-lite/",
         "/home/ann/.local/share/memvara-lite/"},
        // A portable folder (the build folder): everything beside the program while it is writable.
        {"/work/build/", false, true, "/work/build/", "/work/build/"},
        {"/media/cd/memvara", false, false, "/media/cd/memvara/", "/home/ann/.local/share/memvara-lite/"},
    };
    for (const auto& c : cases) {
        const ProgramFolders folders = chooseProgramFolders(c.exeDir, c.installedExists, c.writable, data);
        EXPECT_EQ(folders.resourceDir, c.resourceDir) << c.exeDir;
        EXPECT_EQ(folders.dataDir, c.dataDir) << c.exeDir;
    }
}

} // namespace
