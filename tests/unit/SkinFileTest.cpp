// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteFixture.h"
#include "TempDir.h"

#include "skins/SkinFile.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A skin file image built from the documented layout with the test's own code.
struct SkinImage
{
    // Six UTF-16 strings in file order: name, version text, author, email, messenger, comment, as
    // the read-back test maps them.
    std::vector<std::u16string> strings = {u"", u"", u"", u"", u"", u""};
    std::int32_t width = 2;
    std::int32_t height = 1;
    std::string tag = "vdMS";
    std::int32_t kind = 2;
    std::int32_t layout = 1;
    std::int32_t version = 1;

    // Layout: N at offset 0, a four-byte tag at 4, eight int32 values from 8 (kind, layout,
    // version, width, height, two reserved, transparent), the strings from 40, then the pixels,
    // with the check at offset N. The defaults give N = 40 + 24 + 8 = 72 and a file of 76 bytes.
    ByteFixture build() const
    {
        // Computed in size_t so that width times height cannot overflow int for the largest
        // picture tested.
        std::size_t n = 40 + 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (const auto& s : strings) {
            n += 4 + 2 * s.size();
        }
        ByteFixture f(n + 4);
        f.putI32(0, static_cast<std::int32_t>(n));
        // The tag is copied as four raw bytes with no terminator.
        for (std::size_t i = 0; i < 4; ++i) {
            f.bytes[4 + i] = static_cast<std::uint8_t>(tag[i]);
        }
        const std::int32_t numbers[] = {kind, layout, version, width, height, 7, -7, 0x00FF00FF};
        for (std::size_t i = 0; i < 8; ++i) {
            f.putI32(8 + 4 * i, numbers[i]);
        }
        std::size_t at = 40;
        for (const auto& s : strings) {
            // Each count is in UTF-16 code units, not bytes.
            f.putI32(at, static_cast<std::int32_t>(s.size()));
            at += 4;
            for (char16_t c : s) {
                // Low byte first, then high byte.
                f.bytes[at++] = static_cast<std::uint8_t>(c & 0xFF);
                f.bytes[at++] = static_cast<std::uint8_t>(c >> 8);
            }
        }
        for (std::int32_t i = 0; i < width * height; ++i, at += 4) {
            // Each pixel differs by one, so a reader that reorders or drops pixels is caught.
            f.putI32(at, 0x00102030 + i);
        }
        // Sealing comes last because the check covers everything written above.
        reseal(f);
        return f;
    }

    // The documented check value: 0x534B4E56 xor every whole word of the body before the check.
    static void reseal(ByteFixture& f)
    {
        const std::size_t n = static_cast<std::size_t>(f.i32(0));
        std::uint32_t check = 0x534B4E56;
        // Words from offset 4 up to but not including N, so (N - 4) / 4 of them. For N = 72 that
        // is 17 words at offsets 4 to 68. Leftover bytes before N are not covered.
        for (std::size_t i = 0; i < (n - 4) / 4; ++i) {
            check ^= static_cast<std::uint32_t>(f.i32(4 + 4 * i));
        }
        f.putI32(n, static_cast<std::int32_t>(check));
    }
};

// Wraps readSkin and copies the record out only when asked, so most cases check just the code.
int readBytes(const ByteFixture& f, SkinFile* out = nullptr)
{
    SkinFile record;
    const int code = readSkin(record, f.bytes);
    if (out != nullptr) {
        *out = record;
    }
    return code;
}

} // namespace

TEST(SkinFile, WritesTheDocumentedLayout)
{
    // The record's other defaults must match the image's defaults, since the two byte vectors are
    // compared whole.
    SkinFile record;
    record.width = 2;
    record.height = 1;
    record.reserved1 = 7;
    record.reserved2 = -7;
    record.pixels = {0x00102030, 0x00102031};
    ByteFixture written;
    written.bytes = encodeSkin(record);
    // Six empty strings: N = 40 + 24 + 4 W H.
    EXPECT_EQ(written.i32(0), 40 + 24 + 8);
    EXPECT_EQ(written.bytes, SkinImage{}.build().bytes);
    // encodeSkin is expected to leave the computed check in record.check, equal to the value
    // stored at offset N.
    EXPECT_EQ(record.check, static_cast<std::uint32_t>(written.i32(72)));
}

