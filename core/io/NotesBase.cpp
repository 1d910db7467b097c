// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/NotesBase.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

// Makes `path` and every missing folder above it, for the user alone.
bool makeFolders(const std::string& path)
{
    // Each prefix that ends just before a slash is created in turn, and then the whole path, so
    // "/a/b" makes "/a" and then "/a/b". Starting at 1 keeps a leading slash from asking for an
    // empty name, and EEXIST counts as success so folders already there are passed over.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            const std::string part = path.substr(0, at);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string programStateFolder(const std::string& stateHome, const std::string& home)
{
    // Only an absolute $XDG_STATE_HOME counts; a relative one is ignored.
    if (!stateHome.empty() && stateHome.front() == '/') {
        return stateHome + "/memvara-lite";
    }
    // An empty result is what notesBasePath takes as no state folder, so it then gives back an
    // empty path as well.
    return home.empty() ? std::string() : home + "/.local/state/memvara-lite";
}

std::string notesBasePath(const std::string& stateFolder, const std::string& notesPath)
{
    if (stateFolder.empty()) {
        return {};
    }
    const auto slash = notesPath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : notesPath.substr(0, slash));
    // realpath allocates the name it returns, and the unique_ptr frees it. When the folder cannot
    // be resolved, the name as written is hashed instead, so the file chosen then depends on how
    // the path was spelt.
    const std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(folder.c_str(), nullptr),
                                                                &std::free);
    const std::string name = canonical ? canonical.get() : folder;
    // Each byte is XORed in and then multiplied, wrapping modulo 2^64, so one folder name always
    // gives the same 64-bit value.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    // The lowest nibble is written first, so the 16 digits are in reverse order: a hash ending in
    // 0x1f gives a name starting "f1".
    for (int nibble = 0; nibble < 16; ++nibble, hash >>= 4) {
        hex += digits[hash & 0x0F];
    }
    const std::string bases = stateFolder + "/bases";
    // The bases folder is created before its path is returned, and an empty result tells the
    // caller there is nowhere to keep a base.
    if (!makeFolders(bases)) {
        return {};
    }
    return bases + "/" + hex + ".lst";
}
