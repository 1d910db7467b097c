// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/FileStamp.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new file
// whole: the bytes go to a temporary file in the same folder, which is flushed, synced and renamed
// over `path`. When `path` is a symbolic link, the file it names is replaced and the link stays.
// When `backupPath` is not empty, it afterwards holds the previous contents of `path` (if there was
// one, and it was not handed back: see SaveResult::unexpectedKeptAt). Returns 0 on success, -1 when the temporary file cannot be created, -2 when writing,
// syncing or renaming fails; on failure before the rename `path` is unchanged.
int saveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                   const std::string& backupPath = {});

// The temporary file of a save (and of a backup copy) is named `path` followed by this marker and
// six letters or digits.
inline constexpr std::string_view temporaryMarker = ".tmp-";
inline constexpr std::size_t temporaryRandomLength = 6;

// The outcome of a save: `code` as saveFileSafely returns it and, on failure, the system's reason
// (an errno value) taken from the call that failed. After a success, and after a failure to sync
// the folder once the new file had taken the name, `written` is the stamp of the
// new file, taken from the file itself before it took the name, so that a change another program
// makes right after the save never passes for this one; `replaced` is the stamp of the file the
// save replaced (kept as the backup when there is one), so that the caller can tell whether it was
// the version it expected.
struct SaveResult
{
    int code = 0;
    int reason = 0;
    FileStamp written;
    FileStamp replaced;
    // When the caller gave the version it expects to replace and the save replaced another file
    // (another program had put it there meanwhile): that file, whole, under a temporary name beside
    // the path, for the caller to move on. It does not become the backup. Empty otherwise, and where
    // the file system can neither swap names nor make hard links.
    std::string unexpectedKeptAt;
};

// Who may read a file a save creates (a file it replaces keeps its mode): the program's own files
// are the user's alone; a file made for the user to pass on (an exported note) gets the mode the
// user's umask gives new files.
enum class NewFileAccess
{
    OwnerOnly,
    FollowUmask,
};

// saveFileSafely, telling why a save failed.
SaveResult saveFileSafelyWithReason(const std::string& path, std::span<const std::uint8_t> bytes,
                                    const std::string& backupPath = {},
                                    NewFileAccess access = NewFileAccess::OwnerOnly);

// Gives the file's bytes piece by piece: each call returns the next piece, an empty one at the end.
// A piece stays valid until the next call.
using BytePieces = std::function<std::span<const std::uint8_t>()>;

// The same for a file written piece by piece, so that a large file is never whole in memory.
// `expected`, when it exists, is the version of `path` the caller means to replace (see
// SaveResult::unexpectedKeptAt).
int saveFileSafely(const std::string& path, const BytePieces& pieces, const std::string& backupPath = {});
SaveResult saveFileSafelyWithReason(const std::string& path, const BytePieces& pieces,
                                    const std::string& backupPath = {},
                                    NewFileAccess access = NewFileAccess::OwnerOnly,
                                    const FileStamp& expected = {});

// The file a path names in the end: the path itself, or where its symbolic links lead.
std::string linkTarget(const std::string& path);

// Syncs the folder that holds `path`, so that a rename or a new name in it is durable. False when
// the folder could not be synced.
bool syncFolderOf(const std::string& path);
