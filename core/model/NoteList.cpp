// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteList.h"

#include "io/ByteReader.h"
#include "io/ByteWriter.h"
#include "io/ConflictFiles.h"
#include "io/FileRead.h"
#include "io/MoveAside.h"
#include "io/OutsideChange.h"
#include "io/SafeSave.h"
#include "io/StaleTemporaries.h"
#include "model/NoteIdentity.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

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

// What a note stores, apart from its place in the list and its countdown, which are the running
// program's, and its own line (its identity), which each reader gives a note that has none: the
// record's bytes with those fields zeroed.
std::array<std::uint8_t, NoteRecord::recordSize> storedContent(const NoteRecord& record)
{
    NoteRecord copy = record;
    copy.id = 0;
    copy.laterTicks = 0;
    copy.alarm.spareText[2].clear();
    std::array<std::uint8_t, NoteRecord::recordSize> bytes{};
    copy.writeTo(bytes);
    return bytes;
}

std::size_t storedContentHash(const NoteRecord& record)
{
    const auto bytes = storedContent(record);
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool sameStoredContent(const NoteRecord& a, const NoteRecord& b)
{
    return storedContent(a) == storedContent(b);
}

// Two versions of a note are the same note for a merge when header, text and alarm agree.
// By modification time alone: a sync tool gives the file the time it had where it was written.
bool isOlder(const FileStamp& a, const FileStamp& b)
{
    return std::tie(a.modifiedSeconds, a.modifiedNanoseconds) < std::tie(b.modifiedSeconds, b.modifiedNanoseconds);
}

std::string mergeKey(const NoteRecord& record)
{
    std::string key = record.header.str();
    key += '\x1f';
    key += record.text.str();
    key += '\x1f';
    key += static_cast<char>(record.alarm.kindNumber());
    for (const double value : {record.alarm.date, record.alarm.time}) {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        key.append(bytes, sizeof value);
    }
    return key;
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
    node->changeNote().clear();
    node->changeNote().store(note);
    node->setId(static_cast<std::int32_t>(m_nodes.size() + 1));
    // A new note has no remind-later countdown running, whatever its template held.
    node->setLaterTicks(-1);
    node->shown = node->editing = node->dismissed = status;
    // A new note is a note of its own, even when it was made from a copy of another.
    setNoteIdentity(node->changeNote().alarm, newNoteIdentity());
    note.alarm.spareText = node->note().alarm.spareText;
    note.id = node->note().id;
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
    node->changeNote() = record;
    appendStored(std::move(node), status);
    return 0;
}

void NoteList::appendStored(std::unique_ptr<NoteEntry> node, std::uint8_t status)
{
    if (node->note().alarm.kindNumber() == 7) {
        node->changeNote().alarm.setKind(AlarmKind::Now);
    }
    node->setId(static_cast<std::int32_t>(m_nodes.size() + 1));
    node->setLaterTicks(-1);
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
            m_nodes[i]->setId(static_cast<std::int32_t>(i + 1));
        }
    }
    dirty = true;
    return 0;
}

