// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skins/SkinFile.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

// The skins a person can choose from and the one in use, without pictures: entry 0 is the built-in
// skin, the others are the accepted "*.vds" files of the skin directory and of the program's own
// skin folder (listed always, read-only for most users). Operations return SkinCode values.
class SkinCatalog
{
public:
    static constexpr const char* extension = ".vds";

    // `skinDir` (created with its parents when missing) and `shippedDir` end in '/'; `shippedDir`
    // may be empty or the same folder. `currentPath` is the stored current skin; it is read when
    // it lies in one of the two folders and forgotten otherwise. The list holds the scanned files
    // until registerBuiltIn() puts the built-in skin in front.
    SkinCatalog(std::string skinDir, std::string shippedDir, const std::string& currentPath);

    // Puts the built-in skin at entry 0. When no file skin was loaded, it becomes the current one.
    void registerBuiltIn(SkinFile builtIn);

    // Index 0: the built-in skin. Otherwise reads the entry's file; a failure keeps the current
    // skin and returns the read's code (badSize for an index outside the list).
    int select(int index);
    // Rebuilds the list from the folders and reads the current skin file again. Always ok.
    int rescan();
    // Writes the skin at `index` to `path`: the record in use for the current index, the entry's
    // file otherwise. badSize for an index outside the list, failed for the built-in skin while
    // another one is current.
    int exportSkin(int index, const std::string& path);

    struct Imported
    {
        int code = SkinCode::failed;
        int index = -1;
    };
    // Copies `source` into the skin directory under a unique name and lists it. notOurs when it
    // is no skin of this program, badSize when its sheet is too small to dress the panel (nothing
    // is written for either), cut when it cannot be read.
    Imported importSkin(const std::string& source);

    // The entry whose file is `path` (the same file by its full path), or -1.
    int indexOfPath(const std::string& path) const;
    // Whether the entry at `index` is a file of the skin directory itself, the only files a
    // delete may remove (never the built-in skin, never a shipped skin).
    bool removable(int index) const;
    // Removes the file of a removable entry; the built-in skin is put in use first when it is the
    // current one (the caller dresses the panel), and the list is left for rescan(). failed when
    // the entry may not be removed or the removal fails, cut when the file is already gone.
    int removeSkin(int index);

    // `wanted` if no such file exists, else the first free of base1.ext, base2.ext ...
    static std::string uniqueName(const std::string& wanted);

    // The index start-up puts on: with `randomSkin` one drawn from 0 to count - 2 (the last entry
    // is never drawn), otherwise the current index. 0 is the built-in look, which needs no work.
    int startUpIndex(bool randomSkin, std::mt19937& random) const;

    // The record in use: the loaded file skin, or the built-in record.
    const SkinFile& inUse() const { return m_loaded ? *m_loaded : m_builtIn; }
    const SkinFile* loaded() const { return m_loaded.get(); }
    const SkinFile& builtIn() const { return m_builtIn; }
    const std::vector<SkinInfo>& entries() const { return m_entries; }
    // Reads an entry's header again from its file (after an export over it); failed when it
    // cannot be read.
    int refreshEntry(int index);
    int currentIndex() const { return m_currentIndex; }
    const std::string& currentPath() const { return m_currentPath; }
    bool fileSkinLoaded() const { return m_loaded != nullptr; }
    int lastResult() const { return m_lastResult; }
    const std::string& skinDir() const { return m_skinDir; }
    // Points the catalog at another skin directory; call rescan() afterwards.
    void setSkinDir(std::string skinDir);

private:
    bool inOurFolders(const std::string& path) const;
    void loadCurrent();
    void scan();
    void scanFolder(const std::string& folder, bool shipped);

    std::string m_skinDir;
    std::string m_shippedDir;
    std::vector<SkinInfo> m_entries;
    std::string m_currentPath;
    std::unique_ptr<SkinFile> m_loaded;
    SkinFile m_builtIn;
    bool m_hasBuiltIn = false;
    int m_currentIndex = -1;
    int m_lastResult = SkinCode::ok;
};
