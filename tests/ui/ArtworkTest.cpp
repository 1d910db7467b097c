// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"
#include "skin/ClassicSkinSheet.h"
#include "skin/NotePatterns.h"
#include "skin/PanelLook.h"

#include <QResource>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

// The sheet's transparent key colour. Where the pixel tests compare against it they mask with
// RGB_MASK, so alpha plays no part.
constexpr QRgb magenta = qRgb(255, 0, 255);

// The skin-sheet layout written out by hand, so that a wrong place in the code shows up here.
// Pieces with two states are listed as their two halves.
std::vector<QRect> sheetPictures()
{
    // At y 0, seventeen 14 x 14 menu images in a row. At y 14, nine single 16 x 16 glyphs and
    // three 32-wide two-state pieces. At y 30, eleven 28-wide sticker glyphs, split into 14-wide
    // halves. At y 44, the background and two 10 x 10 marks. That makes 57 rectangles in all.
    std::vector<QRect> pictures;
    for (int i = 0; i < 17; ++i) {
        pictures.emplace_back(14 * i, 0, 14, 14);
    }
    for (int x : {0, 16, 32, 48, 64, 80, 96, 208, 224}) {
        pictures.emplace_back(x, 14, 16, 16);
    }
    for (int x : {112, 144, 176}) {
        pictures.emplace_back(x, 14, 16, 16);
        pictures.emplace_back(x + 16, 14, 16, 16);
    }
    for (int j = 0; j < 11; ++j) {
        pictures.emplace_back(28 * j, 30, 14, 14);
        pictures.emplace_back(28 * j + 14, 30, 14, 14);
    }
    pictures.emplace_back(0, 44, 228, 46);
    pictures.emplace_back(228, 44, 10, 10);
    pictures.emplace_back(238, 44, 10, 10);
    return pictures;
}

bool covered(QPoint at)
{
    // The list is rebuilt on every call, and the stray-pixel test calls this for each of the 308 x
    // 90 pixels.
    for (const QRect& r : sheetPictures()) {
        if (r.contains(at)) {
            return true;
        }
    }
    return false;
}

int opaquePixels(const QImage& image, const QRect& r)
{
    int count = 0;
    // QRect right() and bottom() are inclusive, so the loops visit exactly width x height pixels,
    // 196 for a 14 x 14 cell.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            count += (image.pixel(x, y) & RGB_MASK) != (magenta & RGB_MASK);
        }
    }
    return count;
}

QImage imageOf(const QPixmap& pixmap)
{
    // Converting to ARGB32 makes pixel() return values that compare with qRgb colours, whatever
    // the pixmap's native format.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The one colour every pixel has, or 0 (transparent black) when they differ.
QRgb uniformColour(const QPixmap& pixmap)
{
    const QImage image = imageOf(pixmap);
    // A picture that is entirely transparent black also returns 0, the same as a mixed one.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return 0;
            }
        }
    }
    return first;
}

