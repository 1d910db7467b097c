// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/FileStamp.h"
#include "io/SafeSave.h"
#include "layout/ScreenRect.h"
#include "model/ColorScheme.h"
#include "model/Note.h"
#include "model/NoteEntry.h"
#include "model/NoteMerge.h"
#include "model/NoteSkin.h"
#include "model/NotesFileFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class FileReader;

// The template of new notes as the program comes: colours of `scheme0`, a quarter of the work area
// in from its corner, the smallest size code, on top, "Comic Sans MS" fonts, centred header.
Note factoryDefaultNote(const ColorScheme& scheme0, const ScreenRect& workArea, double now);

// The one note list: every stored note in list order (the k-th note has id k), the default note
// for new notes, the built-in note skins; it loads and saves notes.lst (the bytes are
// NotesFileFormat's) and takes in other versions of it (merged by NoteMerge).
class NoteList
{
public:
    // The file's layout is NotesFileFormat's.
    static constexpr std::size_t headerSize = NotesFileFormat::headerSize;

    // `fileName` is the full path of notes.lst; `scheme0` gives the default note its colours,
    // `workArea` its place and `now` its alarm date-time.
    NoteList(std::string fileName, const ColorScheme& scheme0, const ScreenRect& workArea, double now);

    Note defaultNote;
    bool dirty = false;

    const std::string& fileName() const { return m_fileName; }
    const std::vector<NoteSkin>& skins() const { return m_skins; }

    std::size_t count() const { return m_nodes.size(); }
    // The node with this id, or nullptr.
    NoteEntry* find(std::int32_t id);
    const NoteEntry* find(std::int32_t id) const;
    // The node of the note with this identity, or nullptr (also for an empty identity).
    NoteEntry* findByIdentity(std::string_view identity);
    NoteEntry& at(std::size_t index) { return *m_nodes[index]; }
    const NoteEntry& at(std::size_t index) const { return *m_nodes[index]; }

    // Appends the note with the next id and a new identity, and writes both back into `note`.
    // Returns 0. Like addRecord, the new entry starts with no remind-later countdown (laterTicks -1).
    int addNote(Note& note, std::uint8_t status);
    // Appends a stored record; kind 7 becomes kind 0, the id becomes the position and laterTicks
    // -1. Returns 0, or -1 when memory runs out.
    int addRecord(const NoteRecord& record, std::uint8_t status);
    // Removes the note and renumbers the ones after it. Returns -2 when the list is empty, else 0.
    int deleteNote(std::int32_t id);
    // Stores `note` into the node with that id and clears its dismissed byte. Returns 0.
    int updateNote(std::int32_t id, const Note& note);
    void clear();

