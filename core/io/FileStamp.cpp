// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileStamp.h"

#include <sys/stat.h>

namespace {

FileStamp fromStat(const struct stat& st)
{
    // Each field is filled and `exists` is set to true. Nanoseconds keep apart two same-size
    // writes within one second.
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

} // namespace

FileStamp fileStampOf(const std::string& path)
{
    struct stat st
    {
    };
    // Any failure of stat gives the all-zero stamp, so two missing files compare equal.
    return ::stat(path.c_str(), &st) == 0 ? fromStat(st) : FileStamp{};
}

FileStamp regularFileStampOf(const std::string& path)
{
    struct stat st
    {
    };
    // lstat reports a link itself, and S_ISREG then rejects it.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? fromStat(st) : FileStamp{};
}

FileStamp fileStampOf(int fd)
{
    struct stat st
    {
    };
    // The stamp is of the file as opened, even after its name was replaced.
    return ::fstat(fd, &st) == 0 ? fromStat(st) : FileStamp{};
}