// A note colour value is red + 256 x green + 65536 x blue.
QRgb fromNoteColour(std::uint32_t value)
{
    // Example: 0x00C0B0A0 gives red 0xA0, green 0xB0, blue 0xC0.
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QRgb mostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    // The map iterates in ascending colour value and only a strictly greater count replaces the
    // best, so on a tie the smallest colour value wins; an empty image gives 0.
    QRgb best = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

int difference(QRgb a, QRgb b)
{
    // Sum of the absolute red, green and blue differences, 0 to 765, alpha ignored. Example:
    // (10,20,30) against (40,50,60) gives 90.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// How different column (or row) `a` is from `b` over the whole tile.
int lineDifference(const QImage& tile, int a, int b, bool columns)
{
    int sum = 0;
    // Both directions loop over tile.height(), so the tile must be square; the note patterns are
    // 20 or 40 pixels on a side.
    for (int i = 0; i < tile.height(); ++i) {
        sum += columns ? difference(tile.pixel(a, i), tile.pixel(b, i))
                       : difference(tile.pixel(i, a), tile.pixel(i, b));
    }
    return sum;
}

TEST(ArtworkClassicSheetTest, IsOneRgbSheetOf308By90)
{
    const QImage sheet = classicSkinSheet();
    EXPECT_EQ(sheet.size(), QSize(308, 90));
    // RGB32 carries no alpha; transparency comes only from the magenta key when pieces are cut.
    EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
}

// The program carries the sheet as the build drew it, read in place rather than drawn at start.
TEST(ArtworkClassicSheetTest, TheCarriedSheetIsTheDrawnOneReadInPlace)
{
    for (int scale = 1; scale <= 3; ++scale) {
        SCOPED_TRACE(scale);
        // Each scale from 1 to 3 has its own embedded resource of raw RGB32 pixels.
        const QResource carriedPixels(QStringLiteral(":/classic-sheet/%1.rgb32").arg(scale));
        ASSERT_TRUE(carriedPixels.isValid());
        const QImage carried = classicSkinSheet(scale);
        const QImage drawn = drawClassicSkinSheet(scale);
        // Equal pointers mean the image wraps the resource's bytes rather than a copy of them.
        EXPECT_EQ(carried.constBits(), carriedPixels.data());
        EXPECT_EQ(carried.devicePixelRatio(), drawn.devicePixelRatio());
        EXPECT_EQ(carried.format(), drawn.format());
        // The pixels must match a fresh drawing at the same scale, so the embedded data cannot
        // drift from the drawing code.
        EXPECT_EQ(carried, drawn);
    }
}

TEST(ArtworkClassicSheetTest, EveryPictureIsDrawnInItsPlace)
{
    const QImage sheet = classicSkinSheet();
    for (const QRect& r : sheetPictures()) {
        // A glyph fills at least a tenth of its cell; the thinnest, the 10 x 10 close mark, does.
        EXPECT_GE(opaquePixels(sheet, r), r.width() * r.height() / 10) << r.x() << "," << r.y();
    }
}

TEST(ArtworkClassicSheetTest, PanelBackgroundHasNoTransparentPixel)
{
    const QImage sheet = classicSkinSheet();
    const QRect background(0, 44, 228, 46);
    // All 228 x 46 = 10488 background pixels must differ from magenta.
    EXPECT_EQ(opaquePixels(sheet, background), background.width() * background.height());
}

TEST(ArtworkClassicSheetTest, EverythingOutsideThePicturesIsMagenta)
{
    const QImage sheet = classicSkinSheet();
    int strays = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Compares whole pixel values; RGB32 and qRgb both carry alpha 0xFF, so a stray pixel
            // is one whose colour is not magenta.
            if (!covered({x, y}) && sheet.pixel(x, y) != magenta) {
                ++strays;
            }
        }
    }
    EXPECT_EQ(strays, 0);
}

TEST(ArtworkClassicSheetTest, TwoStatePicturesShowTwoDifferentStates)
{
    const QImage sheet = classicSkinSheet();
    // The three 32-wide button pieces and the eleven 28-wide sticker pieces, each compared as its
    // left half against its right half.
    std::vector<QRect> twoStates = {{112, 14, 32, 16}, {144, 14, 32, 16}, {176, 14, 32, 16}};
    for (int j = 0; j < 11; ++j) {
        twoStates.emplace_back(28 * j, 30, 28, 14);
    }
    for (const QRect& r : twoStates) {
        const int half = r.width() / 2;
        EXPECT_NE(sheet.copy(r.x(), r.y(), half, r.height()),
                  sheet.copy(r.x() + half, r.y(), half, r.height()))
            << r.x() << "," << r.y();
    }
}

TEST(ArtworkClassicSheetTest, PicturesDifferFromEachOther)
{
    const QImage sheet = classicSkinSheet();
    const std::vector<QRect> pictures = sheetPictures();
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            // Only pictures of the same size are compared, since images of different sizes are
            // never equal anyway.
            if (pictures[a].size() == pictures[b].size()) {
                EXPECT_NE(sheet.copy(pictures[a]), sheet.copy(pictures[b]))
                    << pictures[a].x() << "," << pictures[a].y() << " and " << pictures[b].x() << ","
                    << pictures[b].y();
            }
        }
    }
}

