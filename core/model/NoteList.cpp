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
#include "model/NotesFileFormat.h"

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

// Four built-in skins, each with its index and a colour triple.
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

// The result is in whole milliseconds, with the sub-millisecond part cut off: 12 s and 345678901
// ns give 12345.
std::int64_t milliseconds(const FileStamp& stamp)
{
    return stamp.modifiedSeconds * 1000 + stamp.modifiedNanoseconds / 1000000;
}

// Pointers into the nodes, in the same order, so records[i] is m_nodes[i]'s note. They stay valid
// only while those nodes live.
std::vector<const NoteRecord*> recordsOf(const std::vector<std::unique_ptr<NoteEntry>>& nodes)
{
    std::vector<const NoteRecord*> records;
    records.reserve(nodes.size());
    for (const auto& node : nodes) {
        records.push_back(&node->note());
    }
    return records;
}

} // namespace

// The note is placed a quarter of the work area in from its top-left corner: a work area at left 0
// with width 1600 gives left 400. Width and height 0, and laterTicks -1 means no remind-later
// countdown.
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

// Ids are 1-based positions: id 1 is m_nodes[0]. Zero, a negative id or one past the count gives
// nullptr.
NoteEntry* NoteList::find(std::int32_t id)
{
    if (id < 1 || static_cast<std::size_t>(id) > m_nodes.size()) {
        return nullptr;
    }
    return m_nodes[static_cast<std::size_t>(id - 1)].get();
}

const NoteEntry* NoteList::find(std::int32_t id) const
{
    // The const overload reuses the non-const lookup, which changes nothing.
    return const_cast<NoteList*>(this)->find(id);
}

// The caller's note gets back the new spare text and id, so it sees the identity given and the
// note's number; the id is the count plus one. Returns 0 in every case.
int NoteList::addNote(Note& note, std::uint8_t status)
{
    auto node = std::make_unique<NoteEntry>();
    node->changeNote().clear();
    node->changeNote().store(note);
    node->setId(static_cast<std::int32_t>(m_nodes.size() + 1));
    // A new note has no remind-later countdown running, whatever its template held.
    node->setLaterTicks(-1);
    // All three flags take the same status.
    node->shown = node->editing = node->dismissed = status;
    // A new note is a note of its own, even when it was made from a copy of another.
    setNoteIdentity(node->changeNote().alarm, newNoteIdentity());
    // If setNoteIdentity refused because the template's spare text is not the program's line, the
    // note stays without an identity and the caller gets that text back.
    note.alarm.spareText = node->note().alarm.spareText;
    note.id = node->note().id;
    m_nodes.push_back(std::move(node));
    dirty = true;
    return 0;
}

int NoteList::addRecord(const NoteRecord& record, std::uint8_t status)
{
    // With nothrow allocation, running out of memory gives -1 instead of an exception.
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
    // The count is taken before the append, so it is the node's zero-based position.
    NotesFileFormat::enterList(*node, m_nodes.size(), status);
    m_nodes.push_back(std::move(node));
    dirty = true;
}

// An empty list gives -2. An unknown id erases nothing, but the list is still marked dirty and 0
// returned. After an erase the later notes are renumbered: deleting id 2 of 4 makes the old 3 and
// 4 into 2 and 3, so each id stays position plus one.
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

// An unknown id changes no note, but the list is still marked dirty. A stored note is no longer
// dismissed.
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

// Only the nodes go; dirty, m_known and the file stamp stay as they are.
void NoteList::clear()
{
    m_nodes.clear();
}

std::vector<std::uint8_t> NoteList::fileHeader()
{
    return NotesFileFormat::header();
}

// A linear scan that reads each note's line and returns the first match; an empty identity matches
// nothing.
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

// The first note carrying an identity keeps it, and later holders of the same identity get fresh
// ones, as do notes without one: with A(x), B(x) and C(none), A keeps x while B and C get new
// identities. A note whose spare text refuses the field stays without one and does not count. The
// result tells whether any identity was given.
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
    // Identities given on load mark the list dirty, so the next save writes them out.
    if (code == 0 && giveIdentities()) {
        dirty = true;
    }
    // m_known is cleared in every case, but the base is only rebuilt after a successful load.
    m_known.clear();
    if (code == 0) {
        startBase();
    }
    return code;
}

int NoteList::loadFile()
{
    clear();
    // Leftover temporaries of both the notes file and its backup are removed before reading.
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
        // A new file holds only the header, and the list is parsed from those same bytes.
        return loadFrom(header);
    }
    return readFile(file);
}

