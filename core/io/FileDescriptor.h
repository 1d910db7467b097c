// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

// Owns a POSIX file descriptor and closes it once; a negative value owns nothing.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now; false when the close reported an error (for a written file, a lost write).
    bool close()
    {
        if (m_fd < 0) {
            return true;
        }
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }

private:
    int m_fd;
};
