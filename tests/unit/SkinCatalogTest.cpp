// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"

#include "skins/SkinCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <sys/stat.h>

namespace {

// Builds an in-memory record. Kind 2 and version 1 are listed by the catalog; the listing test
// shows version 4 listed while kind 3 and version 0 are dropped.
SkinFile skinNamed(const std::u16string& name, std::int32_t kind = 2, std::int32_t version = 1)
{
    SkinFile record;
    record.name = name;
    record.versionText = u"1.0";
    record.kind = kind;
    record.version = version;
    // The smallest sheet that dresses the panel.
    record.width = panelSheetWidth;
    record.height = panelSheetHeight;
    // One pixel per cell. The product is taken in int before the cast to size_t.
    record.pixels.assign(static_cast<std::size_t>(record.width * record.height), 0x00808080);
    return record;
}

void writeSkin(const std::string& path, SkinFile record)
{
    // An ASSERT in a void helper only returns from the helper, so the calling test keeps running
    // after a failed write.
    ASSERT_EQ(writeSkinFile(record, path), SkinCode::ok);
}

SkinFile builtIn()
{
    // Every catalog registers this as entry 0. Its path stays empty, and it is the skin in use
    // whenever nothing else is.
    return skinNamed(u"Classic Skin");
}

// Names in the catalog's entry order, entry 0 first.
std::vector<std::u16string> names(const SkinCatalog& catalog)
{
    std::vector<std::u16string> out;
    for (const SkinInfo& e : catalog.entries()) {
        out.push_back(e.name);
    }
    return out;
}

// Changes one byte of the first pixel so that only the check value tells.
void damagePixels(const std::string& path)
{
    auto bytes = readBytes(path);
    // Flips one bit in the byte twenty from the end, ahead of the four-byte check value that
    // closes the file. Readers are expected to report badCheck rather than a size error.
    bytes[bytes.size() - 4 - 16] ^= 0x40;
    writeBytes(path, bytes);
}

} // namespace

TEST(SkinCatalog, ListsOnlySkinsOfThisProgram)
{
    TempDir dir;
    // The folder is nested so that the test below can show the constructor creating it with its
    // parents.
    const std::string skins = dir.path() + "a/b/Skins/";
    std::filesystem::create_directories(skins);
    writeSkin(skins + "Blue.vds", skinNamed(u"Blue"));
    // The upper-case ".VDS" is listed, so the extension match ignores case. "Blue.txt", a whole
    // skin, is not.
    writeSkin(skins + "Later.VDS", skinNamed(u"Later", 2, 4));
    writeSkin(skins + "Kind3.vds", skinNamed(u"Kind 3", 3));
    writeSkin(skins + "Version0.vds", skinNamed(u"Version 0", 2, 0));
    writeSkin(skins + "Blue.txt", skinNamed(u"Not a vds"));
    writeText(skins + "Garbage.vds", "this is no skin at all, only text");
    std::filesystem::create_directory(skins + "Folder.vds");
    // A FIFO under a skin's name must be passed over. The FIFO file test shows such files refused
    // without hanging.
    ASSERT_EQ(::mkfifo((skins + "Fifo.vds").c_str(), 0600), 0);

    SkinCatalog catalog(skins, "", "");
    catalog.registerBuiltIn(builtIn());
    // Built-in first, then the own files. Later (version 4) stays; Kind3, Version0, the text file,
    // the folder and the FIFO are dropped.
    EXPECT_EQ(names(catalog), (std::vector<std::u16string>{u"Classic Skin", u"Blue", u"Later"}));
    EXPECT_EQ(catalog.entries()[1].path, skins + "Blue.vds");
    EXPECT_EQ(catalog.entries()[0].path, "");
    // Nothing stored, so the built-in entry is current and no file skin is loaded.
    EXPECT_EQ(catalog.currentIndex(), 0);
    EXPECT_FALSE(catalog.fileSkinLoaded());
}

