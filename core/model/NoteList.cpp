// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"

#include "io/ByteReader.h"
#include "io/ByteWriter.h"
#include "io/FileRead.h"
#include "io/MoveAside.h"
#include "io/OutsideChange.h"
#include "io/SafeSave.h"
#include "io/StaleTemporaries.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <new>

namespace {

constexpr std::size_t magicSize = 3;
constexpr std::uint8_t magic[magicSize] = {'Z', 'Q', 0};

std::vector<NoteSkin> builtInSkins()
{
    const std::string author = "Memvara Lite artwork";
    const std::string contact = "Email: skins@memvara-lite.invalid";
    return {
        {"Classic paper", author, contact, 0, {13171450, 10503840, 0}},
        {"Bubbles", author, contact, 1, {15132390, 0, 6579300}},
        {"School", author, contact, 2, {16755440, 10485760, 0}},
        {"Squares", author, contact, 3, {16777125, 8388672, 0}},
    };
}

std::uint32_t checkWord(std::int32_t version, std::uint8_t flag)
{
    return static_cast<std::uint32_t>(version) ^ flag ^ NoteList::checkConstant;
}

} // namespace

Note factoryDefaultNote(const ColorScheme& scheme0, const ScreenRect& workArea, double now)
{
    Note n;
    n.id = 0;
    n.backColor = scheme0.back;
    n.headerColor = scheme0.header;
    n.textColor = scheme0.text;
    n.left = workArea.left + workArea.width / 4;
    n.top = workArea.top + workArea.height / 4;
    n.width = 0;
    n.height = 0;
    n.onTop = 1;
    n.alarm.time = now;
    n.alarm.date = now;
    n.alarm.setKind(AlarmKind::Now);
    n.alarm.schedule.setShowModDate(1);
    n.alarm.schedule.setAlignSet(1);
    n.alarm.schedule.setHeaderAlign(2);
    n.alarm.schedule.setTextAlign(1);
    n.headerFont.name = "Comic Sans MS";
    n.headerFont.size = 12;
    n.textFont.name = "Comic Sans MS";
    n.textFont.size = 10;
    n.laterTicks = -1;
    return n;
}

NoteList::NoteList(std::string fileName, const ColorScheme& scheme0, const ScreenRect& workArea, double now)
    : defaultNote(factoryDefaultNote(scheme0, workArea, now)), m_fileName(std::move(fileName)),
      m_skins(builtInSkins())
{
}

NoteEntry* NoteList::find(std::int32_t id)
{
    if (id < 1 || static_cast<std::size_t>(id) > m_nodes.size()) {
        return nullptr;
    }
    return m_nodes[static_cast<std::size_t>(id - 1)].get();
}

const NoteEntry* NoteList::find(std::int32_t id) const
{
    return const_cast<NoteList*>(this)->find(id);
}

int NoteList::addNote(Note& note, std::uint8_t status)
{
    auto node = std::make_unique<NoteEntry>();
    node->note.clear();
    node->note.store(note);
    node->note.id = static_cast<std::int32_t>(m_nodes.size() + 1);
    // A new note has no remind-later countdown running, whatever its template held.
    node->note.laterTicks = -1;
    node->shown = node->editing = node->dismissed = status;
    note.id = node->note.id;
    m_nodes.push_back(std::move(node));
    dirty = true;
    return 0;
}

int NoteList::addRecord(const NoteRecord& record, std::uint8_t status)
{
    std::unique_ptr<NoteEntry> node(new (std::nothrow) NoteEntry);
    if (!node) {
        return -1;
    }
    node->note = record;
    appendStored(std::move(node), status);
    return 0;
}

void NoteList::appendStored(std::unique_ptr<NoteEntry> node, std::uint8_t status)
{
    if (node->note.alarm.kindNumber() == 7) {
        node->note.alarm.setKind(AlarmKind::Now);
    }
    node->note.id = static_cast<std::int32_t>(m_nodes.size() + 1);
    node->note.laterTicks = -1;
    node->shown = node->editing = node->dismissed = status;
    m_nodes.push_back(std::move(node));
    dirty = true;
}

int NoteList::deleteNote(std::int32_t id)
{
    if (m_nodes.empty()) {
        return -2;
    }
    if (find(id) != nullptr) {
        m_nodes.erase(m_nodes.begin() + (id - 1));
        for (std::size_t i = static_cast<std::size_t>(id - 1); i < m_nodes.size(); ++i) {
            m_nodes[i]->note.id = static_cast<std::int32_t>(i + 1);
        }
    }
    dirty = true;
    return 0;
}

int NoteList::updateNote(std::int32_t id, const Note& note)
{
    if (NoteEntry* node = find(id)) {
        node->note.store(note);
        node->note.id = id;
        node->dismissed = 0;
    }
    dirty = true;
    return 0;
}

void NoteList::clear()
{
    m_nodes.clear();
}

std::vector<std::uint8_t> NoteList::fileHeader()
{
    std::vector<std::uint8_t> header(headerSize, 0);
    ByteWriter w(header);
    w.copy(0, magic);
    w.i32(4, fileVersion);
    w.u8(8, 0);
    w.i32(12, static_cast<std::int32_t>(checkWord(fileVersion, 0)));
    return header;
}

