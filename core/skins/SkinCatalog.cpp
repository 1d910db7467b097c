// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinCatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives the part of `path` up to and including its last '/', so "a/b.vds" gives "a/". It is empty
// when there is no slash, and sameFolder then treats that as no folder at all.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool sameFolder(const std::string& a, const std::string& b)
{
    // An empty side never matches, so a bare file name or an empty shipped folder counts as lying
    // in neither folder.
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code ec;
    // weakly_canonical resolves links and "..", so "skins/../skins/" and "skins/" compare equal.
    // When the first path cannot be resolved, a plain lexical comparison is used instead.
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) {
        return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    }
    const fs::path cb = fs::weakly_canonical(b, ec);
    // A failure while resolving the second path counts as a different folder.
    return !ec && ca == cb;
}

bool hasSkinExtension(const std::string& name)
{
    const std::string ext = SkinCatalog::extension;
    // The name must be longer than the extension, so a file called just ".vds" is not taken.
    if (name.size() <= ext.size()) {
        return false;
    }
    // Only the name's characters are lowered before comparing with the lower-case extension, so
    // "A.VDS" matches.
    return std::equal(ext.begin(), ext.end(), name.end() - static_cast<std::ptrdiff_t>(ext.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

SkinInfo entryOf(const SkinFile& record, std::string path)
{
    // An entry built from a full record is never marked shipped. The built-in entry is the one
    // made with an empty path.
    return {record.tag,  record.kind,        record.layout,   record.version,
            record.name, record.versionText, std::move(path), false};
}

} // namespace

SkinCatalog::SkinCatalog(std::string skinDir, std::string shippedDir, const std::string& currentPath)
    : m_skinDir(std::move(skinDir)), m_shippedDir(std::move(shippedDir))
{
    std::error_code ec;
    // A failure to create the directory is ignored; the scan then finds nothing there.
    fs::create_directories(m_skinDir, ec);
    // loadCurrent must run before scan, because scanFolder marks the current index only for an
    // entry whose path matches a loaded m_currentPath.
    m_currentPath = currentPath;
    loadCurrent();
    scan();
}

void SkinCatalog::registerBuiltIn(SkinFile builtIn)
{
    m_builtIn = std::move(builtIn);
    // Inserting at the front moves every file entry up by one.
    m_entries.insert(m_entries.begin(), entryOf(m_builtIn, {}));
    m_hasBuiltIn = true;
    // A loaded current index moves along with its entry. Without a loaded file, the built-in entry
    // at 0 becomes current.
    m_currentIndex = m_loaded ? m_currentIndex + 1 : 0;
}

bool SkinCatalog::inOurFolders(const std::string& path) const
{
    const std::string folder = folderOf(path);
    return sameFolder(folder, m_skinDir) || sameFolder(folder, m_shippedDir);
}

void SkinCatalog::loadCurrent()
{
    m_loaded.reset();
    // A stored path outside both folders is forgotten. A path inside them that no longer exists is
    // kept here, and scan clears it because nothing was loaded.
    if (m_currentPath.empty() || !inOurFolders(m_currentPath)) {
        m_currentPath.clear();
        return;
    }
    std::error_code ec;
    if (!fs::exists(m_currentPath, ec)) {
        return;
    }
    auto record = std::make_unique<SkinFile>();
    // m_lastResult keeps the read's outcome, so a damaged current file can be reported while the
    // built-in look is in use.
    m_lastResult = readSkinFile(*record, m_currentPath);
    if (m_lastResult == SkinCode::ok) {
        m_loaded = std::move(record);
    }
}

void SkinCatalog::scan()
{
    // The index starts at the built-in entry, or at -1 when none is registered yet. scanFolder
    // overwrites it when it meets the loaded path.
    m_currentIndex = m_hasBuiltIn ? 0 : -1;
    scanFolder(m_skinDir, false);
    // The shipped folder is skipped when it is the skin directory itself, so no file is listed
    // twice.
    if (!m_shippedDir.empty() && !sameFolder(m_skinDir, m_shippedDir)) {
        scanFolder(m_shippedDir, true);
    }
    // A current file that is not listed (no skin of this program) is not kept in use.
    if (m_loaded &&
        (m_currentIndex < 0 || m_entries[static_cast<std::size_t>(m_currentIndex)].path.empty())) {
        m_loaded.reset();
        m_currentPath.clear();
        m_currentIndex = m_hasBuiltIn ? 0 : -1;
    }
    // m_currentPath stays set only while a file record is loaded.
    if (!m_loaded) {
        m_currentPath.clear();
    }
}

void SkinCatalog::scanFolder(const std::string& folder, bool shipped)
{
    std::vector<std::string> names;
    std::error_code ec;
    // Any iteration error ends the listing quietly, so an unreadable folder adds no entries.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        const std::string name = it->path().filename().string();
        // An entry whose status cannot be read counts as not a regular file and is skipped.
        if (hasSkinExtension(name) && it->is_regular_file(statusError)) {
            names.push_back(name);
        }
    }
    // Entries are sorted by file name, so the list order does not depend on the order the
    // directory returns.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        SkinInfo entry;
        entry.path = folder + name;
        // Only the header is read here. Files with a damaged header, or with another tag, kind,
        // layout or version, are left out.
        if (readSkinHeaderFile(entry, entry.path) != SkinCode::ok ||
            !isOurSkin(entry.tag, entry.kind, entry.layout, entry.version)) {
            continue;
        }
        entry.shipped = shipped;
        // The match is by exact path string, with this path built from the folder string and the
        // file name.
        if (m_loaded && entry.path == m_currentPath) {
            // The new entry's index is the list size before push_back.
            m_currentIndex = static_cast<int>(m_entries.size());
        }
        m_entries.push_back(std::move(entry));
    }
}

