// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/MoveAside.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

std::string moveAside(const std::string& path, const std::string& suffix)
{
    // Through a symbolic link the file it names moves; the link stays for the next file.
    const std::string source = linkTarget(path);
    constexpr int maxAttempts = 10000;
    for (int i = 0; i < maxAttempts; ++i) {
        const std::string target = path + suffix + (i == 0 ? std::string() : std::to_string(i));
        // A hard link fails when the target exists, so nothing is ever replaced.
        if (::link(source.c_str(), target.c_str()) == 0) {
            ::unlink(source.c_str());
            syncFolderOf(target);
            syncFolderOf(source);
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        // No links on this file system: check, then rename.
        if (::access(target.c_str(), F_OK) == 0) {
            continue;
        }
        if (std::rename(source.c_str(), target.c_str()) != 0) {
            return {};
        }
        syncFolderOf(target);
        syncFolderOf(source);
        return target;
    }
    return {};
}

std::string copyAside(const std::string& path, const std::string& suffix)
{
    return copyAside(path, path, suffix);
}

std::string copyAside(const std::string& from, const std::string& path, const std::string& suffix)
{
    // A link to a symbolic link would be no copy: the file it names is linked.
    const std::string source = linkTarget(from);
    constexpr int maxAttempts = 10000;
    for (int i = 0; i < maxAttempts; ++i) {
        const std::string target = path + suffix + (i == 0 ? std::string() : std::to_string(i));
        if (::link(source.c_str(), target.c_str()) == 0) {
            syncFolderOf(target);
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (::access(target.c_str(), F_OK) == 0) {
            continue;
        }
        const FileReadResult old = readFileBytes(source);
        if (old.error != 0) {
            return {};
        }
        return saveFileSafely(target, old.bytes) == 0 ? target : std::string();
    }
    return {};
}
