// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the program's resources (language files, sounds, skins, help) and the user's files are.
// Every folder ends in '/'.
struct ProgramFolders
{
    std::string resourceDir;
    std::string dataDir;
};

// The share folder an installation puts beside the program's bin folder:
// "/usr/bin/" -> "/usr/share/memvara-lite/".
std::string installedResourceDir(const std::string& exeDir);
// The lib folder of the program's own modules beside the bin folder:
// "/usr/bin/" -> "/usr/lib/memvara-lite/modules/".
std::string installedModuleDir(const std::string& exeDir);

// Chooses the folders for a program in `exeDir`. When installedResourceDir(exeDir) exists the
// program is installed: resources from there, the user's files in `userDataDir`. Otherwise it is a
// portable folder: resources beside the program, the user's files too when `exeDir` is writable.
ProgramFolders chooseProgramFolders(const std::string& exeDir, bool installedResourcesExist,
                                    bool exeDirWritable, const std::string& userDataDir);