TEST(SkinFile, ReadsBackEveryFieldWithOddStrings)
{
    SkinImage image;
    // 4 + 4 + 2 + 0 + 2 + 3 = 15 code units, or 30 bytes, so N = 40 + 24 + 30 + 24 = 118, which
    // leaves 2 over the four-byte grid.
    image.strings = {u"Blue", u"1.0\u00e9", u"AB", u"", u"\u4e2d\u6587", u"odd"};
    image.width = 3;
    image.height = 2;
    const ByteFixture f = image.build();
    // Fifteen code units leave the pixels and the check off the four-byte grid.
    ASSERT_NE(f.i32(0) % 4, 0);

    SkinFile record;
    ASSERT_EQ(readBytes(f, &record), SkinCode::ok);
    EXPECT_EQ(record.tag, "vdMS");
    EXPECT_EQ(record.kind, 2);
    EXPECT_EQ(record.layout, 1);
    EXPECT_EQ(record.version, 1);
    EXPECT_EQ(record.width, 3);
    EXPECT_EQ(record.height, 2);
    EXPECT_EQ(record.reserved1, 7);
    EXPECT_EQ(record.reserved2, -7);
    EXPECT_EQ(record.transparent, 0x00FF00FFu);
    EXPECT_EQ(record.name, u"Blue");
    EXPECT_EQ(record.versionText, u"1.0\u00e9");
    EXPECT_EQ(record.author, u"AB");
    EXPECT_EQ(record.email, u"");
    EXPECT_EQ(record.messenger, u"\u4e2d\u6587");
    EXPECT_EQ(record.comment, u"odd");
    EXPECT_EQ(record.pixels,
              (std::vector<std::uint32_t>{0x102030, 0x102031, 0x102032, 0x102033, 0x102034, 0x102035}));
    // Re-encoding what was read must give back the input bytes exactly.
    EXPECT_EQ(encodeSkin(record), f.bytes);

    SkinInfo header;
    // The header reader fills only the name and version text.
    EXPECT_EQ(readSkinHeader(header, f.bytes), SkinCode::ok);
    EXPECT_EQ(header.name, u"Blue");
    EXPECT_EQ(header.versionText, u"1.0\u00e9");
}

TEST(SkinFile, RefusesWhatDoesNotFitWithTheDocumentedCodes)
{
    const ByteFixture good = SkinImage{}.build(); // N = 72
    struct Case
    {
        const char* what;
        std::function<void(ByteFixture&)> damage;
        int code;
    };
    // Offsets into the 76-byte good image: width at 20, height at 24, the first two string counts
    // at 40 and 44, pixels at 64 to 71, check at 72. N above 16 777 216 is badSize, while 16 777
    // 216 itself passes the size test and fails as cut. The huge picture must be refused rather
    // than wrapped by overflow.
    const std::vector<Case> cases = {
        {"empty file", [](ByteFixture& f) { f.bytes.clear(); }, SkinCode::badSize},
        {"three bytes", [](ByteFixture& f) { f.bytes.resize(3); }, SkinCode::badSize},
        {"negative N", [](ByteFixture& f) { f.putI32(0, -1); }, SkinCode::badSize},
        {"N of 16 777 217", [](ByteFixture& f) { f.putI32(0, 16'777'217); }, SkinCode::badSize},
        {"N too small for the header", [](ByteFixture& f) { f.putI32(0, 20); }, SkinCode::badSize},
        {"cut inside the pixels", [](ByteFixture& f) { f.bytes.resize(70); }, SkinCode::cut},
        {"cut by one byte", [](ByteFixture& f) { f.bytes.pop_back(); }, SkinCode::cut},
        {"N beyond the file", [](ByteFixture& f) { f.putI32(0, 16'777'216); }, SkinCode::cut},
        {"string count beyond the body", [](ByteFixture& f) { f.putI32(44, 1000); }, SkinCode::badSize},
        {"negative string count", [](ByteFixture& f) { f.putI32(40, -2); }, SkinCode::badSize},
        {"picture wider than the body", [](ByteFixture& f) { f.putI32(20, 3); }, SkinCode::badSize},
        {"picture narrower than the body", [](ByteFixture& f) { f.putI32(20, 1); }, SkinCode::badSize},
        {"negative height", [](ByteFixture& f) { f.putI32(24, -1); }, SkinCode::badSize},
        {"huge picture", [](ByteFixture& f) { f.putI32(20, 0x7FFFFFFF), f.putI32(24, 0x7FFFFFFF); },
         SkinCode::badSize},
        {"changed check value", [](ByteFixture& f) { f.bytes[73] ^= 1; }, SkinCode::badCheck},
        {"changed pixel", [](ByteFixture& f) { f.bytes[66] ^= 0x80; }, SkinCode::badCheck},
        {"bytes after the check are ignored", [](ByteFixture& f) { f.bytes.push_back(1); }, SkinCode::ok},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy of the good image.
        ByteFixture f = good;
        c.damage(f);
        EXPECT_EQ(readBytes(f), c.code) << c.what;
    }
}

