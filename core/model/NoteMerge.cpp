// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteMerge.h"

#include "model/NoteIdentity.h"

#include <charconv>
#include <tuple>
#include <unordered_set>

namespace {

// Equal in everything stored but the place in the list and the countdown, which are the running
// program's.
bool sameStored(const NoteRecord& a, const NoteRecord& b)
{
    // When place and countdown already agree the records are compared as they are; otherwise a
    // copy of `b` takes `a`'s id and laterTicks first, so only the remaining stored fields decide.
    if (a.id == b.id && a.laterTicks == b.laterTicks) {
        return a == b;
    }
    NoteRecord c = b;
    c.id = a.id;
    c.laterTicks = a.laterTicks;
    return a == c;
}

// Lowercase hex without leading zeros. Sixteen digits hold any 64-bit value, and the zeroed
// seventeenth byte ends the string.
std::string hex(std::uint64_t value)
{
    char text[17] = {};
    std::to_chars(text, text + 16, value, 16);
    return text;
}

// Folds the group digests in group order, each with xor then multiply, into one value for the
// whole note. Equal contents give the same value on every machine, and swapping two groups'
// digests changes it.
std::uint64_t contentDigest(const std::array<std::uint64_t, noteGroupCount>& digests)
{
    std::uint64_t value = 0xcbf29ce484222325ULL;
    for (const std::uint64_t d : digests) {
        value = (value ^ d) * 0x100000001b3ULL;
    }
    return value;
}

// Orders by time first, then by the version it was made from. Equal stamps are not later, so equal
// digests with equal stamps keep ours.
bool later(const GroupStamp& a, const GroupStamp& b)
{
    return std::tie(a.at, a.from) > std::tie(b.at, b.from);
}

class Merge
{
public:
    explicit Merge(const MergeInput& input) : m_in(input) {}

    MergeResult run()
    {
        // The map of our keys is built before matchByContent, because matching looks our keys up.
        // The map of their keys is built after, because matching may rewrite `theirKeys`. The
        // maps' string_view keys point into these two vectors, so neither may change once its map
        // exists.
        const std::vector<std::string> ourKeys = mergeKeys(m_in.ours);
        std::vector<std::string> theirKeys = mergeKeys(m_in.theirs);
        std::unordered_map<std::string_view, std::size_t> ours;
        ours.reserve(ourKeys.size());
        for (std::size_t i = 0; i < ourKeys.size(); ++i) {
            ours.emplace(ourKeys[i], i);
        }
        matchByContent(ourKeys, ours, theirKeys);
        std::unordered_map<std::string_view, std::size_t> theirs;
        theirs.reserve(theirKeys.size());
        for (std::size_t i = 0; i < theirKeys.size(); ++i) {
            theirs.emplace(theirKeys[i], i);
        }

        const auto both = [&](std::size_t o, std::size_t t) { mergeBoth(ourKeys[o], o, t); };
        // With Theirs order the picks follow their list and our-only notes come at the end; with
        // Ours order it is the other way round.
        if (m_in.order == MergeOrder::Theirs) {
            for (std::size_t t = 0; t < theirKeys.size(); ++t) {
                const auto found = ours.find(theirKeys[t]);
                found != ours.end() ? both(found->second, t) : onlyTheirs(theirKeys[t], t);
            }
            for (std::size_t o = 0; o < ourKeys.size(); ++o) {
                if (!theirs.contains(ourKeys[o])) {
                    onlyOurs(ourKeys[o], o);
                }
            }
        } else {
            for (std::size_t o = 0; o < ourKeys.size(); ++o) {
                const auto found = theirs.find(ourKeys[o]);
                found != theirs.end() ? both(o, found->second) : onlyOurs(ourKeys[o], o);
            }
            for (std::size_t t = 0; t < theirKeys.size(); ++t) {
                if (!ours.contains(theirKeys[t])) {
                    onlyTheirs(theirKeys[t], t);
                }
            }
        }
        // Their file needs no rewrite only when every pick equalled their note, the counts match,
        // and the order is theirs. Ours order never qualifies.
        m_out.sameAsTheirs =
            m_sameAsTheirs && m_out.notes.size() == m_in.theirs.size() && m_in.order == MergeOrder::Theirs;
        return std::move(m_out);
    }

private:
    // A note of theirs without an identity (written by a program that keeps none) is the first
    // note of ours with the same contents.
    void matchByContent(const std::vector<std::string>& ourKeys,
                        const std::unordered_map<std::string_view, std::size_t>& ours,
                        std::vector<std::string>& theirKeys)
    {
        // Notes of ours whose key is one of their identities already match by identity, so only
        // the rest can be claimed by content.
        std::unordered_multimap<std::uint64_t, std::size_t> byContent;
        std::unordered_set<std::string_view> theirIdentities;
        bool any = false;
        for (std::size_t t = 0; t < theirKeys.size(); ++t) {
            if (noteIdentity(m_in.theirs[t]->alarm).empty()) {
                any = true;
            } else {
                theirIdentities.insert(theirKeys[t]);
            }
        }
        // When every note of theirs has an identity, nothing is rewritten.
        if (!any) {
            return;
        }
        for (std::size_t o = 0; o < ourKeys.size(); ++o) {
            if (!theirIdentities.contains(ourKeys[o])) {
                byContent.emplace(contentDigest(groupDigests(*m_in.ours[o])), o);
            }
        }
        // Base notes that neither side holds by key were known here and are gone here. A content
        // match against them lets onlyTheirs treat the note as deleted here instead of new.
        std::unordered_multimap<std::uint64_t, std::string> knownByContent;
        if (m_in.base != nullptr) {
            for (const auto& [key, note] : *m_in.base) {
                if (!ours.contains(key) && !theirIdentities.contains(key)) {
                    knownByContent.emplace(contentDigest(note.digests), key);
                }
            }
        }
        for (std::size_t t = 0; t < theirKeys.size(); ++t) {
            if (!noteIdentity(m_in.theirs[t]->alarm).empty()) {
                continue;
            }
            const std::uint64_t content = contentDigest(groupDigests(*m_in.theirs[t]));
            const auto found = byContent.find(content);
            if (found != byContent.end()) {
                // Each of our notes is claimed at most once. Two equal identity-less notes of
                // theirs take two equal notes of ours in turn, or the second keeps its derived
                // key.
                theirKeys[t] = ourKeys[found->second];
                byContent.erase(found);
            } else if (const auto deleted = knownByContent.find(content); deleted != knownByContent.end()) {
                // Known here, and deleted since.
                theirKeys[t] = deleted->second;
                knownByContent.erase(deleted);
            }
        }
    }