// A sheet whose every piece (every state of it) is one solid colour of its own.
struct ColouredSheet
{
    // Starts as all magenta, so any area outside a picture keeps the key colour.
    QImage sheet{308, 90, QImage::Format_RGB32};
    std::map<std::pair<int, int>, QRgb> colourAt; // top-left corner of a picture -> its colour

    ColouredSheet()
    {
        sheet.fill(magenta);
        int k = 1;
        for (const QRect& r : sheetPictures()) {
            // Picture k, counting from 1, gets (k, 255 - k, k x 37 mod 256); k = 1 gives (1, 254,
            // 37). Red runs from 1 to 57, so every colour is unique and none is magenta.
            const QRgb colour = qRgb(k, 255 - k, (k * 37) % 256);
            ++k;
            // Keyed by top-left corner: the two halves of a two-state piece have different
            // corners, so each half gets its own colour.
            colourAt[{r.x(), r.y()}] = colour;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    sheet.setPixel(x, y, colour);
                }
            }
        }
    }
    // at() throws std::out_of_range for a point that is no picture's corner, which fails the test.
    QRgb at(int x, int y) const { return colourAt.at({x, y}); }
};

TEST(ArtworkPanelLookTest, CutsEveryPieceFromItsPlace)
{
    const ColouredSheet coloured;
    const PanelLook look = PanelLook::fromSheet(coloured.sheet);
    const auto c = [&](int x, int y) { return coloured.at(x, y); };

    struct Expectation
    {
        const char* name;
        QPixmap picture;
        QRgb colour;
    };
    // Button 3 and the tray icon are both expected from (0, 14). Buttons 4 to 8 skip x = 16, which
    // only the action images use.
    std::vector<Expectation> expected = {
        {"background", look.background, c(0, 44)},     {"minimise", look.minimizeGlyph, c(228, 44)},
        {"close", look.closeGlyph, c(238, 44)},        {"button 3", look.buttonGlyphs[0], c(0, 14)},
        {"button 4", look.buttonGlyphs[1], c(32, 14)}, {"button 5", look.buttonGlyphs[2], c(48, 14)},
        {"button 6", look.buttonGlyphs[3], c(64, 14)}, {"button 7", look.buttonGlyphs[4], c(80, 14)},
        {"button 8", look.buttonGlyphs[5], c(96, 14)}, {"tray icon", look.trayIcon.pixmap(16, 16), c(0, 14)},
    };
    // buttonGlyphs 6 to 8 are the two-state pieces; stateOf 0 is expected from the left half and 1
    // from the right half.
    const int doubleX[3] = {112, 144, 176};
    for (int i = 0; i < 3; ++i) {
        const QPixmap& glyph = look.buttonGlyphs[static_cast<std::size_t>(6 + i)];
        expected.push_back({"double glyph, normal", stateOf(glyph, 0), c(doubleX[i], 14)});
        expected.push_back({"double glyph, disabled", stateOf(glyph, 1), c(doubleX[i] + 16, 14)});
    }
    // Action images: two tray pictures, the first states of buttons 4..11, minimise, close.
    const int actionX[12] = {0, 16, 32, 48, 64, 80, 96, 112, 144, 176, 208, 224};
    for (std::size_t i = 0; i < 12; ++i) {
        expected.push_back({"action image", look.actionImages.at(i), c(actionX[i], 14)});
    }
    for (std::size_t i = 0; i < 17; ++i) {
        expected.push_back({"menu image", look.menuImages.at(i), c(14 * static_cast<int>(i), 0)});
    }
    for (std::size_t j = 0; j < 11; ++j) {
        const int x = 28 * static_cast<int>(j);
        expected.push_back({"sticker glyph, normal", stateOf(look.stickerGlyphs.at(j), 0), c(x, 30)});
        expected.push_back({"sticker glyph, pressed", stateOf(look.stickerGlyphs.at(j), 1), c(x + 14, 30)});
    }

    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(uniformColour(expected[i].picture), expected[i].colour) << expected[i].name << " #" << i;
    }
    // The counts are checked after the colours; a shorter list would already have thrown from at()
    // above.
    EXPECT_EQ(look.actionImages.size(), 12u);
    EXPECT_EQ(look.stickerGlyphs.size(), 11u);
    EXPECT_EQ(look.menuImages.size(), 17u);
}

