// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/SafeSave.h"
#include "model/NoteEntry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class FileReader;

// The notes file's layout: a 16-byte header (magic, version, flag, check word) and whole records.
// It is read and written a few records at a time, so that a large file is never whole in memory
// beside the list (the allocator would keep such a buffer's pages).
namespace NotesFileFormat {

inline constexpr std::size_t headerSize = 16;
inline constexpr std::int32_t fileVersion = 1;
// Mixed into the header's check word; the same in every reader and writer.
inline constexpr std::uint32_t checkConstant = 0x4D564C33; // "3LVM" read little-endian

using Entries = std::vector<std::unique_ptr<NoteEntry>>;

std::vector<std::uint8_t> header();
bool headerIsValid(std::span<const std::uint8_t> header);

// A stored record as it enters a list at `position` (0-based): kind 7 becomes kind 0, the id
// the position + 1, laterTicks -1, the status bytes `status`.
void enterList(NoteEntry& entry, std::size_t position, std::uint8_t status);
// Appends the whole records of `records` to `into` as loaded (texts terminated, files of unset
// flags emptied, entered at their place). Returns 0, or -3 when a cut record is left over or memory
// runs out.
int appendRecords(std::span<const std::uint8_t> records, Entries& into);
// Reads the header and every record of an opened file into `into`. Returns 0; -1 when it cannot
// be read (`into` is then emptied); -2 for a bad header; -3 for a cut record at the end (whole
// records before it stay).
int read(FileReader& file, Entries& into);
// The same for a whole file in memory.
int parse(std::span<const std::uint8_t> bytes, Entries& into);

// The file of `entries`, piece by piece from `buffer` (both must outlive the pieces); the files of
// unset flags are emptied in the entries as they are written.
BytePieces pieces(const Entries& entries, std::vector<std::uint8_t>& buffer);
std::vector<std::uint8_t> bytes(const Entries& entries);

} // namespace NotesFileFormat
