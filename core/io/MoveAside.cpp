// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/MoveAside.h"

#include "io/FileRead.h"
#include "io/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int maxAttempts = 10000;

std::string numbered(const std::string& path, const std::string& suffix, int i)
{
    return path + suffix + (i == 0 ? std::string() : std::to_string(i));
}

// Taken by anything at all, a symbolic link too, even one that names nothing: a save or a rename
// to that name would replace the link or write to where it leads.
bool nameTaken(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

// Gives `source` the first free name of `path` + `suffix`, numbered. With `expected`, only while
// `source` is still that regular file: another file put under the name meanwhile stays.
std::string moveTo(const std::string& source, const std::string& path, const std::string& suffix,
                   const FileStamp& expected)
{
    for (int i = 0; i < maxAttempts; ++i) {
        const std::string target = numbered(path, suffix, i);
        // A hard link fails when the target exists, so nothing is ever replaced; on Linux it is a
        // second name of `source` itself, never of a file a link there names.
        if (::link(source.c_str(), target.c_str()) == 0) {
            if (expected.exists && !(regularFileStampOf(target) == expected)) {
                ::unlink(target.c_str());
                return {};
            }
            ::unlink(source.c_str());
            syncFolderOf(target);
            syncFolderOf(source);
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        // No links on this file system: check, then rename.
        if (nameTaken(target)) {
            continue;
        }
        if ((expected.exists && !(regularFileStampOf(source) == expected)) ||
            std::rename(source.c_str(), target.c_str()) != 0) {
            return {};
        }
        syncFolderOf(target);
        syncFolderOf(source);
        return target;
    }
    return {};
}

// Keeps a copy of `source` under the first free name of `path` + `suffix`, numbered.
std::string copyTo(const std::string& source, const std::string& path, const std::string& suffix,
                   AtLink atLink)
{
    if (atLink == AtLink::Refuse && !regularFileStampOf(source).exists) {
        return {};
    }
    for (int i = 0; i < maxAttempts; ++i) {
        const std::string target = numbered(path, suffix, i);
        if (::link(source.c_str(), target.c_str()) == 0) {
            // A link put in place of `source` since the check would be no copy.
            if (atLink == AtLink::Refuse && !regularFileStampOf(target).exists) {
                ::unlink(target.c_str());
                return {};
            }
            syncFolderOf(target);
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (nameTaken(target)) {
            continue;
        }
        const FileReadResult old = readFileBytes(source, SIZE_MAX, atLink);
        if (old.error != 0) {
            return {};
        }
        return saveFileSafely(target, old.bytes) == 0 ? target : std::string();
    }
    return {};
}

} // namespace

std::string moveAside(const std::string& path, const std::string& suffix)
{
    // Through a symbolic link the file it names moves; the link stays for the next file.
    return moveTo(linkTarget(path), path, suffix, {});
}

std::string moveFileAside(const std::string& path, const std::string& suffix, const FileStamp& expected)
{
    if (!expected.exists || !(regularFileStampOf(path) == expected)) {
        return {};
    }
    return moveTo(path, path, suffix, expected);
}

std::string copyAside(const std::string& path, const std::string& suffix)
{
    // A link to a symbolic link would be no copy: the file it names is linked.
    return copyTo(linkTarget(path), path, suffix, AtLink::Follow);
}

std::string copyAside(const std::string& from, const std::string& path, const std::string& suffix)
{
    return copyTo(from, path, suffix, AtLink::Refuse);
}
