// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NoteGroups.h"
#include "model/NoteRecord.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// What this machine last knew of a note, kept while the note exists and after it was deleted here:
// the base a merge compares both sides with.
struct KnownNote
{
    std::array<std::uint64_t, noteGroupCount> digests{};
    // The latest change of the version known (milliseconds since 1970 UTC).
    std::int64_t latest = 0;
    // A version of the notes file read from the notes folder held the note: the other machines
    // know it, so a version without it left it out on purpose.
    bool inFolder = false;
    // A merge took it out of the running list because a later version of the file lacked it; a
    // conflict copy that holds it again brings it back while the folder never held it (the later
    // version's writer cannot have known it then).
    bool mergedAway = false;
};
// By merge key (see mergeKeys).
using KnownNotes = std::unordered_map<std::string, KnownNote>;

KnownNote knownNote(const NoteRecord& record, bool inFolder);

// The key a merge finds the notes of one version by: the note's identity; for a note without one,
// and for a later note repeating an identity, an identity made from its contents (and how many
// equal notes came before it), the same on every machine.
std::vector<std::string> mergeKeys(std::span<const NoteRecord* const> notes);

// Which side's order the merged list follows; the notes only the other side has come after.
enum class MergeOrder
{
    Theirs, // another version took the file's place: it is the list now
    Ours    // a conflict copy, or a version handed back by a save, comes into the running list; it
            // may be older than notes the folder never held, so a note it lacks goes only when the
            // folder held it
};

struct MergeInput
{
    // What this machine knew; nullptr when it knows nothing (a new machine): then nothing is
    // deleted, notes are only added.
    const KnownNotes* base = nullptr;
    std::span<const NoteRecord* const> ours;
    std::span<const NoteRecord* const> theirs;
    // When theirs was written (milliseconds since 1970 UTC): it cannot know a change made later.
    std::int64_t theirsWritten = 0;
    MergeOrder order = MergeOrder::Theirs;
};

// The merged list. A note both sides changed takes each field group from the side that changed
// it (the later change when both did); a change that lost to a later one it did not know is kept
// as a conflict copy: a note of its own beside the merged one, its header marked, its identity
// made from the losing version, so that two machines making the same copy make one note.
struct MergeResult
{
    struct Pick
    {
        const NoteRecord* record = nullptr;
        // The index of the note of ours that `record` is, unchanged; -1 otherwise.
        std::ptrdiff_t ours = -1;
        std::string key;
    };
    std::vector<Pick> notes;
    // The records made by the merge, which picks point into.
    std::deque<NoteRecord> made;
    std::size_t conflictCopies = 0;
    // The merged list is theirs, note for note: nothing to write back.
    bool sameAsTheirs = false;
};

MergeResult mergeNotes(const MergeInput& input);

// The header a conflict copy gets in front of the losing version's.
inline constexpr std::string_view conflictCopyMark = "Conflict copy: ";