TEST(SkinFile, EveryCoveredByteIsChecked)
{
    SkinImage image;
    // N = 40 + 24 + 6 + 8 = 78, so covered = 4 + 18 × 4 = 76.
    image.strings = {u"Ab", u"c", u"", u"", u"", u""}; // 3 code units: N - 4 is 2 past the grid
    const ByteFixture good = image.build();
    const std::size_t n = static_cast<std::size_t>(good.i32(0));
    ASSERT_EQ((n - 4) % 4, 2u);
    const std::size_t covered = 4 + (n - 4) / 4 * 4;
    // Width, height and the string counts are sizes: changing them is refused before the check.
    const auto isSize = [](std::size_t at) {
        // Width and height at 20 to 27, the first count at 40, the second at 48 and the four empty
        // strings' counts at 54 to 69. Every other covered byte, the tag and kind among them, must
        // give badCheck.
        return (at >= 20 && at < 28) || (at >= 40 && at < 44) || (at >= 48 && at < 52) ||
               (at >= 54 && at < 70);
    };
    for (std::size_t at = 4; at < covered; ++at) {
        ByteFixture f = good;
        f.bytes[at] ^= 0x01;
        const int code = readBytes(f);
        if (isSize(at)) {
            EXPECT_NE(code, SkinCode::ok) << "byte " << at;
        } else {
            EXPECT_EQ(code, SkinCode::badCheck) << "byte " << at;
        }
    }
    // The two bytes between the last whole word and the check value are not covered.
    for (std::size_t at = covered; at < n; ++at) {
        ByteFixture f = good;
        f.bytes[at] ^= 0x01;
        EXPECT_EQ(readBytes(f), SkinCode::ok) << "byte " << at;
    }
}

TEST(SkinFile, AFailedCheckStillFillsTheRecord)
{
    SkinImage image;
    image.strings[0] = u"Kept";
    ByteFixture f = image.build();
    // Offset 68 of the 76 bytes lies in the second pixel, so every size stays valid and the record
    // is filled before the check fails.
    f.bytes[f.bytes.size() - 8] ^= 0xFF;
    SkinFile record;
    EXPECT_EQ(readBytes(f, &record), SkinCode::badCheck);
    EXPECT_EQ(record.name, u"Kept");
    EXPECT_EQ(record.pixels.size(), 2u);
}

TEST(SkinFile, LargestBodyIsAcceptedFromAFile)
{
    // 40 + 24 + 4 W H = 16 777 216 with W H = 4 194 288.
    SkinImage image;
    // 262 143 × 16 = 4 194 288 pixels; 4 × that + 64 = 16 777 216, the largest N accepted.
    image.width = 262'143;
    image.height = 16;
    const ByteFixture f = image.build();
    ASSERT_EQ(f.i32(0), 16'777'216);
    TempDir dir;
    writeBytes(dir.file("big.vds"), f.bytes);
    SkinFile record;
    EXPECT_EQ(readSkinFile(record, dir.file("big.vds")), SkinCode::ok);
    EXPECT_EQ(record.pixels.size(), 4'194'288u);
    SkinInfo header;
    EXPECT_EQ(readSkinHeaderFile(header, dir.file("big.vds")), SkinCode::ok);
}