int NoteList::updateNote(std::int32_t id, const Note& note)
{
    if (NoteEntry* node = find(id)) {
        node->changeNote().store(note);
        node->setId(id);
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

NoteEntry* NoteList::findByIdentity(std::string_view identity)
{
    if (identity.empty()) {
        return nullptr;
    }
    for (const auto& node : m_nodes) {
        if (noteIdentity(node->note().alarm) == identity) {
            return node.get();
        }
    }
    return nullptr;
}

bool NoteList::giveIdentities()
{
    std::unordered_set<std::string> seen;
    seen.reserve(m_nodes.size());
    bool given = false;
    for (const auto& node : m_nodes) {
        std::string identity = noteIdentity(node->note().alarm);
        if (!identity.empty() && seen.insert(identity).second) {
            continue;
        }
        // None yet, or a copy made by a program that carries the field: the first keeps it.
        identity = newNoteIdentity();
        if (setNoteIdentity(node->changeNote().alarm, identity)) {
            seen.insert(std::move(identity));
            given = true;
        }
    }
    return given;
}

int NoteList::load()
{
    const int code = loadFile();
    if (code == 0 && giveIdentities()) {
        dirty = true;
    }
    rememberNotes(true);
    rememberReadNotes();
    m_fileIsOurs = m_saveFoundNoFile = false;
    return code;
}

int NoteList::loadFile()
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

NoteList::OtherVersion NoteList::readOtherVersion()
{
    OtherVersion other;
    const FileStamp keptStamp = m_fileStamp;
    const bool keptDirty = dirty;
    m_nodes.swap(other.nodes);
    FileReader file(m_fileName);
    other.code = file.error() != 0 ? -1 : readFile(file);
    other.stamp = m_fileStamp;
    m_nodes.swap(other.nodes);
    m_fileStamp = keptStamp;
    dirty = keptDirty;
    if (other.code != 0) {
        other.nodes.clear();
        return other;
    }

    // Running notes by the hash of what they store; a read note stays the first unused running
    // note with the same record.
    std::unordered_multimap<std::size_t, std::size_t> running;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        running.emplace(storedContentHash(m_nodes[i]->note()), i);
    }
    std::vector<bool> used(m_nodes.size(), false);
    other.kept.assign(other.nodes.size(), -1);
    for (std::size_t i = 0; i < other.nodes.size(); ++i) {
        const NoteRecord& read = other.nodes[i]->note();
        const auto [from, to] = running.equal_range(storedContentHash(read));
        for (auto it = from; it != to; ++it) {
            if (!used[it->second] && sameStoredContent(m_nodes[it->second]->note(), read)) {
                used[it->second] = true;
                other.kept[i] = static_cast<std::ptrdiff_t>(it->second);
                break;
            }
        }
    }
    if (m_fileIsOurs && (m_saveFoundNoFile || isOlder(other.stamp, m_fileStamp))) {
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (!used[i] && !m_readNotes.contains(std::hash<std::string>{}(mergeKey(m_nodes[i]->note())))) {
                used[i] = true;
                other.unseen.push_back(i);
            }
        }
    }
    other.sameNotes = other.unseen.empty() && other.nodes.size() == m_nodes.size();
    for (std::size_t i = 0; i < other.kept.size() && other.sameNotes; ++i) {
        other.sameNotes = other.kept[i] == static_cast<std::ptrdiff_t>(i);
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used[i]) {
            other.goneIds.push_back(static_cast<std::int32_t>(i + 1));
        }
    }
    return other;
}

void NoteList::takeOtherVersion(OtherVersion&& other)
{
    std::vector<std::unique_ptr<NoteEntry>> next;
    next.reserve(other.nodes.size());
    for (std::size_t i = 0; i < other.nodes.size(); ++i) {
        const std::ptrdiff_t from = other.kept[i];
        next.push_back(from >= 0 ? std::move(m_nodes[static_cast<std::size_t>(from)])
                                 : std::move(other.nodes[i]));
        next.back()->setId(static_cast<std::int32_t>(i + 1));
    }
    m_nodes.swap(next);
    const bool given = giveIdentities();
    rememberReadNotes();
    for (const std::size_t from : other.unseen) {
        next[from]->setId(static_cast<std::int32_t>(m_nodes.size() + 1));
        m_nodes.push_back(std::move(next[from]));
    }
    m_fileStamp = other.stamp;
    m_fileIsOurs = m_saveFoundNoFile = false;
    dirty = given || !other.unseen.empty();
    rememberNotes(true);
}

void NoteList::acceptFileOnDisk(const FileStamp& stamp)
{
    m_fileStamp = stamp;
    m_fileIsOurs = m_saveFoundNoFile = false;
    rememberReadNotes();
}

void NoteList::rememberReadNotes()
{
    m_readNotes.clear();
    for (const auto& node : m_nodes) {
        m_readNotes.insert(std::hash<std::string>{}(mergeKey(node->note())));
    }
}

int NoteList::reload()
{
    OtherVersion other = readOtherVersion();
    const int code = other.code;
    if (code == 0) {
        takeOtherVersion(std::move(other));
    }
    return code;
}

int NoteList::mergeFrom(const std::string& path, int& added, FileStamp& read)
{
    added = 0;
    NoteList other(path, {}, {}, 0.0);
    // A link there may name any file of this machine, notes.lst itself too.
    FileReader file(path, AtLink::Refuse);
    if (file.error() != 0) {
        return -1;
    }
    read = file.stamp();
    const int code = other.readFile(file);
    if (code != 0) {
        return code;
    }
    std::unordered_set<std::string> here;
    for (const auto& node : m_nodes) {
        here.insert(mergeKey(node->note()));
    }
    for (const auto& node : other.m_nodes) {
        const std::string key = mergeKey(node->note());
        if (!m_knownNotes.contains(std::hash<std::string>{}(key)) && here.insert(key).second) {
            if (addRecord(node->note(), 0) != 0) {
                return -3;
            }
            ++added;
        }
    }
    if (added > 0) {
        giveIdentities();
    }
    return 0;
}

