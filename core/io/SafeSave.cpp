#include "SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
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

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The renames are only durable once the folder entry itself is on disk.
void syncFolder(const std::string& path)
{
    FileDescriptor dir(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

// Keeps the previous file as the backup while `path` itself stays in place: a hard link when the
// file system has them, otherwise a rename that the caller undoes if the final rename fails.
enum class Backup
{
    None,
    Linked,
    Renamed
};

Backup makeBackup(const std::string& path, const std::string& backupPath)
{
    if (backupPath.empty() || ::access(path.c_str(), F_OK) != 0) {
        return Backup::None;
    }
    ::unlink(backupPath.c_str());
    if (::link(path.c_str(), backupPath.c_str()) == 0) {
        return Backup::Linked;
    }
    if (::rename(path.c_str(), backupPath.c_str()) == 0) {
        return Backup::Renamed;
    }
    return Backup::None;
}

} // namespace

int saveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                   const std::string& backupPath)
{
    std::vector<char> tempName(path.begin(), path.end());
    const std::string suffix = ".tmp-XXXXXX";
    tempName.insert(tempName.end(), suffix.begin(), suffix.end());
    tempName.push_back('\0');

    FileDescriptor file(::mkostemp(tempName.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return -1;
    }
    const std::string temp(tempName.data());
    struct stat old
    {
    };
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(file.get(), old.st_mode & 07777);
    }

    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        ::unlink(temp.c_str());
        return -2;
    }

    const Backup backup = makeBackup(path, backupPath);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        if (backup == Backup::Renamed) {
            ::rename(backupPath.c_str(), path.c_str());
        }
        return -2;
    }
    syncFolder(path);
    return 0;
}
