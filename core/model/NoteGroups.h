// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct Alarm;
struct NoteRecord;

// The parts of a note that a merge of two versions takes from one side or the other as a whole:
// the texts (header, text and every stored field not named below), the alarm and reminder, the
// look (colours, skin, alignment), the place and size, and the status (on top, hidden, important).
// The program's own line (the third spare text) belongs to none: a merge rebuilds it.
enum class NoteGroup
{
    Texts,
    Alarm,
    Look,
    Place,
    Status
};
inline constexpr std::size_t noteGroupCount = 5;
inline constexpr std::array<NoteGroup, noteGroupCount> noteGroups = {
    NoteGroup::Texts, NoteGroup::Alarm, NoteGroup::Look, NoteGroup::Place, NoteGroup::Status};

// A hash of the group's fields: two versions whose group is equal have equal digests.
std::uint64_t groupDigest(NoteGroup group, const NoteRecord& record);
std::array<std::uint64_t, noteGroupCount> groupDigests(const NoteRecord& record);
// Copies the group's fields from `from` into `to`.
void copyGroup(NoteGroup group, const NoteRecord& from, NoteRecord& to);

// When a group last changed: `at` the change, `from` the change it replaced (both milliseconds
// since 1970 UTC, 0 when unknown). Kept in the program's own line as `mod-GROUP=AT:FROM`.
struct GroupStamp
{
    std::int64_t at = 0;
    std::int64_t from = 0;
    bool operator==(const GroupStamp&) const = default;
};
std::string_view groupStampKey(NoteGroup group);
GroupStamp groupStamp(const Alarm& alarm, NoteGroup group);
// False, changing nothing, when the third spare text is not the program's line.
bool setGroupStamp(Alarm& alarm, NoteGroup group, GroupStamp stamp);
std::array<GroupStamp, noteGroupCount> groupStamps(const Alarm& alarm);
// Sets every group's stamp, in the order of the groups after the line's other fields, so that two
// machines setting the same stamps write the same line. False, changing nothing, as above.
bool setGroupStamps(Alarm& alarm, const std::array<GroupStamp, noteGroupCount>& stamps);
// The latest change of any group.
std::int64_t latestChange(const Alarm& alarm);