// Our nodes are swapped out so readFile fills an empty vector. readFile overwrites m_fileStamp and
// dirty, so both are saved and restored, and the stamp of what was read is taken before the
// restore. After the second swap, `read` holds the file's notes and m_nodes ours again.
NoteList::OtherVersion NoteList::readOtherVersion()
{
    OtherVersion other;
    const FileStamp keptStamp = m_fileStamp;
    const bool keptDirty = dirty;
    std::vector<std::unique_ptr<NoteEntry>> read;
    m_nodes.swap(read);
    FileReader file(m_fileName);
    other.code = file.error() != 0 ? -1 : readFile(file);
    const FileStamp stamp = m_fileStamp;
    m_nodes.swap(read);
    m_fileStamp = keptStamp;
    dirty = keptDirty;
    if (other.code != 0) {
        return other;
    }
    return mergeWith(std::move(read), stamp, true);
}

NoteList::OtherVersion NoteList::readConflictCopy(const std::string& path)
{
    OtherVersion other;
    // The copy is read into a throwaway list, so this list's stamp and dirty flag stay untouched.
    NoteList copy(path, {}, {}, 0.0);
    // A link there may name any file of this machine, notes.lst itself too.
    FileReader file(path, AtLink::Refuse);
    // The stamp is taken before the error check, so the caller gets it even when the read fails.
    other.stamp = file.stamp();
    if (file.error() != 0) {
        other.code = -1;
        return other;
    }
    other.code = copy.readFile(file);
    if (other.code != 0) {
        return other;
    }
    return mergeWith(std::move(copy.m_nodes), other.stamp, false);
}

NoteList::OtherVersion NoteList::mergeWith(std::vector<std::unique_ptr<NoteEntry>> read,
                                           const FileStamp& stamp, bool isNotesFile)
{
    // Our own changes are stamped first, so the merge compares current group stamps. m_known
    // serves as the common base when it holds anything.
    stampChanges();
    OtherVersion other;
    other.stamp = stamp;
    other.isNotesFile = isNotesFile;
    other.empty = read.empty();
    const std::vector<const NoteRecord*> ours = recordsOf(m_nodes);
    const std::vector<const NoteRecord*> theirs = recordsOf(read);
    other.readKeys = mergeKeys(theirs);
    // On a merge with the notes file its order leads; with a conflict copy ours does.
    const MergeResult merged =
        mergeNotes({m_known.empty() ? nullptr : &m_known, ours, theirs, milliseconds(stamp),
                    isNotesFile ? MergeOrder::Theirs : MergeOrder::Ours});
    other.conflictCopies = merged.conflictCopies;
    other.sameNotes = merged.notes.size() == m_nodes.size();
    std::vector<bool> stays(m_nodes.size(), false);
    for (std::size_t i = 0; i < merged.notes.size(); ++i) {
        const MergeResult::Pick& pick = merged.notes[i];
        other.keys.push_back(pick.key);
        other.kept.push_back(pick.ours);
        // A kept note leaves a null placeholder in other.nodes, because takeOtherVersion moves our
        // node there. A taken note is copied now, since `read` and the records pointing into it
        // are freed when this returns.
        if (pick.ours >= 0) {
            stays[static_cast<std::size_t>(pick.ours)] = true;
            other.nodes.emplace_back();
        } else {
            auto node = std::make_unique<NoteEntry>();
            node->changeNote() = *pick.record;
            node->setLaterTicks(-1);
            other.nodes.push_back(std::move(node));
        }
        // sameNotes holds only when the count is unchanged and pick i is our note i at every
        // position.
        other.sameNotes = other.sameNotes && pick.ours == static_cast<std::ptrdiff_t>(i);
    }
    for (std::size_t i = 0; i < stays.size(); ++i) {
        if (!stays[i]) {
            // Ids are the 1-based positions our notes have now.
            other.goneIds.push_back(static_cast<std::int32_t>(i + 1));
        }
    }
    // For the notes file a save is needed whenever the merge differs from what it holds; for a
    // conflict copy, whenever our list changed.
    other.needsSave = isNotesFile ? !merged.sameAsTheirs : !other.sameNotes;
    return other;
}

