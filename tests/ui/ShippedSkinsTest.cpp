// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "panel/MainPanel.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/PanelLook.h"
#include "skin/PanelSkin.h"
#include "skin/SkinSheetImage.h"
#include "sticker/StickerList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The folder name with a trailing slash, so a skin's file name can be appended directly to build
// its path.
const QString shippedDir = QStringLiteral(MEMVARA_SHIPPED_SKINS "/");

QStringList shippedSkins()
{
    // Lists only regular files ending in ".vds", sorted by name, so every test walks the shipped
    // skins in the same order.
    return QDir(shippedDir).entryList({QStringLiteral("*.vds")}, QDir::Files, QDir::Name);
}

SkinFile readShipped(const QString& name)
{
    // EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT macros need a void function. On a
    // failed read the test is marked failed with the file name, and the record is still returned
    // as readSkinFile left it.
    SkinFile record;
    EXPECT_EQ(readSkinFile(record, QFile::encodeName(shippedDir + name).toStdString()), SkinCode::ok)
        << name.toStdString();
    return record;
}

int opaquePixels(const QPixmap& picture)
{
    // Converting to ARGB32 lets qAlpha read every source format alike; only fully opaque pixels
    // (alpha 255) are counted, so half-transparent edges add nothing.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        }
    }
    return count;
}

