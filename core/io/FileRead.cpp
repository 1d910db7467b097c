#include "FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

FileReadResult readFileBytes(const std::string& path, std::size_t limit)
{
    FileReadResult result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = errno != 0 ? errno : EIO;
        return result;
    }
    constexpr std::size_t chunk = 64 * 1024;
    while (result.bytes.size() < limit) {
        const std::size_t want = std::min(chunk, limit - result.bytes.size());
        const std::size_t old = result.bytes.size();
        result.bytes.resize(old + want);
        const std::size_t got = std::fread(result.bytes.data() + old, 1, want, file.get());
        result.bytes.resize(old + got);
        if (got < want) {
            if (std::ferror(file.get())) {
                result.error = EIO;
            }
            break;
        }
    }
    return result;
}