    const KnownNote* known(const std::string& key) const
    {
        if (m_in.base == nullptr) {
            return nullptr;
        }
        const auto found = m_in.base->find(key);
        return found == m_in.base->end() ? nullptr : &found->second;
    }

    void pickOurs(const std::string& key, std::size_t o, bool equalsTheirs)
    {
        // Points at the caller's record, so the result is valid only while the input's records
        // live.
        m_out.notes.push_back({m_in.ours[o], static_cast<std::ptrdiff_t>(o), key});
        m_sameAsTheirs = m_sameAsTheirs && equalsTheirs;
    }

    // Theirs, under its key's identity when the key was made for it.
    void pickTheirs(const std::string& key, std::size_t t)
    {
        const NoteRecord& record = *m_in.theirs[t];
        // The record in the input can be used as it is; otherwise a copy in `made` (a deque, so
        // earlier picks' pointers stay valid) takes the key as its identity and no longer equals
        // their stored note.
        if (noteIdentity(record.alarm) == key) {
            m_out.notes.push_back({&record, -1, key});
            return;
        }
        NoteRecord& made = m_out.made.emplace_back(record);
        setNoteIdentity(made.alarm, key);
        m_out.notes.push_back({&made, -1, key});
        m_sameAsTheirs = false;
    }

    void onlyOurs(const std::string& key, std::size_t o)
    {
        const NoteRecord& note = *m_in.ours[o];
        const KnownNote* base = known(key);
        // Theirs was written after the note's last change here and lacks it: its writer deleted it.
        const bool deletedThere = base != nullptr && (base->inFolder || m_in.order == MergeOrder::Theirs) &&
                                  latestChange(note.alarm) <= m_in.theirsWritten &&
                                  groupDigests(note) == base->digests;
        // A note is dropped only when all of these hold: it is known; the folder held it or their
        // version replaces the file; their version was written no earlier than the note's latest
        // change; and it is unchanged since known. Without a base it always stays.
        if (!deletedThere) {
            pickOurs(key, o, false);
        }
    }

    void onlyTheirs(const std::string& key, std::size_t t)
    {
        const NoteRecord& note = *m_in.theirs[t];
        const KnownNote* base = known(key);
        // A known note is skipped unless it changed there. An exception is a note a merge took
        // away that the folder never held: it counts as new. Example: base latest 100, theirs
        // latest 100 with equal digests, so it stays deleted.
        if (base != nullptr && !(base->mergedAway && !base->inFolder)) {
            // Deleted here: it comes back only when changed there after the version known here.
            const std::int64_t latest = latestChange(note.alarm);
            const bool changedThere =
                latest > base->latest || (latest == base->latest && groupDigests(note) != base->digests);
            if (!changedThere) {
                m_sameAsTheirs = false;
                return;
            }
        }
        pickTheirs(key, t);
    }

