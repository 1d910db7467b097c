// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/MoveAside.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

std::string moveAside(const std::string& path, const std::string& suffix)
{
    constexpr int maxAttempts = 10000;
    for (int i = 0; i < maxAttempts; ++i) {
        const std::string target = path + suffix + (i == 0 ? std::string() : std::to_string(i));
        // A hard link fails when the target exists, so nothing is ever replaced.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        // No links on this file system: check, then rename.
        if (::access(target.c_str(), F_OK) == 0) {
            continue;
        }
        return std::rename(path.c_str(), target.c_str()) == 0 ? target : std::string();
    }
    return {};
}

std::string copyAside(const std::string& path, const std::string& suffix)
{
    constexpr int maxAttempts = 10000;
    for (int i = 0; i < maxAttempts; ++i) {
        const std::string target = path + suffix + (i == 0 ? std::string() : std::to_string(i));
        if (::link(path.c_str(), target.c_str()) == 0) {
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (::access(target.c_str(), F_OK) == 0) {
            continue;
        }
        const FileReadResult old = readFileBytes(path);
        if (old.error != 0) {
            return {};
        }
        return saveFileSafely(target, old.bytes) == 0 ? target : std::string();
    }
    return {};
}