void NoteList::rememberNotes(bool anew)
{
    if (anew) {
        m_knownNotes.clear();
    }
    for (const auto& node : m_nodes) {
        m_knownNotes.insert(std::hash<std::string>{}(mergeKey(node->note())));
    }
}

std::string NoteList::saveConflictCopy()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string base = m_fileName + conflictSuffix(local);
    for (int i = 0; i < 10000; ++i) {
        const std::string target = base + (i == 0 ? std::string() : std::to_string(i));
        struct stat st
        {
        };
        // A symbolic link takes the name too, one naming nothing as well: the save would write
        // where it leads.
        if (::lstat(target.c_str(), &st) == 0) {
            continue;
        }
        return saveFileSafely(target, serialize()) == 0 ? target : std::string();
    }
    return {};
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
        node->changeNote().read(records.first<NoteRecord::recordSize>());
        records = records.subspan(NoteRecord::recordSize);
        node->changeNote().terminateTexts();
        node->changeNote().emptyUnflaggedFiles();
        appendStored(std::move(node), 0);
    }
    return records.empty() ? 0 : -3;
}

void NoteList::writeRecords(std::size_t first, std::span<std::uint8_t> out)
{
    for (std::size_t i = 0; i < out.size() / NoteRecord::recordSize; ++i) {
        NoteEntry& node = *m_nodes[first + i];
        if (node.note().hasUnflaggedFiles()) {
            node.changeNote().emptyUnflaggedFiles();
        }
        node.note().writeTo(out.subspan(i * NoteRecord::recordSize).first<NoteRecord::recordSize>());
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
        m_lastSave = {-1, errno, {}, {}, {}};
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
    const std::string backup = m_fileName + backupSuffix;
    // A file without notes never replaces a backup that holds some: that is the last good version
    // after a damaged file went aside or another machine's empty list came in.
    const auto holdsNotes = [](const FileStamp& stamp) {
        return stamp.exists && stamp.size > static_cast<std::int64_t>(headerSize);
    };
    // A symbolic link (or anything but a regular file) named like the backup is left alone: the
    // save keeps no backup while it is there.
    struct stat backupEntry
    {
    };
    const bool backupUsable =
        ::lstat(backup.c_str(), &backupEntry) == 0 ? S_ISREG(backupEntry.st_mode) : errno == ENOENT;
    const bool keepBackup =
        !backupUsable || (!holdsNotes(fileStampOf(m_fileName)) && holdsNotes(regularFileStampOf(backup)));
    const FileStamp expected = m_fileStamp;
    m_lastSave = saveFileSafelyWithReason(m_fileName, pieces, keepBackup ? std::string() : backup,
                                          NewFileAccess::OwnerOnly, expected);
    if (m_lastSave.written.exists) {
        m_fileStamp = m_lastSave.written;
    }
    if (m_lastSave.code == 0) {
        dirty = false;
        m_fileIsOurs = true;
        // Whoever removed it may be about to rename its own version over the one just written.
        m_saveFoundNoFile = m_saveFoundNoFile || (expected.exists && !m_lastSave.replaced.exists);
        rememberNotes(false);
    }
    const FileStamp& replaced = m_lastSave.replaced;
    // Another program's version took the name after the check above. The save held it under a
    // temporary name; where the file system has no links it went to the backup instead, which a
    // sync tool may replace as well, and the next save does.
    const std::string& held = m_lastSave.unexpectedKeptAt;
    const std::string from = !held.empty() ? held : keepBackup ? std::string() : backup;
    if (expected.exists && replaced.exists && !(replaced == expected) && !from.empty()) {
        const time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string kept = copyAside(from, m_fileName, conflictSuffix(local));
        if (!kept.empty()) {
            m_keptAside = kept;
            if (!held.empty()) {
                ::unlink(held.c_str());
            }
        }
    }
    return m_lastSave.code;
}