// This needs `other` from mergeWith against the current nodes, with no change in between, because
// `kept` indexes into m_nodes.
void NoteList::takeOtherVersion(OtherVersion&& other)
{
    // Our keys are taken before the nodes are moved out below.
    const std::vector<std::string> ourKeys = mergeKeys(recordsOf(m_nodes));
    std::vector<std::unique_ptr<NoteEntry>> next;
    next.reserve(other.nodes.size());
    for (std::size_t i = 0; i < other.nodes.size(); ++i) {
        const std::ptrdiff_t from = other.kept[i];
        next.push_back(from >= 0 ? std::move(m_nodes[static_cast<std::size_t>(from)])
                                 : std::move(other.nodes[i]));
        // Ids are renumbered to the new positions.
        next.back()->setId(static_cast<std::int32_t>(i + 1));
    }
    // What the merge took out may come back from a conflict copy while the folder never held it.
    std::unordered_set<std::string> staying(other.keys.begin(), other.keys.end());
    for (const std::string& key : ourKeys) {
        if (!staying.contains(key)) {
            if (const auto known = m_known.find(key); known != m_known.end()) {
                known->second.mergedAway = true;
            }
        }
    }
    // After the swap, `next` holds the old vector, with nulls where nodes moved, and frees the
    // rest at the end of the function.
    m_nodes.swap(next);
    // Only notes.lst tells what the folder holds: a conflict copy may hold notes nobody else has.
    const std::unordered_set<std::string> inFolder =
        other.isNotesFile ? std::unordered_set<std::string>(other.readKeys.begin(), other.readKeys.end())
                          : std::unordered_set<std::string>();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        KnownNote& known = m_known[other.keys[i]];
        // Once a note is known to be in the folder it stays so; a conflict copy never adds that
        // mark.
        known = knownNote(m_nodes[i]->note(), known.inFolder || inFolder.contains(other.keys[i]));
    }
    const bool given = giveIdentities();
    if (other.isNotesFile) {
        m_fileStamp = other.stamp;
    }
    dirty = dirty || given || other.needsSave;
    // The base is written here only when nothing waits to be saved; otherwise save writes it after
    // succeeding.
    if (!dirty) {
        writeBase();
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
    OtherVersion other = readConflictCopy(path);
    read = other.stamp;
    if (other.code != 0) {
        return other.code;
    }
    // Picks with kept -1 are the notes taken from the copy.
    added = static_cast<int>(std::count(other.kept.begin(), other.kept.end(), -1));
    takeOtherVersion(std::move(other));
    return 0;
}

// Only groups whose digest differs from m_known get a new stamp, and a note unknown to m_known
// gets one for every group. The new `at` is max(now, old at + 1), with `from` the old `at`: an old
// at of 5000 with a clock reading 4000 gives {5001, 5000}, so stamps only grow. With no clock, or
// a clock reading 0, nothing is stamped, but m_known is still refreshed.
void NoteList::stampChanges()
{
    const std::vector<std::string> keys = mergeKeys(recordsOf(m_nodes));
    const std::int64_t now = m_stampClock ? m_stampClock() : 0;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const NoteRecord& record = m_nodes[i]->note();
        const std::array<std::uint64_t, noteGroupCount> digests = groupDigests(record);
        const auto found = m_known.find(keys[i]);
        if (found != m_known.end() && found->second.digests == digests) {
            continue;
        }
        if (now > 0) {
            std::array<GroupStamp, noteGroupCount> stamps = groupStamps(record.alarm);
            for (std::size_t g = 0; g < noteGroupCount; ++g) {
                if (found == m_known.end() || found->second.digests[g] != digests[g]) {
                    stamps[g] = {std::max(now, stamps[g].at + 1), stamps[g].at};
                }
            }
            setGroupStamps(m_nodes[i]->changeNote().alarm, stamps);
        }
        const bool inFolder = found != m_known.end() && found->second.inFolder;
        m_known[keys[i]] = knownNote(m_nodes[i]->note(), inFolder);
    }
}

// The previous base, read without following links, marks its notes as known and in the folder; the
// current notes then overwrite entries with the same key. A base that cannot be read is passed
// over silently.
void NoteList::startBase()
{
    if (!m_basePath.empty()) {
        NoteList previous(m_basePath, {}, {}, 0.0);
        FileReader file(m_basePath, AtLink::Refuse);
        if (file.error() == 0 && previous.readFile(file) == 0) {
            const std::vector<std::string> keys = mergeKeys(recordsOf(previous.m_nodes));
            for (std::size_t i = 0; i < keys.size(); ++i) {
                m_known[keys[i]] = knownNote(previous.m_nodes[i]->note(), true);
            }
        }
    }
    const std::vector<std::string> keys = mergeKeys(recordsOf(m_nodes));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        m_known[keys[i]] = knownNote(m_nodes[i]->note(), true);
    }
    writeBase();
}

void NoteList::writeBase()
{
    if (m_basePath.empty()) {
        return;
    }
    std::vector<std::uint8_t> buffer;
    // The save's result is not checked.
    saveFileSafely(m_basePath, NotesFileFormat::pieces(m_nodes, buffer));
}