int NoteList::load()
{
    clear();
    removeStaleTemporaries(m_fileName);
    removeStaleTemporaries(m_fileName + ".bak");
    FileReader file(m_fileName);
    if (file.error() == ENOENT) {
        // Only a missing file is created; an existing one that cannot be read is never replaced.
        const std::vector<std::uint8_t> header = fileHeader();
        const SaveResult created = saveFileSafelyWithReason(m_fileName, header);
        if (created.code != 0) {
            return -1;
        }
        m_fileStamp = created.written;
        return loadFrom(header);
    }
    return readFile(file);
}

int NoteList::reload()
{
    std::vector<std::unique_ptr<NoteEntry>> kept;
    kept.swap(m_nodes);
    FileReader file(m_fileName);
    const FileStamp keptStamp = m_fileStamp;
    const bool keptDirty = dirty;
    const int rc = file.error() != 0 ? -1 : readFile(file);
    if (rc != 0) {
        m_nodes.swap(kept);
        m_fileStamp = keptStamp;
        dirty = keptDirty;
        return rc;
    }
    dirty = false;
    return 0;
}

int NoteList::readFile(FileReader& file)
{
    // The file is read a few records at a time: a whole large file in memory beside the list
    // would double what the program holds (the allocator keeps such a buffer's pages).
    std::vector<std::uint8_t> buffer(std::max(headerSize, recordsPerPiece * NoteRecord::recordSize));
    const FileStamp stamp = file.stamp();
    const std::size_t headerRead = file.read(std::span(buffer).first(headerSize));
    if (file.error() != 0 || headerRead < headerSize) {
        return -1;
    }
    if (!headerIsValid(std::span(buffer).first(headerSize))) {
        return -2;
    }
    for (;;) {
        const std::size_t got = file.read(buffer);
        if (file.error() != 0) {
            clear();
            return -1;
        }
        const int rc = addStoredRecords(std::span(buffer).first(got));
        if (rc != 0 || got < buffer.size()) {
            if (rc == 0) {
                m_fileStamp = stamp;
            }
            return rc;
        }
    }
}

int NoteList::loadFrom(std::span<const std::uint8_t> bytes)
{
    clear();
    if (bytes.size() < headerSize) {
        return -1;
    }
    if (!headerIsValid(bytes.first(headerSize))) {
        return -2;
    }
    return addStoredRecords(bytes.subspan(headerSize));
}

bool NoteList::headerIsValid(std::span<const std::uint8_t> header)
{
    const ByteReader reader(header);
    const std::int32_t version = reader.i32(4);
    const std::uint8_t flag = reader.u8(8);
    const bool magicOk = std::equal(magic, magic + magicSize, header.begin());
    return magicOk && version >= 0 && static_cast<std::uint32_t>(reader.i32(12)) == checkWord(version, flag);
}

int NoteList::addStoredRecords(std::span<const std::uint8_t> records)
{
    while (records.size() >= NoteRecord::recordSize) {
        std::unique_ptr<NoteEntry> node(new (std::nothrow) NoteEntry);
        if (!node) {
            return -3;
        }
        node->note.read(records.first<NoteRecord::recordSize>());
        records = records.subspan(NoteRecord::recordSize);
        node->note.terminateTexts();
        node->note.emptyUnflaggedFiles();
        appendStored(std::move(node), 0);
    }
    return records.empty() ? 0 : -3;
}

void NoteList::writeRecords(std::size_t first, std::span<std::uint8_t> out)
{
    for (std::size_t i = 0; i < out.size() / NoteRecord::recordSize; ++i) {
        NoteRecord& record = m_nodes[first + i]->note;
        record.emptyUnflaggedFiles();
        record.writeTo(out.subspan(i * NoteRecord::recordSize).first<NoteRecord::recordSize>());
    }
}

std::vector<std::uint8_t> NoteList::serialize()
{
    std::vector<std::uint8_t> bytes = fileHeader();
    bytes.resize(headerSize + m_nodes.size() * NoteRecord::recordSize);
    writeRecords(0, std::span(bytes).subspan(headerSize));
    return bytes;
}

bool NoteList::keepOtherVersion()
{
    const FileStamp onDisk = fileStampOf(m_fileName);
    if (!m_fileStamp.exists || !onDisk.exists || onDisk == m_fileStamp) {
        return true;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string kept = copyAside(m_fileName, conflictSuffix(local));
    if (kept.empty()) {
        m_lastSave = {-1, errno, {}};
        return false;
    }
    m_keptAside = kept;
    // Dealt with: a retry after a failed write must not keep it a second time.
    m_fileStamp = onDisk;
    return true;
}

int NoteList::save()
{
    if (!keepOtherVersion()) {
        return m_lastSave.code;
    }
    // Written a few records at a time, for the same reason the file is read that way.
    std::vector<std::uint8_t> buffer = fileHeader();
    std::size_t next = 0;
    bool headerGiven = false;
    const BytePieces pieces = [&]() -> std::span<const std::uint8_t> {
        if (!headerGiven) {
            headerGiven = true;
            return buffer;
        }
        const std::size_t count = std::min(recordsPerPiece, m_nodes.size() - next);
        buffer.resize(count * NoteRecord::recordSize);
        writeRecords(next, buffer);
        next += count;
        return buffer;
    };
    m_lastSave = saveFileSafelyWithReason(m_fileName, pieces, m_fileName + ".bak");
    if (m_lastSave.code == 0) {
        dirty = false;
        m_fileStamp = m_lastSave.written;
    }
    return m_lastSave.code;
}