TEST(ArtworkPanelLookTest, PiecesHaveTheirSizes)
{
    const PanelLook look = PanelLook::fromSheet(classicSkinSheet());
    EXPECT_EQ(look.background.size(), QSize(228, 46));
    EXPECT_EQ(look.minimizeGlyph.size(), QSize(10, 10));
    EXPECT_EQ(look.closeGlyph.size(), QSize(10, 10));
    for (std::size_t i = 0; i < look.buttonGlyphs.size(); ++i) {
        // Index 6 and above, buttons 9 to 11, hold two 16-wide states side by side.
        EXPECT_EQ(look.buttonGlyphs[i].size(), i >= 6 ? QSize(32, 16) : QSize(16, 16)) << "button " << i + 3;
    }
    for (const QPixmap& p : look.actionImages) {
        EXPECT_EQ(p.size(), QSize(16, 16));
    }
    for (const QPixmap& p : look.stickerGlyphs) {
        EXPECT_EQ(p.size(), QSize(28, 14));
        // A sticker glyph's second state is its right 14 x 14 half.
        EXPECT_EQ(stateOf(p, 1).size(), QSize(14, 14));
    }
    for (const QPixmap& p : look.menuImages) {
        EXPECT_EQ(p.size(), QSize(14, 14));
    }
    EXPECT_FALSE(look.trayIcon.isNull());
}

// Every piece but the background: transparent exactly where the sheet has the transparent colour,
// the sheet's own colour everywhere else.
void expectKeyedCut(const QImage& sheet, const PanelLook& look, QRgb transparent)
{
    // A sample of pieces rather than all of them: two marks, one two-state button, the first and
    // last action images, plus every menu image and sticker glyph.
    std::vector<std::pair<QPixmap, QRect>> pieces = {
        {look.minimizeGlyph, {228, 44, 10, 10}},       {look.closeGlyph, {238, 44, 10, 10}},
        {look.buttonGlyphs[7], {144, 14, 32, 16}},     {look.actionImages.at(0), {0, 14, 16, 16}},
        {look.actionImages.at(11), {224, 14, 16, 16}},
    };
    for (int i = 0; i < 17; ++i) {
        pieces.emplace_back(look.menuImages.at(static_cast<std::size_t>(i)), QRect(14 * i, 0, 14, 14));
    }
    for (int j = 0; j < 11; ++j) {
        pieces.emplace_back(look.stickerGlyphs.at(static_cast<std::size_t>(j)), QRect(28 * j, 30, 28, 14));
    }
    for (const auto& [pixmap, place] : pieces) {
        const QImage image = imageOf(pixmap);
        int wrong = 0;
        for (int y = 0; y < place.height(); ++y) {
            for (int x = 0; x < place.width(); ++x) {
                // The sheet pixel is forced opaque so it can be compared whole with an opaque cut
                // pixel; the key test looks only at its RGB.
                const QRgb source = sheet.pixel(place.x() + x, place.y() + y) | 0xFF000000;
                const QRgb cut = image.pixel(x, y);
                const bool clear = (source & RGB_MASK) == (transparent & RGB_MASK);
                // A keyed pixel only needs alpha 0, its RGB is not checked; any other pixel must
                // equal the sheet's colour exactly, with full alpha.
                wrong += clear ? qAlpha(cut) != 0 : cut != source;
            }
        }
        EXPECT_EQ(wrong, 0) << place.x() << "," << place.y();
    }
}

TEST(ArtworkPanelLookTest, TurnsMagentaIntoAlpha)
{
    const QImage sheet = classicSkinSheet();
    const PanelLook look = PanelLook::fromSheet(sheet);
    expectKeyedCut(sheet, look, magenta);
    // The round menu images leave their corners transparent.
    EXPECT_EQ(qAlpha(imageOf(look.menuImages[0]).pixel(0, 0)), 0);
    // The background keeps full alpha even in its corner, unlike the round menu images.
    EXPECT_EQ(imageOf(look.background).pixel(0, 0) >> 24, 0xFFu);
}