// The name is the link target plus a local-time suffix, then 1, 2 and so on up to 9999 while a
// name is taken. The result is the path, or empty when the save fails or every name is taken.
std::string NoteList::saveKeptCopy()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string base = linkTarget(m_fileName) + keptCopySuffix(local);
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
    // The stamp is taken before the read and kept only on success. dirty becomes true whenever the
    // list holds notes afterwards, even after a failed read.
    const FileStamp stamp = file.stamp();
    const int code = NotesFileFormat::read(file, m_nodes);
    if (code == 0) {
        m_fileStamp = stamp;
    }
    dirty = dirty || !m_nodes.empty();
    return code;
}

int NoteList::loadFrom(std::span<const std::uint8_t> bytes)
{
    clear();
    const int code = NotesFileFormat::parse(bytes, m_nodes);
    dirty = dirty || !m_nodes.empty();
    return code;
}

std::vector<std::uint8_t> NoteList::serialize()
{
    return NotesFileFormat::bytes(m_nodes);
}

bool NoteList::keepOtherVersion()
{
    // There is nothing to keep when no stamp is known, the file is missing, or it is unchanged
    // since the last read or save.
    const FileStamp onDisk = fileStampOf(m_fileName);
    if (!m_fileStamp.exists || !onDisk.exists || onDisk == m_fileStamp) {
        return true;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string kept = copyAside(linkTarget(m_fileName), conflictSuffix(local));
    if (kept.empty()) {
        // The failure and errno are recorded, and save returns that code without writing.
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
    // Another program's version on disk is kept aside (and merged from there), never as the backup:
    // it may be damaged.
    const bool otherOnDisk = m_fileStamp.exists && !(fileStampOf(m_fileName) == m_fileStamp);
    if (!keepOtherVersion()) {
        return m_lastSave.code;
    }
    stampChanges();
    std::vector<std::uint8_t> buffer;
    const BytePieces pieces = NotesFileFormat::pieces(m_nodes, buffer);
    const std::string backup = m_fileName + backupSuffix;
    // A file without notes never replaces a backup that holds some: that is the last good version
    // after a damaged file went aside or another machine's empty list came in.
    const auto holdsNotes = [](const FileStamp& stamp) {
        // Bigger than the header means at least some note bytes.
        return stamp.exists && stamp.size > static_cast<std::int64_t>(headerSize);
    };
    // A symbolic link (or anything but a regular file) named like the backup is left alone: the
    // save keeps no backup while it is there.
    struct stat backupEntry
    {
    };
    const bool backupUsable =
        ::lstat(backup.c_str(), &backupEntry) == 0 ? S_ISREG(backupEntry.st_mode) : errno == ENOENT;
    // keepBackup true passes an empty backup name, so the save leaves the existing backup as it
    // is.
    const bool keepBackup = !backupUsable || otherOnDisk || m_keepBackup ||
                            (!holdsNotes(fileStampOf(m_fileName)) && holdsNotes(regularFileStampOf(backup)));
    // The expected stamp lets the save notice a file that changed between the check and the write.
    const FileStamp expected = m_fileStamp;
    m_lastSave = saveFileSafelyWithReason(m_fileName, pieces, keepBackup ? std::string() : backup,
                                          NewFileAccess::OwnerOnly, expected);
    if (m_lastSave.written.exists) {
        m_fileStamp = m_lastSave.written;
    }
    if (m_lastSave.code == 0) {
        dirty = false;
        // The backup stays protected only while the list remains empty.
        m_keepBackup = m_keepBackup && m_nodes.empty();
        writeBase();
    }
    const FileStamp& replaced = m_lastSave.replaced;
    // Another program's version took the name after the check above. The save held it under a
    // temporary name; where the file system has no links it went to the backup instead, which a
    // sync tool may replace as well, and the next save does.
    const std::string& held = m_lastSave.unexpectedKeptAt;
    const std::string from = !held.empty() ? held : keepBackup ? std::string() : backup;
    // The version that took the name during the save is copied aside as a conflict copy, from its
    // temporary name or from the backup, and a temporary name is removed once copied.
    if (expected.exists && replaced.exists && !(replaced == expected) && !from.empty()) {
        const time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string kept = copyAside(from, linkTarget(m_fileName), conflictSuffix(local));
        if (!kept.empty()) {
            m_keptAside = kept;
            if (!held.empty()) {
                ::unlink(held.c_str());
            }
        }
    }
    return m_lastSave.code;
}
