// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Result codes of the skin file operations and of the skin catalog.
namespace SkinCode {
inline constexpr int ok = 0;
// Reading a header or writing failed, or a part of the work failed.
inline constexpr int failed = -1;
// Reading N failed, N lies outside 0..16 777 216, or the body does not hold what its counts say;
// on writing, the record is too large or its picture does not match its size.
inline constexpr int badSize = -2;
// The stored check value differs from the one computed over the body.
inline constexpr int badCheck = -3;
// Fewer than N bytes follow the length, the file cannot be opened or read, or a write was cut.
inline constexpr int cut = -4;
// Import: the file is not a skin of this program.
inline constexpr int notOurs = -5;
} // namespace SkinCode

// One skin record: a header, six descriptive strings and the skin sheet. The sheet is W x H
// colour values 0x00BBGGRR, row by row from the top.
struct SkinFile
{
    static constexpr std::int32_t maxBody = 16'777'216;
    // The start value of the check value, shared by writer and reader.
    static constexpr std::uint32_t checkStart = 0x534B4E56;
    static constexpr std::size_t fixedBody = 36; // tag and the eight numbers
    static constexpr std::uint32_t magenta = 0x00FF00FF;

    std::string tag = "vdMS";
    std::int32_t kind = 2;
    std::int32_t layout = 1;
    std::int32_t version = 1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::uint32_t transparent = magenta;
    std::u16string name;
    std::u16string versionText;
    std::u16string author;
    std::u16string email;
    std::u16string messenger;
    std::u16string comment;
    std::vector<std::uint32_t> pixels;
    std::uint32_t check = 0;
};

// What a listing needs of a skin file: its header and the first two strings.
struct SkinInfo
{
    std::string tag;
    std::int32_t kind = 0;
    std::int32_t layout = 0;
    std::int32_t version = 0;
    std::u16string name;
    std::u16string versionText;
    std::string path;     // empty for the built-in skin
    bool shipped = false; // lies in the program's own, read-only skin folder
};

// 4 + 2 x the number of UTF-16 code units.
std::size_t skinStringSize(const std::u16string& text);

// The whole file image of `record`: N, the body and the check value, which is also stored in
// `record.check`. Empty when the record cannot be written (badSize: too large, or the pixel count
// is not width x height).
std::vector<std::uint8_t> encodeSkin(SkinFile& record, int* code = nullptr);
// Writes `record` to `path` (created or replaced, crash-safely). Returns ok, failed (the file
// cannot be created), badSize (see encodeSkin) or cut (the write failed).
int writeSkinFile(SkinFile& record, const std::string& path);

// Reads a file image. Nothing outside `bytes` is read; counts and sizes that point beyond N are
// refused (badSize) before any of them is used. A record whose check fails (badCheck) is still
// filled in.
int readSkin(SkinFile& record, std::span<const std::uint8_t> bytes);
// Reads the skin file at `path`; a path that is no regular file, or cannot be opened or read,
// gives cut. Reads the file once into one buffer.
int readSkinFile(SkinFile& record, const std::string& path);

// Reads tag, kind, layout, version, name and version text. ok only when every piece was read
// whole, otherwise failed. Does not check the tag or the numbers.
int readSkinHeader(SkinInfo& entry, std::span<const std::uint8_t> bytes);
// Reads only the head of the file at `path`; no regular file gives failed.
int readSkinHeaderFile(SkinInfo& entry, const std::string& path);

// Whether a header names a skin of this program: tag "vdMS", kind 2, layout 1, version >= 1.
bool isOurSkin(const std::string& tag, std::int32_t kind, std::int32_t layout, std::int32_t version);

// The panel's pictures are cut from a sheet of at least this size; a smaller one cannot be put on.
inline constexpr std::int32_t panelSheetWidth = 308;
inline constexpr std::int32_t panelSheetHeight = 90;
bool sheetCoversPanel(const SkinFile& record);