TEST(ArtworkPanelLookTest, HonoursAnotherTransparentColour)
{
    const QRgb key = qRgb(0, 255, 0);
    QImage sheet = classicSkinSheet();
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Swap the roles: magenta becomes a picture colour, green the key.
            if (sheet.pixel(x, y) == magenta || (x + y) % 7 == 0) {
                sheet.setPixel(x, y, sheet.pixel(x, y) == magenta ? key : magenta);
            }
        }
    }
    expectKeyedCut(sheet, PanelLook::fromSheet(sheet, key), key);
}

TEST(ArtworkPanelLookTest, StateOfSplitsIntoHalves)
{
    QImage twoStates(28, 14, QImage::Format_ARGB32);
    // The left half is (10,20,30) and the right half is (40,50,60), so each state has one known
    // colour.
    twoStates.fill(qRgb(10, 20, 30));
    for (int y = 0; y < 14; ++y) {
        for (int x = 14; x < 28; ++x) {
            twoStates.setPixel(x, y, qRgb(40, 50, 60));
        }
    }
    const QPixmap pixmap = QPixmap::fromImage(twoStates);
    EXPECT_EQ(uniformColour(stateOf(pixmap, 0)), qRgb(10, 20, 30));
    EXPECT_EQ(uniformColour(stateOf(pixmap, 1)), qRgb(40, 50, 60));
    EXPECT_EQ(stateOf(pixmap, 1).size(), QSize(14, 14));
}

// Every piece of a look with its place on a sheet at 1x.
std::vector<std::pair<QPixmap, QRect>> piecesOf(const PanelLook& look)
{
    // Places here come from the SkinSheet constants rather than the hand-written layout above.
    // buttonGlyphs index button - 3 maps buttons 4 to 11 onto indexes 1 to 8; only four of the
    // action images are taken.
    std::vector<std::pair<QPixmap, QRect>> pieces = {
        {look.background, SkinSheet::background},
        {look.minimizeGlyph, SkinSheet::minimizeGlyph},
        {look.closeGlyph, SkinSheet::closeGlyph},
        {look.actionImages.at(0), SkinSheet::actionImage(0)},
        {look.actionImages.at(1), SkinSheet::actionImage(1)},
        {look.actionImages.at(10), SkinSheet::actionImage(10)},
        {look.actionImages.at(11), SkinSheet::actionImage(11)},
    };
    for (int button = 4; button <= 11; ++button) {
        pieces.emplace_back(look.buttonGlyphs.at(static_cast<std::size_t>(button - 3)),
                            SkinSheet::buttonGlyph(button));
    }
    for (int i = 0; i < SkinSheet::menuImageCount; ++i) {
        pieces.emplace_back(look.menuImages.at(static_cast<std::size_t>(i)), SkinSheet::menuImage(i));
    }
    for (int j = 0; j < SkinSheet::stickerGlyphCount; ++j) {
        pieces.emplace_back(look.stickerGlyphs.at(static_cast<std::size_t>(j)), SkinSheet::stickerGlyph(j));
    }
    return pieces;
}

QImage premultiplied(const QPixmap& pixmap)
{
    // Premultiplying gives every fully transparent pixel the same value, whatever colour it hid.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage resized(const QImage& image, QSize size)
{
    // Scales to the exact size, distorting the aspect if needed, with smoothing.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean difference per channel of two premultiplied images of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Each pixel adds its RGB difference plus its alpha difference. The two images must be
            // the same size, since b is read at a's coordinates.
            sum += difference(p, q) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    // Divided by four channels per pixel, the result is a mean on the 0 to 255 scale.
    return sum / (4.0 * a.width() * a.height());
}

// How steep the strongest edges are: the mean of the largest tenth of the steps between
// neighbouring pixels, in brightness over black. A picture scaled up spreads each edge over more
// pixels and so has gentler steps than one drawn at that size.
double edgeSteepness(const QImage& image)
{
    std::vector<int> steps;
    // Each pixel except those in the last row and last column contributes a horizontal and a
    // vertical step. A 10 x 10 image gives 162 steps, so the strongest 16 are averaged.
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            const int here = qGray(image.pixel(x, y));
            steps.push_back(std::abs(here - qGray(image.pixel(x + 1, y))));
            steps.push_back(std::abs(here - qGray(image.pixel(x, y + 1))));
        }
    }
    std::sort(steps.begin(), steps.end(), std::greater<>());
    const std::size_t strongest = std::max<std::size_t>(1, steps.size() / 10);
    double sum = 0;
    for (std::size_t i = 0; i < strongest; ++i) {
        sum += steps[i];
    }
    return sum / static_cast<double>(strongest);
}