    // Loads notes.lst, creating it when it does not exist. First removes the temporary files that
    // saves killed midway left beside notes.lst and its backup (only one program saves there). Returns 0; -1
    // when it cannot be read or created; -2 for a bad header; -3 for a cut record at the end (whole records
    // before it stay).
    int load();
    // Another version of the notes, read whole and merged with the running list (NoteMerge), not yet
    // taken.
    struct OtherVersion
    {
        // As load; -1 also for a missing file. Nothing else is meaningful unless it is 0.
        int code = 0;
        // notes.lst itself (the merged list follows its order), not a conflict copy.
        bool isNotesFile = true;
        // The merged list is the running list, unchanged.
        bool sameNotes = false;
        // The merged list differs from the version read: a save writes it back.
        bool needsSave = false;
        // The version read holds no notes.
        bool empty = false;
        std::size_t conflictCopies = 0;
        // The running notes that do not stay as they are, ascending: their stickers close.
        std::vector<std::int32_t> goneIds;
        // The merged list: per note, a new entry, or null where the running note at `kept` stays
        // (with its status bytes and countdown).
        std::vector<std::unique_ptr<NoteEntry>> nodes;
        std::vector<std::ptrdiff_t> kept;
        std::vector<std::string> keys;
        // The merge keys of the version read: the folder holds these notes.
        std::vector<std::string> readKeys;
        // The version read, as it was read.
        FileStamp stamp;
    };
    // Reads notes.lst as another program left it and merges it; the list does not change.
    OtherVersion readOtherVersion();
    // Reads a sync tool's conflict copy (only a regular file, never through a link) and merges it.
    OtherVersion readConflictCopy(const std::string& path);
    // Makes the list the merged one: unchanged notes stay the same entries, under their new ids.
    // Afterwards the list is dirty when the merge differs from the version read.
    void takeOtherVersion(OtherVersion&& other);
    // Loads notes.lst again after another program changed it, merged with the running list. On
    // any failure (the codes of load, -1 also for a missing file) the list stays as it was.
    int reload();
    // Merges a conflict copy at `path` into the list; returns 0 with how many notes are new or
    // changed in `added`, or the codes of load when the file is not whole (then nothing changes);
    // `read` gets the stamp of the file read.
    int mergeFrom(const std::string& path, int& added, FileStamp& read);
    // Where the base goes (the version of notes.lst this machine and the folder last agreed on,
    // outside the synced folder); none when empty. Written after every load, save and taken merge.
    void setBasePath(std::string path) { m_basePath = std::move(path); }
    // The clock that stamps changes (milliseconds since 1970 UTC); without one nothing is stamped.
    void setStampClock(std::function<std::int64_t()> clock) { m_stampClock = std::move(clock); }
    // The backup is kept as it is until a save with notes has happened: notes.lst was found
    // unreadable or without notes at start, and the backup may be the only good version.
    void keepBackupUntilSaveWithNotes() { m_keepBackup = true; }
    // Writes the running list beside notes.lst (beside the file a link names) as notes.lst.kept-DATE,
    // which is never merged back;
    // returns its path, or an empty string when it could not be written.
    std::string saveKeptCopy();
    int loadFrom(std::span<const std::uint8_t> bytes);
    // Writes notes.lst safely and keeps the previous one as notes.lst.bak. Returns 0; -1 when the
    // file cannot be created; -2 when writing fails. `dirty` is cleared only by a whole save.
    // A notes.lst that another program wrote since this list last read or wrote it is never
    // overwritten silently: it is first kept as notes.lst.conflict-DATE (see takeKeptAside), never
    // as notes.lst.bak (it may be damaged), and when that fails the save fails with -1. A version
    // that arrives between that check and the replace is kept the same way. notes.lst.bak is not
    // replaced by a file without notes while it holds some, so that the last good version survives
    // an emptied list, nor after keepBackupUntilSaveWithNotes until a save with notes. Changes since
    // the notes were last known are stamped first, and the base is written after a whole save.
    int save();
    // Where the latest other program's version was kept by a save, once; empty when none was.
    std::string takeKeptAside() { return std::exchange(m_keptAside, {}); }
    // The outcome of the latest save.
    const SaveResult& lastSave() const { return m_lastSave; }
    // The notes file as this list last read or wrote it; anything else on disk came from another
    // program.
    const FileStamp& fileStamp() const { return m_fileStamp; }
    // The complete notes file as it would be saved.
    std::vector<std::uint8_t> serialize();

    static std::vector<std::uint8_t> fileHeader();

private:
    // Gives every note without an identity a new one, and a note whose identity an earlier note
    // holds as well; whether any note got one.
    bool giveIdentities();
    // Keeps a version of notes.lst that another program wrote aside before a save replaces it.
    // False when it could not be kept.
    bool keepOtherVersion();
    int loadFile();
    // Reads the header and every record of an opened notes file into the (empty) list.
    int readFile(FileReader& file);
    // Gives a node holding a stored record its place at the end: kind 7 becomes kind 0, the id
    // becomes the position, laterTicks -1 and the status bytes `status`.
    void appendStored(std::unique_ptr<NoteEntry> node, std::uint8_t status);

    std::string m_fileName;
    std::vector<std::unique_ptr<NoteEntry>> m_nodes;
    std::vector<NoteSkin> m_skins;
    SaveResult m_lastSave;
    FileStamp m_fileStamp;
    std::string m_keptAside;
    // Every note this machine knew, deleted ones too: the base of merges.
    KnownNotes m_known;
    std::string m_basePath;
    std::function<std::int64_t()> m_stampClock;
    bool m_keepBackup = false;
    // Stamps the groups of each note that changed since it was last known, and knows the list's
    // notes as they are now.
    void stampChanges();
    OtherVersion mergeWith(std::vector<std::unique_ptr<NoteEntry>> read, const FileStamp& stamp,
                           bool isNotesFile);
    // Reads the previous base (notes it knew that are gone now stay known) and writes the new one.
    void startBase();
    void writeBase();
};