int SkinCatalog::select(int index)
{
    if (index == 0 && m_hasBuiltIn) {
        // Dropping the file record makes inUse() return m_builtIn.
        m_loaded.reset();
        m_currentIndex = 0;
        m_currentPath.clear();
        return SkinCode::ok;
    }
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        return SkinCode::badSize;
    }
    // Selecting the current entry again reads nothing.
    if (index == m_currentIndex) {
        return SkinCode::ok;
    }
    const SkinInfo& entry = m_entries[static_cast<std::size_t>(index)];
    auto record = std::make_unique<SkinFile>();
    // The file is read into a fresh record, and m_loaded is replaced only on success, so a failed
    // read leaves the skin in use as it was.
    int code = readSkinFile(*record, entry.path);
    if (code == SkinCode::ok && !isOurSkin(record->tag, record->kind, record->layout, record->version)) {
        code = SkinCode::notOurs; // the file was replaced after the listing
    }
    m_lastResult = code;
    if (code != SkinCode::ok) {
        return code;
    }
    m_loaded = std::move(record);
    m_currentIndex = index;
    m_currentPath = entry.path;
    return SkinCode::ok;
}

int SkinCatalog::rescan()
{
    // The built-in entry, if any, is kept; every file entry is dropped before the reload and scan.
    m_entries.erase(m_entries.begin() + (m_hasBuiltIn ? 1 : 0), m_entries.end());
    loadCurrent();
    scan();
    return SkinCode::ok;
}

int SkinCatalog::exportSkin(int index, const std::string& path)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        return SkinCode::badSize;
    }
    if (index == m_currentIndex) {
        // The current skin is written from the record in memory, which covers the built-in skin
        // when it is current.
        SkinFile record = inUse();
        return writeSkinFile(record, path);
    }
    const SkinInfo& entry = m_entries[static_cast<std::size_t>(index)];
    // Only the built-in entry has an empty path, so this is the built-in skin while another one is
    // current.
    if (entry.path.empty()) {
        return SkinCode::failed;
    }
    SkinFile record;
    const int code = readSkinFile(record, entry.path);
    if (code != SkinCode::ok) {
        return code;
    }
    return writeSkinFile(record, path);
}