TEST(SkinFile, FilesThatAreNoSkinFilesAreRefusedWithoutHanging)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo.vds").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.vds"));
    std::vector<std::uint8_t> cut = SkinImage{}.build().bytes;
    // Fifty bytes reach past both of the first string counts (at 40 and 44), so the header reader
    // succeeds while the full read finds the file cut.
    cut.resize(50);
    writeBytes(dir.file("cut.vds"), cut);
    for (const char* name : {"fifo.vds", "folder.vds", "missing.vds", "cut.vds"}) {
        SkinFile record;
        EXPECT_EQ(readSkinFile(record, dir.file(name)), SkinCode::cut) << name;
        SkinInfo header;
        EXPECT_EQ(readSkinHeaderFile(header, dir.file(name)),
                  name == std::string("cut.vds") ? SkinCode::ok : SkinCode::failed)
            << name;
    }
}

TEST(SkinFile, AnUnreadableFileIsRefused)
{
    // The test is skipped for root, because root can read a file of mode 0.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    TempDir dir;
    writeBytes(dir.file("locked.vds"), SkinImage{}.build().bytes);
    ::chmod(dir.file("locked.vds").c_str(), 0);
    SkinFile record;
    // An unreadable file gives cut, the same as a missing one.
    EXPECT_EQ(readSkinFile(record, dir.file("locked.vds")), SkinCode::cut);
}

TEST(SkinFile, HeaderReaderNeedsBothStringsWhole)
{
    SkinImage image;
    image.strings[0] = u"Name";
    image.strings[1] = u"2.5";
    const ByteFixture good = image.build();
    struct Case
    {
        const char* what;
        std::size_t keep;
        std::int32_t secondCount;
        int code;
    };
    // Name's count is at 40 with its characters at 44 to 51; the second count is at 52 with its
    // characters at 56 to 61. Keeping 62 bytes holds both strings exactly, and 61 cuts the second.
    const Case cases[] = {
        {"whole file", good.bytes.size(), 3, SkinCode::ok},
        {"head only", 40 + 12 + 4 + 6, 3, SkinCode::ok},
        {"second string cut", 40 + 12 + 4 + 5, 3, SkinCode::failed},
        {"second count beyond N", good.bytes.size(), 1000, SkinCode::failed},
        {"before the strings", 30, 3, SkinCode::failed},
    };
    TempDir dir;
    for (const Case& c : cases) {
        ByteFixture f = good;
        // The second string's count is set in every case; 1000 reaches past N.
        f.putI32(52, c.secondCount);
        f.bytes.resize(c.keep);
        writeBytes(dir.file("h.vds"), f.bytes);
        SkinInfo header;
        EXPECT_EQ(readSkinHeaderFile(header, dir.file("h.vds")), c.code) << c.what;
        if (c.code == SkinCode::ok) {
            EXPECT_EQ(header.name, u"Name") << c.what;
            EXPECT_EQ(header.versionText, u"2.5") << c.what;
        }
    }
}

TEST(SkinFile, WriterRefusesRecordsItCannotStore)
{
    TempDir dir;
    SkinFile mismatched;
    mismatched.width = 2;
    mismatched.height = 2;
    mismatched.pixels = {1, 2, 3};
    EXPECT_EQ(writeSkinFile(mismatched, dir.file("a.vds")), SkinCode::badSize);

    SkinFile tooLarge;
    // 40 + 24 + 4 × 4 194 289 = 16 777 220, which is beyond the largest N.
    tooLarge.width = 4'194'289;
    tooLarge.height = 1;
    tooLarge.pixels.resize(4'194'289);
    EXPECT_EQ(writeSkinFile(tooLarge, dir.file("b.vds")), SkinCode::badSize);

    SkinFile fine;
    EXPECT_EQ(writeSkinFile(fine, dir.path() + "missing/c.vds"), SkinCode::failed);
    // Refused records leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.vds")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.vds")));

    ASSERT_EQ(writeSkinFile(fine, dir.file("d.vds")), SkinCode::ok);
    SkinFile back;
    EXPECT_EQ(readSkinFile(back, dir.file("d.vds")), SkinCode::ok);
    // The writer stores the check in the record, and reading the file back gives the same value.
    EXPECT_EQ(back.check, fine.check);
}
