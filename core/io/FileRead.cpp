// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileRead.h"

#include "FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openRegularFile(const std::string& path, AtLink atLink)
{
    // What is no regular file is not even opened: opening a device can act on it (a tape rewinds,
    // a terminal could become the program's own).
    struct stat info
    {
    };
    const int found = atLink == AtLink::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (found != 0) {
        return -(errno != 0 ? errno : EIO);
    }
    if (atLink == AtLink::Refuse && S_ISLNK(info.st_mode)) {
        return -ELOOP;
    }
    if (!S_ISREG(info.st_mode)) {
        return -EINVAL;
    }
    // The name may have changed hands since: without O_NONBLOCK a FIFO put there now would wait
    // for a writer for ever, and the opened file's own type is what counts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                            (atLink == AtLink::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        return -(errno != 0 ? errno : EIO);
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -EINVAL;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FileReadResult readFileBytes(const std::string& path, std::size_t limit, AtLink atLink)
{
    FileReadResult result;
    const int fd = openRegularFile(path, atLink);
    if (fd < 0) {
        result.error = -fd;
        return result;
    }
    const FileDescriptor file(fd);
    constexpr std::size_t chunk = 64 * 1024;
    while (result.bytes.size() < limit) {
        const std::size_t want = std::min(chunk, limit - result.bytes.size());
        const std::size_t old = result.bytes.size();
        result.bytes.resize(old + want);
        const ssize_t got = ::read(file.get(), result.bytes.data() + old, want);
        if (got < 0 && errno == EINTR) {
            result.bytes.resize(old);
            continue;
        }
        if (got < 0) {
            result.bytes.resize(old);
            result.error = errno != 0 ? errno : EIO;
            break;
        }
        result.bytes.resize(old + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
    }
    return result;
}

FileReader::FileReader(const std::string& path, AtLink atLink) : m_file(openRegularFile(path, atLink))
{
    if (m_file.get() < 0) {
        m_error = -m_file.get();
    }
}

std::size_t FileReader::read(std::span<std::uint8_t> out)
{
    std::size_t got = 0;
    while (m_error == 0 && got < out.size()) {
        const ssize_t n = ::read(m_file.get(), out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            m_error = errno != 0 ? errno : EIO;
        } else if (n == 0) {
            break;
        }
        got += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return got;
}