SkinCatalog::Imported SkinCatalog::importSkin(const std::string& source)
{
    SkinFile record;
    const int code = readSkinFile(record, source);
    // A damaged copy could never be put on, so it is not taken in.
    if (code != SkinCode::ok) {
        return {code, -1};
    }
    if (!isOurSkin(record.tag, record.kind, record.layout, record.version)) {
        return {SkinCode::notOurs, -1};
    }
    // The sheet must be at least panelSheetWidth by panelSheetHeight.
    if (!sheetCoversPanel(record)) {
        return {SkinCode::badSize, -1};
    }
    // The copy keeps the source's file name; uniqueName adds a number only when that name is
    // already taken in the skin directory.
    const std::string target = uniqueName(m_skinDir + fs::path(source).filename().string());
    const int written = writeSkinFile(record, target);
    if (written != SkinCode::ok) {
        return {written, -1};
    }
    // The entry is appended without sorting and is not marked shipped; the next rescan puts it in
    // name order.
    m_entries.push_back(entryOf(record, target));
    return {SkinCode::ok, static_cast<int>(m_entries.size()) - 1};
}

std::string SkinCatalog::uniqueName(const std::string& wanted)
{
    const auto taken = [](const std::string& name) {
        std::error_code ec;
        // symlink_status also counts a dangling link as taken, so no new file is written over a
        // link.
        return fs::exists(fs::symlink_status(name, ec));
    };
    if (!taken(wanted)) {
        return wanted;
    }
    const fs::path path(wanted);
    const std::string folder = folderOf(wanted);
    const std::string base = path.stem().string();
    const std::string ext = path.extension().string();
    // Counting starts at 1 until a name is free. With "red.vds" and "red1.vds" present, "red2.vds"
    // is returned.
    for (unsigned n = 1;; ++n) {
        std::string name = folder + base + std::to_string(n) + ext;
        if (!taken(name)) {
            return name;
        }
    }
}

int SkinCatalog::indexOfPath(const std::string& path) const
{
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(path, ec);
    // An empty or unresolvable path matches no entry.
    if (ec || path.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string& listed = m_entries[i].path;
        // Entries are compared by resolved path, so another spelling of a listed file is still
        // found. The built-in entry, with its empty path, is skipped.
        if (!listed.empty() && fs::weakly_canonical(listed, ec) == wanted && !ec) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SkinCatalog::removable(int index) const
{
    // Index 0 is never removable.
    if (index <= 0 || index >= static_cast<int>(m_entries.size())) {
        return false;
    }
    const SkinInfo& entry = m_entries[static_cast<std::size_t>(index)];
    // The folder is checked against the current m_skinDir, so after setSkinDir an entry still
    // listed from the old directory is not removable.
    return !entry.shipped && !entry.path.empty() && sameFolder(folderOf(entry.path), m_skinDir);
}

int SkinCatalog::removeSkin(int index)
{
    if (!removable(index)) {
        return SkinCode::failed;
    }
    const std::string path = m_entries[static_cast<std::size_t>(index)].path;
    // The built-in skin is put in use first, so m_currentPath no longer names the file being
    // removed.
    if (index == m_currentIndex) {
        select(0);
    }
    std::error_code ec;
    // Only a plain file is removed: a folder or link put there under the skin's name stays.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
        // Nothing left at the path gives cut (already gone); something there that is not a plain
        // file gives failed.
        return fs::exists(fs::symlink_status(path, ec)) ? SkinCode::failed : SkinCode::cut;
    }
    return fs::remove(path, ec) && !ec ? SkinCode::ok : SkinCode::failed;
}

int SkinCatalog::startUpIndex(bool randomSkin, std::mt19937& random) const
{
    if (!randomSkin) {
        // A current index of -1 starts at 0.
        return std::max(m_currentIndex, 0);
    }
    const int count = static_cast<int>(m_entries.size());
    // With fewer than two entries there is nothing to draw, so 0 is returned.
    if (count < 2) {
        return 0;
    }
    // With 5 entries, for example, the draw is uniform over 0 to 3.
    return std::uniform_int_distribution<int>(0, count - 2)(random);
}

int SkinCatalog::refreshEntry(int index)
{
    // Index 0 is refused outright.
    if (index <= 0 || index >= static_cast<int>(m_entries.size())) {
        return SkinCode::failed;
    }
    SkinInfo& entry = m_entries[static_cast<std::size_t>(index)];
    // The header is read into the entry in place. readSkinHeader assigns only after both strings
    // are read, so a failure leaves the entry unchanged.
    return readSkinHeaderFile(entry, entry.path);
}

void SkinCatalog::setSkinDir(std::string skinDir)
{
    // Only the path changes. The directory is not created here, and the entries keep their old
    // paths until rescan().
    m_skinDir = std::move(skinDir);
}
