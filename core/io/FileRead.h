#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Result of reading a file: `error` is 0 on success, otherwise the errno of the failed open or read
// (ENOENT for a missing file). `bytes` holds what was read.
struct FileReadResult
{
    int error = 0;
    std::vector<std::uint8_t> bytes;
};

// Reads at most `limit` bytes from the start of the file.
FileReadResult readFileBytes(const std::string& path, std::size_t limit = SIZE_MAX);