TEST(ArtworkHighDpiTest, PiecesHoldTheRatiosPixels)
{
    for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        const PanelLook drawn = classicLook(ratio);
        // Two routes to the same ratio: classicLook draws at it, while fromSheet scales the 1x
        // sheet.
        const PanelLook scaled = PanelLook::fromSheet(classicSkinSheet(), magenta, ratio);
        for (const PanelLook* look : {&drawn, &scaled}) {
            EXPECT_EQ(look->devicePixelRatio, ratio);
            for (const auto& [pixmap, place] : piecesOf(*look)) {
                SCOPED_TRACE(testing::Message()
                             << "ratio " << ratio << " at " << place.x() << "," << place.y());
                EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
                // Pixel sizes round, so at 1.5 a 10 x 10 mark is 15 x 15 and the 228 x 46
                // background is 342 x 69.
                EXPECT_EQ(pixmap.size(),
                          QSize(qRound(place.width() * ratio), qRound(place.height() * ratio)));
                // In device-independent pixels every piece keeps its 1x size.
                EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(place.size()));
            }
            EXPECT_EQ(stateOf(look->stickerGlyphs[0], 1).devicePixelRatio(), ratio);
            EXPECT_EQ(stateOf(look->stickerGlyphs[0], 1).deviceIndependentSize(), QSizeF(14, 14));
        }
    }
}

TEST(ArtworkHighDpiTest, DrawsTheBuiltInPicturesAtTwiceTheDetail)
{
    const PanelLook once = classicLook(1);
    const PanelLook twice = classicLook(2);
    const auto small = piecesOf(once);
    const auto large = piecesOf(twice);
    double drawnSteepness = 0;
    double scaledSteepness = 0;
    // small and large are paired by index, which holds because piecesOf lists pieces in the same
    // order for any look.
    for (std::size_t i = 0; i < small.size(); ++i) {
        const QRect place = small[i].second;
        SCOPED_TRACE(testing::Message() << "piece at " << place.x() << "," << place.y());
        const QImage original = premultiplied(small[i].first);
        const QImage drawn = premultiplied(large[i].first);
        // The same picture in the same place: brought down to 1x it is close to the 1x drawing (a
        // neighbouring piece differs by 40 or more; edges antialiased anew account for the rest).
        EXPECT_LT(meanDifference(resized(drawn, original.size()), original), 30.0);
        // But not the 1x drawing scaled up: that has gentler edges.
        const QImage upscaled = resized(original, drawn.size());
        // Steepness is summed over all pieces, so the comparison below is on totals and one gentle
        // piece does not fail it alone.
        drawnSteepness += edgeSteepness(drawn);
        scaledSteepness += edgeSteepness(upscaled);
    }
    EXPECT_GT(drawnSteepness, 1.5 * scaledSteepness)
        << "drawn " << drawnSteepness << ", scaled " << scaledSteepness;
}