TEST(SkinCatalog, CreatesAMissingSkinDirectoryWithItsParents)
{
    TempDir dir;
    SkinCatalog catalog(dir.path() + "x/y/Skins/Main/", "", "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "x/y/Skins/Main/"));
}

TEST(SkinCatalog, TheStoredSkinIsTakenOnlyFromItsFoldersAndOnlyWhenWhole)
{
    TempDir dir;
    const std::string skins = dir.path() + "Skins/";
    const std::string shipped = dir.path() + "Shipped/";
    const std::string elsewhere = dir.path() + "Elsewhere/";
    for (const auto& folder : {skins, shipped, elsewhere}) {
        std::filesystem::create_directories(folder);
    }
    writeSkin(skins + "A.vds", skinNamed(u"A"));
    writeSkin(skins + "B.vds", skinNamed(u"B"));
    writeSkin(skins + "Broken.vds", skinNamed(u"Broken"));
    damagePixels(skins + "Broken.vds");
    writeSkin(skins + "Kind3.vds", skinNamed(u"Kind 3", 3));
    writeSkin(shipped + "Dark.vds", skinNamed(u"Dark"));
    // Same file name as a listed skin, but outside both folders. A stored path is matched by
    // folder and name, not by file name alone.
    writeSkin(elsewhere + "B.vds", skinNamed(u"Far"));

    // The stored path handed to the constructor, then the expected current index, current path and
    // lastResult once the catalog has tried to load it.
    struct Case
    {
        std::string stored;
        int index;
        std::string path;
        int lastResult;
    };
    // The entries are Classic 0, A 1, B 2, Broken 3, Dark 4, with shipped files after own ones.
    // The stored path must equal a listed path as text. Broken is listed from its header but fails
    // the full read, leaving lastResult badCheck. A gone or foreign file falls back to 0 with ok.
    const Case cases[] = {
        {skins + "B.vds", 2, skins + "B.vds", SkinCode::ok},
        {shipped + "Dark.vds", 4, shipped + "Dark.vds", SkinCode::ok},
        {dir.path() + "Skins/../Skins/A.vds", 0, "", SkinCode::ok}, // not the listed path
        {elsewhere + "B.vds", 0, "", SkinCode::ok},                 // outside: forgotten
        {skins + "Broken.vds", 0, "", SkinCode::badCheck},          // listed, but not whole
        {skins + "Kind3.vds", 0, "", SkinCode::ok},                 // read, but no skin of ours
        {skins + "Gone.vds", 0, "", SkinCode::ok},
    };
    for (const Case& c : cases) {
        SkinCatalog catalog(skins, shipped, c.stored);
        catalog.registerBuiltIn(builtIn());
        // The list does not depend on the stored path; only the current index does.
        EXPECT_EQ(names(catalog),
                  (std::vector<std::u16string>{u"Classic Skin", u"A", u"B", u"Broken", u"Dark"}));
        EXPECT_EQ(catalog.currentIndex(), c.index) << c.stored;
        EXPECT_EQ(catalog.currentPath(), c.path) << c.stored;
        // A file skin counts as loaded exactly when the current entry is not the built-in one.
        EXPECT_EQ(catalog.fileSkinLoaded(), c.index > 0) << c.stored;
        EXPECT_EQ(catalog.lastResult(), c.lastResult) << c.stored;
        EXPECT_EQ(catalog.inUse().name, names(catalog)[static_cast<std::size_t>(c.index)]) << c.stored;
    }
    SkinCatalog catalog(skins, shipped, "");
    // The shipped flag marks entries read from the second folder: the last entry, Dark, has it and
    // the first does not.
    EXPECT_TRUE(catalog.entries().back().shipped);
    EXPECT_FALSE(catalog.entries().front().shipped);
}

TEST(SkinCatalog, SelectReadsTheFileAndKeepsTheCurrentSkinOnFailure)
{
    TempDir dir;
    writeSkin(dir.file("A.vds"), skinNamed(u"A"));
    writeSkin(dir.file("B.vds"), skinNamed(u"B"));
    SkinCatalog catalog(dir.path(), "", "");
    catalog.registerBuiltIn(builtIn());

    // Entries are Classic 0, A 1, B 2.
    ASSERT_EQ(catalog.select(1), SkinCode::ok);
    EXPECT_EQ(catalog.currentPath(), dir.file("A.vds"));
    EXPECT_EQ(catalog.inUse().name, u"A");

    // The current index does no file work: its file may be gone.
    std::filesystem::remove(dir.file("A.vds"));
    EXPECT_EQ(catalog.select(1), SkinCode::ok);
    // With three entries, 3 and -1 are both out of range and report badSize.
    EXPECT_EQ(catalog.select(3), SkinCode::badSize);
    EXPECT_EQ(catalog.select(-1), SkinCode::badSize);

    damagePixels(dir.file("B.vds"));
    EXPECT_EQ(catalog.select(2), SkinCode::badCheck);
    // A failed read leaves the current index and the skin in use as they were.
    EXPECT_EQ(catalog.currentIndex(), 1);
    EXPECT_EQ(catalog.inUse().name, u"A");

    // Selecting 0 goes back to the built-in skin, with no file and an empty path.
    EXPECT_EQ(catalog.select(0), SkinCode::ok);
    EXPECT_FALSE(catalog.fileSkinLoaded());
    EXPECT_EQ(catalog.currentPath(), "");
    EXPECT_EQ(catalog.inUse().name, u"Classic Skin");
}

TEST(SkinCatalog, RescanForgetsWhatIsGoneOrOutside)
{
    TempDir dir;
    const std::string skins = dir.path() + "Skins/";
    std::filesystem::create_directories(skins);
    writeSkin(skins + "A.vds", skinNamed(u"A"));
    writeSkin(skins + "B.vds", skinNamed(u"B"));
    SkinCatalog catalog(skins, "", skins + "B.vds");
    catalog.registerBuiltIn(builtIn());
    ASSERT_EQ(catalog.currentIndex(), 2);

    writeSkin(skins + "0.vds", skinNamed(u"Zero"));
    // The new file appears only after rescan. The current skin is kept by its path, so B moves
    // from index 2 to 3 as Zero sorts in ahead.
    EXPECT_EQ(catalog.rescan(), SkinCode::ok);
    EXPECT_EQ(names(catalog), (std::vector<std::u16string>{u"Classic Skin", u"Zero", u"A", u"B"}));
    EXPECT_EQ(catalog.currentIndex(), 3);

    std::filesystem::remove(skins + "B.vds");
    catalog.rescan();
    // With B's file gone, rescan falls back to the built-in skin.
    EXPECT_EQ(catalog.currentIndex(), 0);
    EXPECT_EQ(catalog.currentPath(), "");

    // Entries are now Classic, Zero, A, so index 2 is A.
    ASSERT_EQ(catalog.select(2), SkinCode::ok);
    std::filesystem::create_directories(dir.path() + "Other/");
    catalog.setSkinDir(dir.path() + "Other/");
    // A lies outside the new directory, so it is dropped from the list and the built-in skin
    // becomes current.
    catalog.rescan();
    EXPECT_EQ(names(catalog), std::vector<std::u16string>{u"Classic Skin"});
    EXPECT_EQ(catalog.currentPath(), "");
}

TEST(SkinCatalog, ImportingTwiceGivesTwoFilesAndTwoEntries)
{
    TempDir dir;
    const std::string skins = dir.path() + "Skins/";
    std::filesystem::create_directories(dir.path() + "Downloads/");
    writeSkin(dir.path() + "Downloads/Blue.vds", skinNamed(u"Blue"));
    // The skin directory is not made beforehand; the constructor creates it.
    SkinCatalog catalog(skins, "", "");
    catalog.registerBuiltIn(builtIn());

    // Import copies the file into the skin directory. When the name is taken, a number goes before
    // the extension: Blue.vds, then Blue1.vds. The returned index is the new entry's position.
    const auto first = catalog.importSkin(dir.path() + "Downloads/Blue.vds");
    const auto second = catalog.importSkin(dir.path() + "Downloads/Blue.vds");
    EXPECT_EQ(first.code, SkinCode::ok);
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(second.code, SkinCode::ok);
    EXPECT_EQ(second.index, 2);
    EXPECT_EQ(catalog.entries()[1].path, skins + "Blue.vds");
    EXPECT_EQ(catalog.entries()[2].path, skins + "Blue1.vds");
    EXPECT_EQ(readBytes(skins + "Blue1.vds"), readBytes(dir.path() + "Downloads/Blue.vds"));
    // uniqueName counts on from the last name taken, so Blue2.vds, and leaves a free name
    // unchanged.
    EXPECT_EQ(SkinCatalog::uniqueName(skins + "Blue.vds"), skins + "Blue2.vds");
    EXPECT_EQ(SkinCatalog::uniqueName(skins + "Red.vds"), skins + "Red.vds");
}

TEST(SkinCatalog, ImportRefusesWhatIsNoWholeSkinOfOursAndWritesNothing)
{
    TempDir dir;
    const std::string skins = dir.path() + "Skins/";
    SkinFile otherTag = skinNamed(u"Tag");
    // Any tag other than the one the writer puts by default marks the file as no skin of ours.
    otherTag.tag = "vdXS";
    SkinFile otherLayout = skinNamed(u"Layout");
    otherLayout.layout = 2;
    writeSkin(dir.file("tag.vds"), otherTag);
    writeSkin(dir.file("layout.vds"), otherLayout);
    writeSkin(dir.file("kind.vds"), skinNamed(u"Kind", 3));
    writeSkin(dir.file("version.vds"), skinNamed(u"Version", 2, 0));
    writeSkin(dir.file("damaged.vds"), skinNamed(u"Damaged"));
    damagePixels(dir.file("damaged.vds"));
    // Whole skins of ours whose sheet could never dress the panel.
    for (const auto& [name, width, height] :
         {std::tuple{"narrow.vds", panelSheetWidth - 1, panelSheetHeight},
          std::tuple{"low.vds", panelSheetWidth, panelSheetHeight - 1}}) {
        SkinFile small = skinNamed(u"Small");
        small.width = width;
        small.height = height;
        // Keeps the pixel count equal to width times height so the writer accepts it. A mismatch
        // makes writeSkinFile return badSize.
        small.pixels.resize(static_cast<std::size_t>(width * height));
        writeSkin(dir.file(name), small);
    }
    SkinCatalog catalog(skins, "", "");
    catalog.registerBuiltIn(builtIn());

    // Tag, layout, kind and version give notOurs. A flipped pixel gives badCheck, a missing file
    // gives cut, and a sheet one pixel short either way gives badSize.
    const std::pair<const char*, int> cases[] = {
        {"tag.vds", SkinCode::notOurs},      {"layout.vds", SkinCode::notOurs},
        {"kind.vds", SkinCode::notOurs},     {"version.vds", SkinCode::notOurs},
        {"damaged.vds", SkinCode::badCheck}, {"missing.vds", SkinCode::cut},
        {"narrow.vds", SkinCode::badSize},   {"low.vds", SkinCode::badSize},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(catalog.importSkin(dir.file(name)).code, code) << name;
    }
    EXPECT_EQ(catalog.entries().size(), 1u);
    // The constructor made the folder, and each refused import leaves nothing in it, not even a
    // partial copy.
    EXPECT_TRUE(std::filesystem::is_empty(skins));
}

TEST(SkinCatalog, ExportWritesTheSkinInUseOrTheEntrysFile)
{
    TempDir dir;
    const std::string skins = dir.path() + "Skins/";
    std::filesystem::create_directories(skins);
    writeSkin(skins + "A.vds", skinNamed(u"A"));
    SkinCatalog catalog(skins, "", "");
    catalog.registerBuiltIn(builtIn());

    // The built-in skin while it is current: a whole file that imports again.
    ASSERT_EQ(catalog.exportSkin(0, dir.file("Classic.vds")), SkinCode::ok);
    const auto imported = catalog.importSkin(dir.file("Classic.vds"));
    ASSERT_EQ(imported.code, SkinCode::ok);
    EXPECT_EQ(catalog.entries()[static_cast<std::size_t>(imported.index)].name, u"Classic Skin");

    ASSERT_EQ(catalog.exportSkin(1, dir.file("A-copy.vds")), SkinCode::ok);
    // Exporting a file entry copies its bytes unchanged.
    EXPECT_EQ(readBytes(dir.file("A-copy.vds")), readBytes(skins + "A.vds"));

    ASSERT_EQ(catalog.select(1), SkinCode::ok);
    // Once A is in use, the built-in record is no longer held, so exporting 0 fails and writes no
    // file.
    EXPECT_EQ(catalog.exportSkin(0, dir.file("none.vds")), SkinCode::failed);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.vds")));
    // Index 9 lies outside the list and reports badSize.
    EXPECT_EQ(catalog.exportSkin(9, dir.file("none.vds")), SkinCode::badSize);
}

TEST(SkinCatalog, StartUpNeverDrawsTheLastEntry)
{
    struct Case
    {
        int files;
        std::set<int> drawn;
    };
    // One entry, two entries: always the built-in skin; three: the built-in or the first file.
    const Case cases[] = {{0, {0}}, {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}};
    for (const Case& c : cases) {
        TempDir dir;
        for (int i = 0; i < c.files; ++i) {
            writeSkin(dir.file("S" + std::to_string(i) + ".vds"), skinNamed(u"S"));
        }
        SkinCatalog catalog(dir.path(), "", "");
        catalog.registerBuiltIn(builtIn());
        std::set<int> seen;
        // Two hundred seeds are used so that every index that can be drawn shows up at least once.
        for (unsigned seed = 0; seed < 200; ++seed) {
            std::mt19937 random(seed);
            seen.insert(catalog.startUpIndex(true, random));
        }
        EXPECT_EQ(seen, c.drawn) << c.files << " files";
    }

    TempDir dir;
    writeSkin(dir.file("A.vds"), skinNamed(u"A"));
    SkinCatalog catalog(dir.path(), "", dir.file("A.vds"));
    catalog.registerBuiltIn(builtIn());
    std::mt19937 random(1);
    // Without the random draw, start-up keeps the stored skin, index 1.
    EXPECT_EQ(catalog.startUpIndex(false, random), 1);
}

TEST(SkinCatalog, RemovesOnlyFilesOfTheSkinDirectory)
{
    TempDir dir;
    const std::string skins = dir.path() + "Skins/";
    const std::string shipped = dir.path() + "Shipped/";
    std::filesystem::create_directories(skins);
    std::filesystem::create_directories(shipped);
    writeSkin(skins + "A.vds", skinNamed(u"A"));
    writeSkin(skins + "B.vds", skinNamed(u"B"));
    writeSkin(shipped + "S.vds", skinNamed(u"S"));
    SkinCatalog catalog(skins, shipped, skins + "B.vds");
    catalog.registerBuiltIn(builtIn());
    ASSERT_EQ(names(catalog), (std::vector<std::u16string>{u"Classic Skin", u"A", u"B", u"S"}));
    ASSERT_EQ(catalog.currentIndex(), 2);
    // indexOfPath resolves ".." and so finds A at 1, unlike the stored-path match in the
    // constructor. A path outside the folders gives -1.
    EXPECT_EQ(catalog.indexOfPath(dir.path() + "Skins/../Skins/A.vds"), 1);
    EXPECT_EQ(catalog.indexOfPath(dir.path() + "A.vds"), -1);

    struct Case
    {
        const char* what;
        int index;
        bool removable;
    };
    // Only entries whose files lie in the skin directory are removable. Index 4 is beyond the
    // list.
    const Case cases[] = {
        {"built-in", 0, false}, {"file", 1, true}, {"current", 2, true}, {"shipped", 3, false}, {"outside", 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalog.removable(c.index), c.removable) << c.what;
    }
    EXPECT_EQ(catalog.removeSkin(0), SkinCode::failed);
    // Refused removals report failed, and the shipped file stays on disk.
    EXPECT_EQ(catalog.removeSkin(3), SkinCode::failed);
    EXPECT_TRUE(std::filesystem::exists(shipped + "S.vds"));

    // The current skin goes back to the built-in one before its file goes.
    EXPECT_EQ(catalog.removeSkin(2), SkinCode::ok);
    EXPECT_FALSE(std::filesystem::exists(skins + "B.vds"));
    EXPECT_EQ(catalog.currentIndex(), 0);
    EXPECT_FALSE(catalog.fileSkinLoaded());

    // Gone behind the list's back: reported, nothing else touched.
    std::filesystem::remove(skins + "A.vds");
    // The entry's file was deleted outside the catalog, so removal reports cut.
    EXPECT_EQ(catalog.removeSkin(1), SkinCode::cut);
    // A folder under a listed name is no file to remove.
    std::filesystem::create_directories(skins + "A.vds");
    // A folder under the listed name reports failed and is left in place.
    EXPECT_EQ(catalog.removeSkin(1), SkinCode::failed);
    EXPECT_TRUE(std::filesystem::is_directory(skins + "A.vds"));

    catalog.rescan();
    // The folder named A.vds is not listed, and A and B are gone, leaving the built-in skin and
    // the shipped S.
    EXPECT_EQ(names(catalog), (std::vector<std::u16string>{u"Classic Skin", u"S"}));
}
