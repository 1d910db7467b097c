// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir
{
public:
    // `mkdtemp` rewrites the six X's in place and creates the folder, so the pattern has to live
    // in a writable buffer.
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "memvara-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    // The `error_code` overload keeps the destructor from throwing when removal fails or the
    // folder is already gone.
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // Copies are forbidden because each copy would remove the same folder when it is destroyed.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending in a '/'.
    std::string path() const { return m_path.string() + "/"; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // The names of the files in the folder now.
    std::set<std::string> fileNames() const
    {
        std::set<std::string> names;
        // Lists only the top level of the folder; subfolders and symlinks appear under their own
        // names, without being entered or followed.
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads to the end in binary mode; a missing file gives an empty vector, because the stream
    // fails at once.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncates, so shorter new contents fully replace a longer old file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text)
{
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

inline std::string readText(const std::string& path)
{
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}