TEST(ArtworkHighDpiTest, ScalesASheetAt1xSmoothlyWithoutItsTransparentColour)
{
    const QImage sheet = classicSkinSheet();
    const PanelLook once = PanelLook::fromSheet(sheet);
    // A ratio of 2 with only a 1x sheet makes fromSheet scale the sheet up.
    const PanelLook twice = PanelLook::fromSheet(sheet, magenta, 2.0);
    const auto small = piecesOf(once);
    const auto large = piecesOf(twice);
    for (std::size_t i = 0; i < small.size(); ++i) {
        const QRect place = small[i].second;
        SCOPED_TRACE(testing::Message() << "piece at " << place.x() << "," << place.y());
        const QImage original = premultiplied(small[i].first);
        const QImage scaled = premultiplied(large[i].first);
        EXPECT_LT(meanDifference(resized(scaled, original.size()), original), 30.0);
        // The key colour lends nothing to the edges it was cut from.
        int keyTinted = 0;
        const QImage plain = scaled.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb c = plain.pixel(x, y);
                // A tinted pixel is visible and close to magenta: red and blue above 200, green
                // below 100. Smoothing the sheet before removing the key would blend magenta into
                // the edges and produce such pixels.
                keyTinted += qAlpha(c) > 0 && qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 100;
            }
        }
        EXPECT_EQ(keyTinted, 0);
    }
}

TEST(ArtworkNotePatternsTest, AreFourDifferentTilesOf20By20)
{
    std::vector<QImage> tiles;
    for (int i = 0; i < notePatternCount; ++i) {
        tiles.push_back(notePattern(i).toImage());
        EXPECT_EQ(tiles.back().size(), QSize(20, 20)) << i;
        // Each tile is compared with every earlier one, so every pair is checked once.
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(tiles[static_cast<std::size_t>(j)], tiles.back()) << j << " and " << i;
        }
    }
}

TEST(ArtworkNotePatternsTest, OutOfRangeIndexGivesTheFirstTile)
{
    const QImage first = notePattern(0).toImage();
    // Indexes below zero and beyond the last pattern all fall back to the first tile.
    for (int index : {-1, 4, 1000}) {
        EXPECT_EQ(notePattern(index).toImage(), first) << index;
    }
}

TEST(ArtworkNotePatternsTest, MostCommonColourIsTheSkinsBackground)
{
    const NoteList notes("", ColorScheme{}, ScreenRect{0, 0, 800, 600}, 0.0);
    // The list's skins and the patterns must match one to one, since each skin's pictureIndex
    // selects a pattern.
    ASSERT_EQ(notes.skins().size(), static_cast<std::size_t>(notePatternCount));
    for (const NoteSkin& skin : notes.skins()) {
        // Converting to RGB32 drops alpha, so the colours compare with the opaque value
        // fromNoteColour gives.
        const QImage tile = notePattern(skin.pictureIndex).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(mostCommonColour(tile), fromNoteColour(skin.colors.back)) << skin.name;
    }
}

TEST(ArtworkNotePatternsTest, StayLightEnoughForDarkText)
{
    for (int i = 0; i < notePatternCount; ++i) {
        const QImage tile = notePattern(i).toImage();
        int darkest = 255;
        for (int y = 0; y < tile.height(); ++y) {
            for (int x = 0; x < tile.width(); ++x) {
                darkest = std::min(darkest, qGray(tile.pixel(x, y)));
            }
        }
        // qGray runs from 0 to 255; the darkest pixel of every tile must be at least 160.
        EXPECT_GE(darkest, 160) << i;
    }
}

TEST(ArtworkNotePatternsTest, TileWithoutSeamsAtEveryRatio)
{
    // Where the tile meets its next copy, neighbouring columns and rows differ no more than the
    // most different neighbours inside the tile do.
    for (int ratio : {1, 2}) {
        // A tile is 20 pixels at ratio 1 and 40 at ratio 2, in device pixels.
        const int size = 20 * ratio;
        for (int i = 0; i < notePatternCount; ++i) {
            SCOPED_TRACE(testing::Message() << "pattern " << i << " at ratio " << ratio);
            const QPixmap pixmap = notePattern(i, ratio);
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
            const QImage tile = pixmap.toImage();
            ASSERT_EQ(tile.size(), QSize(size, size));
            for (bool columns : {true, false}) {
                int inside = 0;
                for (int a = 0; a + 1 < size; ++a) {
                    inside = std::max(inside, lineDifference(tile, a, a + 1, columns));
                }
                // The seam compares the last line with the first, which meet when the tile
                // repeats.
                EXPECT_LE(lineDifference(tile, size - 1, 0, columns), inside)
                    << (columns ? "columns" : "rows");
            }
        }
    }
}

} // namespace
