// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NotesFileFormat.h"

#include "io/ByteReader.h"
#include "io/ByteWriter.h"
#include "io/FileRead.h"

#include <algorithm>
#include <new>

namespace {

// This is the number of records per read or write piece: 32 records of 7496 bytes make a
// 239,872-byte buffer.
constexpr std::size_t recordsPerPiece = 32;
constexpr std::size_t magicSize = 3;
constexpr std::uint8_t magic[magicSize] = {'Z', 'Q', 0};

// The word ties the version and flag to checkConstant, so a header whose version or flag bytes
// changed without a matching word fails headerIsValid.
std::uint32_t checkWord(std::int32_t version, std::uint8_t flag)
{
    return static_cast<std::uint32_t>(version) ^ flag ^ NotesFileFormat::checkConstant;
}

// Writes as many whole records as `out` holds, starting at entries[first]. A file name whose flag
// is 0 is emptied in the entry itself before writing, so the list matches the file, and changeNote
// is reached only for entries that change.
void writeRecords(const NotesFileFormat::Entries& entries, std::size_t first, std::span<std::uint8_t> out)
{
    for (std::size_t i = 0; i < out.size() / NoteRecord::recordSize; ++i) {
        NoteEntry& entry = *entries[first + i];
        if (entry.note().hasUnflaggedFiles()) {
            entry.changeNote().emptyUnflaggedFiles();
        }
        entry.note().writeTo(out.subspan(i * NoteRecord::recordSize).first<NoteRecord::recordSize>());
    }
}

} // namespace

namespace NotesFileFormat {

// The magic goes at 0, the version at 4, flag 0 at 8 and the check word at 12; every other byte
// stays 0.
std::vector<std::uint8_t> header()
{
    std::vector<std::uint8_t> bytes(headerSize, 0);
    ByteWriter w(bytes);
    w.copy(0, magic);
    w.i32(4, fileVersion);
    w.u8(8, 0);
    w.i32(12, static_cast<std::int32_t>(checkWord(fileVersion, 0)));
    return bytes;
}

// The span must hold at least headerSize bytes. A negative version is rejected; any other version
// passes when its check word matches.
bool headerIsValid(std::span<const std::uint8_t> header)
{
    const ByteReader reader(header);
    const std::int32_t version = reader.i32(4);
    const std::uint8_t flag = reader.u8(8);
    const bool magicOk = std::equal(magic, magic + magicSize, header.begin());
    return magicOk && version >= 0 && static_cast<std::uint32_t>(reader.i32(12)) == checkWord(version, flag);
}

// Ids are renumbered from 1 by list position, so an id read from the file is not kept. The one
// `status` byte goes to shown, editing and dismissed alike.
void enterList(NoteEntry& entry, std::size_t position, std::uint8_t status)
{
    if (entry.note().alarm.kindNumber() == 7) {
        entry.changeNote().alarm.setKind(AlarmKind::Now);
    }
    entry.setId(static_cast<std::int32_t>(position + 1));
    entry.setLaterTicks(-1);
    entry.shown = entry.editing = entry.dismissed = status;
}

// With two records plus 100 bytes, both entries are appended and -3 is returned; the appended
// entries stay in `into`. The nothrow new turns running out of memory into -3 rather than an
// exception.
int appendRecords(std::span<const std::uint8_t> records, Entries& into)
{
    while (records.size() >= NoteRecord::recordSize) {
        std::unique_ptr<NoteEntry> entry(new (std::nothrow) NoteEntry);
        if (!entry) {
            return -3;
        }
        entry->changeNote().read(records.first<NoteRecord::recordSize>());
        records = records.subspan(NoteRecord::recordSize);
        entry->changeNote().terminateTexts();
        entry->changeNote().emptyUnflaggedFiles();
        enterList(*entry, into.size(), 0);
        into.push_back(std::move(entry));
    }
    return records.empty() ? 0 : -3;
}

int read(FileReader& file, Entries& into)
{
    std::vector<std::uint8_t> buffer(std::max(headerSize, recordsPerPiece * NoteRecord::recordSize));
    const std::size_t headerRead = file.read(std::span(buffer).first(headerSize));
    if (file.error() != 0 || headerRead < headerSize) {
        return -1;
    }
    if (!headerIsValid(std::span(buffer).first(headerSize))) {
        return -2;
    }
    // A full read always holds whole records, since the buffer is 32 records long. A short read
    // ends the loop, and only that last piece can leave a cut record. A read error drops every
    // entry read so far.
    for (;;) {
        const std::size_t got = file.read(buffer);
        if (file.error() != 0) {
            into.clear();
            return -1;
        }
        const int rc = appendRecords(std::span(buffer).first(got), into);
        if (rc != 0 || got < buffer.size()) {
            return rc;
        }
    }
}

// Here -1 only means the bytes are shorter than the 16-byte header.
int parse(std::span<const std::uint8_t> bytes, Entries& into)
{
    if (bytes.size() < headerSize) {
        return -1;
    }
    if (!headerIsValid(bytes.first(headerSize))) {
        return -2;
    }
    return appendRecords(bytes.subspan(headerSize), into);
}

// The first call yields the header and each later call up to 32 records, all in the reused buffer.
// A span is valid only until the next call resizes it. Once every entry is written, count is 0 and
// the span is empty.
BytePieces pieces(const Entries& entries, std::vector<std::uint8_t>& buffer)
{
    buffer = header();
    return [&entries, &buffer, next = std::size_t{0},
            headerGiven = false]() mutable -> std::span<const std::uint8_t> {
        if (!headerGiven) {
            headerGiven = true;
            return buffer;
        }
        const std::size_t count = std::min(recordsPerPiece, entries.size() - next);
        buffer.resize(count * NoteRecord::recordSize);
        writeRecords(entries, next, buffer);
        next += count;
        return buffer;
    };
}

// The whole file is built at once: 3 notes make 16 + 3 × 7496 = 22,504 bytes.
std::vector<std::uint8_t> bytes(const Entries& entries)
{
    std::vector<std::uint8_t> out = header();
    out.resize(headerSize + entries.size() * NoteRecord::recordSize);
    writeRecords(entries, 0, std::span(out).subspan(headerSize));
    return out;
}

} // namespace NotesFileFormat