QImage imageOf(const QIcon& icon)
{
    // Every icon is rendered at the same 14x14 size, so two icons compare equal exactly when they
    // draw the same pixels at that size.
    return icon.pixmap(QSize(14, 14)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The program started with the shipped skins beside it, `skinFile` stored and one note due now.
struct SkinnedDesktop : TestProgram
{
    explicit SkinnedDesktop(const QString& skinFile, const std::function<void(const QString&)>& prepare = {})
    {
        const QString skins = paths.dataDir + "Skins/Main/";
        QDir().mkpath(skins);
        for (const QString& name : shippedSkins()) {
            QFile::copy(shippedDir + name, skins + name);
        }
        // Runs after the shipped skins are copied and before the configuration is written, so a
        // case can derive its file from a copied skin, for example Broken.vds from Graphite.vds.
        if (prepare) {
            prepare(skins);
        }
        // The stored path is the copied file in the data folder, encoded with QFile::encodeName.
        // The lines end in CRLF.
        writeConfiguration("[Skins]\r\nFileName=" + QFile::encodeName(skins + skinFile) + "\r\n");
        writeNotes({stickerNote("Skinned")});
        // Kept rather than asserted here, so each test reports a failed start with its own
        // message.
        started = start();
    }

    // The panel as drawn, and the close glyph the open sticker shows.
    QImage panelPicture() const
    {
        return program->panel().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage stickerCloseGlyph() const
    {
        auto* button = sticker(0).findChild<QToolButton*>(QStringLiteral("CloseButton"));
        return imageOf(button->icon());
    }

    bool started = false;
};

// The title strip between the program's name and the title buttons shows only the background.
void expectTitleStripFrom(const QImage& panel, const QImage& sheet)
{
    // Samples rows 2 to 16 and every third column from 22 to 187. Panel pixel (x, y) must equal
    // sheet pixel (x, 44 + y); for example, panel (22, 2) is checked against sheet (22, 46).
    // ASSERT_EQ leaves only this helper at the first mismatch, not the calling test.
    for (int y = 2; y < 17; ++y) {
        for (int x = 22; x < 188; x += 3) {
            ASSERT_EQ(panel.pixel(x, y), sheet.pixel(x, 44 + y)) << x << "," << y;
        }
    }
}

// A linear scan by exact name: the first match wins when names repeat, and -1 means no entry has
// that name.
int indexOf(const SkinCatalog& catalog, const std::u16string& name)
{
    for (std::size_t i = 0; i < catalog.entries().size(); ++i) {
        if (catalog.entries()[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

TEST(ShippedSkins, EveryShippedSkinReadsWholeAndCutsIntoEveryPicture)
{
    const QStringList names = shippedSkins();
    ASSERT_GE(names.size(), 4);
    for (const QString& name : names) {
        const SkinFile record = readShipped(name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isOurSkin(record.tag, record.kind, record.layout, record.version));
        EXPECT_EQ(record.width, 308);
        EXPECT_EQ(record.height, 90);
        EXPECT_FALSE(record.name.empty());
        // The sheet's transparent colour is passed along, so pixels of that colour are cut out of
        // the glyphs.
        const PanelLook look = PanelLook::fromSheet(sheetImage(record), qtColour(record.transparent));
        EXPECT_EQ(look.background.size(), QSize(228, 46));
        // The background is 228 x 46 = 10488 pixels, and every one of them must be opaque.
        EXPECT_EQ(opaquePixels(look.background), 228 * 46);
        EXPECT_GT(opaquePixels(look.minimizeGlyph), 4);
        EXPECT_GT(opaquePixels(look.closeGlyph), 4);
        for (const QPixmap& glyph : look.buttonGlyphs) {
            EXPECT_GT(opaquePixels(glyph), 20);
        }
        // Exact counts, so a sheet with too few or too many pictures stops the test before the
        // picture checks.
        ASSERT_EQ(look.actionImages.size(), 12u);
        ASSERT_EQ(look.stickerGlyphs.size(), 11u);
        ASSERT_EQ(look.menuImages.size(), 17u);
        for (const auto* list : {&look.actionImages, &look.stickerGlyphs, &look.menuImages}) {
            for (const QPixmap& image : *list) {
                EXPECT_GT(opaquePixels(image), 10);
            }
        }
        EXPECT_FALSE(look.trayIcon.isNull());
    }
}

TEST(ShippedSkins, TheStoredSkinDressesThePanelAndStickersTakeEveryNewGlyph)
{
    SkinnedDesktop desktop(QStringLiteral("Graphite.vds"));
    ASSERT_TRUE(desktop.started);
    PanelSkin& skin = desktop.program->panelSkin();
    // Index 0 is the built-in skin, so a positive index means the stored file was loaded.
    ASSERT_GT(skin.catalog().currentIndex(), 0);
    EXPECT_EQ(skin.catalog().inUse().name, u"Graphite");
    const QImage graphite = sheetImage(readShipped(QStringLiteral("Graphite.vds")));
    expectTitleStripFrom(desktop.panelPicture(), graphite);

    // Builds the expected close glyph from a sheet alone: picture 0 of the sticker glyphs, in
    // state 0, rendered the way the sticker's button icon is.
    const auto closeGlyphOf = [](const QImage& sheet) {
        return imageOf(QIcon(stateOf(PanelLook::fromSheet(sheet).stickerGlyphs[0], 0)));
    };
    EXPECT_EQ(desktop.stickerCloseGlyph(), closeGlyphOf(graphite));

    // Switching while the sticker is open changes its buttons at once.
    ASSERT_EQ(skin.selectAndApply(0), SkinCode::ok);
    EXPECT_EQ(desktop.stickerCloseGlyph(), closeGlyphOf(classicSkinSheet()));
    expectTitleStripFrom(desktop.panelPicture(), classicSkinSheet());

    // Looked up by name. ASSERT_GT also rules out both -1 (not listed) and 0 (the built-in skin).
    const int paper = indexOf(skin.catalog(), u"Paper");
    ASSERT_GT(paper, 0);
    ASSERT_EQ(skin.selectAndApply(paper), SkinCode::ok);
    const QImage paperSheet = sheetImage(readShipped(QStringLiteral("Paper.vds")));
    EXPECT_EQ(desktop.stickerCloseGlyph(), closeGlyphOf(paperSheet));
    expectTitleStripFrom(desktop.panelPicture(), paperSheet);
}

TEST(ShippedSkins, AStoredSkinThatFailsToLoadLeavesTheBuiltInLook)
{
    struct Case
    {
        const char* what;
        std::function<void(const QString&)> prepare;
    };
    // Four ways the stored file can fail: two bytes overwritten at offset 2000 with the size
    // unchanged, the file cut to 5000 bytes, a folder in its place, and no file at all.
    const Case cases[] = {
        {"changed pixel",
         [](const QString& folder) {
             QFile::copy(folder + "Graphite.vds", folder + "Broken.vds");
             QFile file(folder + "Broken.vds");
             file.open(QIODevice::ReadWrite);
             file.seek(2000);
             file.write("\x55\x66", 2);
         }},
        {"cut file",
         [](const QString& folder) {
             QFile::copy(folder + "Graphite.vds", folder + "Broken.vds");
             QFile::resize(folder + "Broken.vds", 5000);
         }},
        {"folder", [](const QString& folder) { QDir().mkpath(folder + "Broken.vds"); }},
        {"missing", [](const QString&) {}},
    };
    // Each case starts a fresh program. Starting must still succeed, leave the built-in skin
    // current and draw the panel from the classic sheet.
    for (const Case& c : cases) {
        SkinnedDesktop desktop(QStringLiteral("Broken.vds"), c.prepare);
        ASSERT_TRUE(desktop.started) << c.what;
        EXPECT_EQ(desktop.program->panelSkin().catalog().currentIndex(), 0) << c.what;
        expectTitleStripFrom(desktop.panelPicture(), classicSkinSheet());
    }
}