    void mergeBoth(const std::string& key, std::size_t o, std::size_t t)
    {
        const NoteRecord& ours = *m_in.ours[o];
        const NoteRecord& theirs = *m_in.theirs[t];
        // Equal apart from place and countdown: our entry stays and agrees with theirs.
        if (sameStored(ours, theirs)) {
            pickOurs(key, o, true);
            return;
        }
        const KnownNote* base = known(key);
        NoteRecord merged = ours;
        std::array<GroupStamp, noteGroupCount> stamps = groupStamps(ours.alarm);
        const std::array<GroupStamp, noteGroupCount> theirStamps = groupStamps(theirs.alarm);
        bool oursLost = false;
        bool theirsLost = false;
        for (std::size_t g = 0; g < noteGroupCount; ++g) {
            const NoteGroup group = noteGroups[g];
            const std::uint64_t dOurs = groupDigest(group, ours);
            const std::uint64_t dTheirs = groupDigest(group, theirs);
            const GroupStamp sOurs = stamps[g];
            const GroupStamp sTheirs = theirStamps[g];
            bool theirsWins = false;
            bool conflict = false;
            // Same contents: only the stamp is taken, from the later side.
            if (dOurs == dTheirs) {
                theirsWins = later(sTheirs, sOurs);
            } else if (sOurs.at != sTheirs.at) {
                theirsWins = sTheirs.at > sOurs.at;
                const GroupStamp& winner = theirsWins ? sTheirs : sOurs;
                const GroupStamp& loser = theirsWins ? sOurs : sTheirs;
                // The winner was made from the loser's version, or the loser changed nothing.
                conflict = loser.at > 0 && winner.from < loser.at &&
                           !(base != nullptr && base->digests[g] == (theirsWins ? dOurs : dTheirs));
            } else if (base != nullptr && base->digests[g] == dOurs) {
                // Only theirs changed from the base.
                theirsWins = true;
            } else if (base == nullptr || base->digests[g] != dTheirs) {
                // Both changed it, at the same moment or unstamped: the same choice on every machine.
                theirsWins = dTheirs > dOurs;
                conflict = true;
            }
            if (theirsWins) {
                copyGroup(group, theirs, merged);
                stamps[g] = sTheirs;
            }
            if (conflict) {
                (theirsWins ? oursLost : theirsLost) = true;
            }
        }
        if (noteIdentity(merged.alarm) != key) {
            setNoteIdentity(merged.alarm, key);
        }
        setGroupStamps(merged.alarm, stamps);
        // Our stamps may have won everywhere. Then the merged record equals ours and our entry
        // stays, though it differs from theirs.
        if (sameStored(merged, ours)) {
            pickOurs(key, o, false);
        } else {
            m_out.notes.push_back({&m_out.made.emplace_back(std::move(merged)), -1, key});
            m_sameAsTheirs = m_sameAsTheirs && sameStored(m_out.notes.back().record[0], theirs);
        }
        // Conflict copies follow the merged note, so a side that lost in several groups yields one
        // copy.
        if (oursLost) {
            addConflictCopy(key, ours);
        }
        if (theirsLost) {
            addConflictCopy(key, theirs);
        }
    }

    void addConflictCopy(const std::string& key, const NoteRecord& loser)
    {
        NoteRecord& copy = m_out.made.emplace_back(loser);
        // The digest is taken after the header is marked, so the copy's identity depends on the
        // losing version and the key alone. Two machines making the same copy get the same
        // identity, and its pick is keyed by that identity.
        const std::string header = std::string(conflictCopyMark) + loser.header.str();
        copy.header.assign(header);
        setNoteIdentity(copy.alarm, derivedNoteIdentity("conflict:" + key + ":" +
                                                        hex(contentDigest(groupDigests(copy)))));
        m_out.notes.push_back({&copy, -1, noteIdentity(copy.alarm)});
        ++m_out.conflictCopies;
        m_sameAsTheirs = false;
    }

    const MergeInput& m_in;
    MergeResult m_out;
    bool m_sameAsTheirs = true;
};

} // namespace

KnownNote knownNote(const NoteRecord& record, bool inFolder)
{
    // mergedAway starts false; only `inFolder` is chosen by the caller.
    return {groupDigests(record), latestChange(record.alarm), inFolder};
}

std::vector<std::string> mergeKeys(std::span<const NoteRecord* const> notes)
{
    std::vector<std::string> keys;
    keys.reserve(notes.size());
    std::unordered_set<std::string> seen;
    seen.reserve(notes.size());
    std::unordered_map<std::uint64_t, int> copies;
    for (const NoteRecord* note : notes) {
        std::string key = noteIdentity(note->alarm);
        // The derived identity is made from the old key (empty, or the repeated identity), the
        // content digest, and how many notes of that content were keyed this way before. Example:
        // two identity-less equal notes end in "#0" and "#1".
        if (key.empty() || seen.contains(key)) {
            const std::uint64_t content = contentDigest(groupDigests(*note));
            key = derivedNoteIdentity(key + ":" + hex(content) + "#" + std::to_string(copies[content]++));
        }
        seen.insert(key);
        keys.push_back(std::move(key));
    }
    return keys;
}

MergeResult mergeNotes(const MergeInput& input)
{
    // The result points into the input's records and its own `made`, so the input's records must
    // outlive it.
    return Merge(input).run();
}
