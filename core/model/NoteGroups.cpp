// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NoteGroups.h"

#include "model/NoteFields.h"
#include "model/NoteRecord.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Index of the spare text that holds the fields line. The Texts digest skips it, and copying Texts
// keeps the target's own line, so stamps never count as a text change.
constexpr std::size_t groupsLineSpare = 2;

// FNV-1a: the digests stay the same from run to run and machine to machine.
class GroupHasher
{
public:
    // FNV-1a over 64 bits: each byte is XORed in and the value multiplied by the prime, starting
    // from the basis in m_value.
    void bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_value = (m_value ^ p[i]) * 0x100000001b3ULL;
        }
    }
    // Hashes the object's bytes as they lie in memory. For a double that is its bit pattern, so
    // 0.0 and -0.0 give different digests.
    template <typename T> void value(const T& v) { bytes(&v, sizeof v); }
    // The length goes in first, so ("ab", "c") and ("a", "bc") hash differently.
    void text(std::string_view s)
    {
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

// Schedule bytes by group (offsets in the 512-byte block); the rest of the block is the texts'.
struct ScheduleRange
{
    std::size_t from;
    std::size_t to;
};
// Half-open byte ranges [from, to). The look group's second range takes textAlignAt + 1 so that
// the text alignment byte itself is included.
constexpr ScheduleRange alarmBytes[] = {{Schedule::scheduleSetAt, Schedule::utf8TextsAt},
                                        {Schedule::remindOnAt, Schedule::alignSetAt}};
constexpr ScheduleRange lookBytes[] = {{Schedule::useSkinAt, Schedule::remindOnAt},
                                       {Schedule::alignSetAt, Schedule::textAlignAt + 1}};

// Linear scan over a couple of ranges. Texts calls it for every byte of the block.
bool inRanges(std::size_t at, std::span<const ScheduleRange> ranges)
{
    for (const ScheduleRange& r : ranges) {
        if (at >= r.from && at < r.to) {
            return true;
        }
    }
    return false;
}

void digestScheduleBytes(GroupHasher& d, const Schedule& schedule, std::span<const ScheduleRange> ranges)
{
    for (const ScheduleRange& r : ranges) {
        for (std::size_t at = r.from; at < r.to; ++at) {
            d.value(schedule.byteAt(at));
        }
    }
}

void copyScheduleBytes(const Schedule& from, Schedule& to, std::span<const ScheduleRange> ranges)
{
    for (const ScheduleRange& r : ranges) {
        for (std::size_t at = r.from; at < r.to; ++at) {
            to.setByteAt(at, from.byteAt(at));
        }
    }
}

// Only a text that is wholly a number counts: "", "12x" and " 12" give nullopt. A leading '-' is
// accepted.
std::optional<std::int64_t> number(std::string_view text)
{
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// The stored value is "at:from", or just "at" with from taken as 0: "42:3" gives {42, 3} and "42"
// gives {42, 0}. A missing key reads as "" and fails number(), giving the default stamp.
GroupStamp stampOf(const NoteFields& fields, NoteGroup group)
{
    const std::string value = fields.value(groupStampKey(group));
    const std::size_t colon = value.find(':');
    const std::optional<std::int64_t> at = number(std::string_view(value).substr(0, colon));
    const std::optional<std::int64_t> from = colon == std::string::npos
                                                 ? std::optional<std::int64_t>(0)
                                                 : number(std::string_view(value).substr(colon + 1));
    if (!at || !from) {
        return {};
    }
    return {*at, *from};
}

} // namespace

// Texts hashes every schedule byte that lies outside both the alarm and the look ranges. So each
// schedule byte feeds exactly one digest. The id, the countdown and the fields-line spare text
// feed none.
std::uint64_t groupDigest(NoteGroup group, const NoteRecord& r)
{
    GroupHasher d;
    switch (group) {
    case NoteGroup::Texts: {
        d.text(r.header.view());
        d.text(r.text.view());
        d.text(r.alarm.spareText[0].view());
        d.text(r.alarm.spareText[1].view());
        d.value(r.spareFlag);
        d.text(r.spareFile.view());
        d.value(r.paddingAfterSpares);
        d.value(r.paddingAfterTucked);
        d.value(r.paddingAtEnd);
        std::array<std::uint8_t, Schedule::size> block{};
        // Copied out into a plain array so the loop can walk every offset and skip those owned by
        // the other groups.
        r.alarm.schedule.copyTo(block);
        for (std::size_t at = 0; at < block.size(); ++at) {
            if (!inRanges(at, alarmBytes) && !inRanges(at, lookBytes)) {
                d.value(block[at]);
            }
        }
        break;
    }
    case NoteGroup::Alarm:
        d.value(r.alarm.time);
        d.value(r.alarm.date);
        // The kind goes in as its number 0..7, not as the three separate bytes.
        d.value(r.alarm.kindNumber());
        d.value(r.playSound);
        d.text(r.soundFile.view());
        digestScheduleBytes(d, r.alarm.schedule, alarmBytes);
        break;
    case NoteGroup::Look:
        d.value(r.backColor);
        d.value(r.headerColor);
        d.value(r.textColor);
        digestScheduleBytes(d, r.alarm.schedule, lookBytes);
        break;
    case NoteGroup::Place:
        d.value(r.left);
        d.value(r.top);
        d.value(r.width);
        d.value(r.height);
        break;
    case NoteGroup::Status:
        d.value(r.onTop);
        d.value(r.vip);
        d.value(r.tucked);
        break;
    }
    return d.result();
}

// Digests come in noteGroups order, the same indexing that groupStamps uses.
std::array<std::uint64_t, noteGroupCount> groupDigests(const NoteRecord& record)
{
    std::array<std::uint64_t, noteGroupCount> digests{};
    for (std::size_t g = 0; g < noteGroupCount; ++g) {
        digests[g] = groupDigest(noteGroups[g], record);
    }
    return digests;
}

// Replaces one group's fields in `to` with those of `from` and leaves the other groups as they
// were.
void copyGroup(NoteGroup group, const NoteRecord& from, NoteRecord& to)
{
    switch (group) {
    case NoteGroup::Texts: {
        // Texts has no field list of its own. It starts from a full copy of `from`, then puts back
        // `to`'s other four groups, id, countdown and fields line. What is left from `from` is
        // then exactly the texts part. The recursion only reaches non-Texts cases, so it is one
        // level deep.
        NoteRecord next = from;
        for (const NoteGroup other :
             {NoteGroup::Alarm, NoteGroup::Look, NoteGroup::Place, NoteGroup::Status}) {
            copyGroup(other, to, next);
        }
        next.id = to.id;
        next.laterTicks = to.laterTicks;
        next.alarm.spareText[groupsLineSpare] = to.alarm.spareText[groupsLineSpare];
        to = next;
        break;
    }
    case NoteGroup::Alarm:
        to.alarm.time = from.alarm.time;
        to.alarm.date = from.alarm.date;
        to.alarm.kindBit0 = from.alarm.kindBit0;
        to.alarm.kindBit1 = from.alarm.kindBit1;
        to.alarm.kindBit2 = from.alarm.kindBit2;
        to.playSound = from.playSound;
        to.soundFile = from.soundFile;
        copyScheduleBytes(from.alarm.schedule, to.alarm.schedule, alarmBytes);
        break;
    case NoteGroup::Look:
        to.backColor = from.backColor;
        to.headerColor = from.headerColor;
        to.textColor = from.textColor;
        copyScheduleBytes(from.alarm.schedule, to.alarm.schedule, lookBytes);
        break;
    case NoteGroup::Place:
        to.left = from.left;
        to.top = from.top;
        to.width = from.width;
        to.height = from.height;
        break;
    case NoteGroup::Status:
        to.onTop = from.onTop;
        to.vip = from.vip;
        to.tucked = from.tucked;
        break;
    }
}

std::string_view groupStampKey(NoteGroup group)
{
    switch (group) {
    case NoteGroup::Texts:
        // Every key must pass validKey in NoteFields::set, which is why they use only lowercase
        // letters and '-'.
        return "mod-text";
    case NoteGroup::Alarm:
        return "mod-alarm";
    case NoteGroup::Look:
        return "mod-look";
    case NoteGroup::Place:
        return "mod-place";
    case NoteGroup::Status:
        return "mod-status";
    }
    // An empty key never matches a stored pair, and set() rejects it.
    return {};
}

GroupStamp groupStamp(const Alarm& alarm, NoteGroup group)
{
    // A spare text that is not a fields line gives the default stamp.
    const std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[groupsLineSpare].view());
    return fields ? stampOf(*fields, group) : GroupStamp{};
}

// Returns false and writes nothing when the spare text belongs to someone else or when the new
// line would not fit. A default stamp removes the key instead of storing "0:0".
bool setGroupStamp(Alarm& alarm, NoteGroup group, GroupStamp stamp)
{
    std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[groupsLineSpare].view());
    if (!fields) {
        return false;
    }
    if (stamp == GroupStamp{}) {
        fields->erase(groupStampKey(group));
    } else {
        fields->set(groupStampKey(group), std::to_string(stamp.at) + ":" + std::to_string(stamp.from));
    }
    const std::string line = fields->line();
    // A line of spareTextSize bytes or more is refused, so the spare text keeps its old line.
    if (line.size() >= Alarm::spareTextSize) {
        return false;
    }
    alarm.spareText[groupsLineSpare].assign(line);
    return true;
}

std::array<GroupStamp, noteGroupCount> groupStamps(const Alarm& alarm)
{
    std::array<GroupStamp, noteGroupCount> stamps{};
    const std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[groupsLineSpare].view());
    if (fields) {
        for (std::size_t g = 0; g < noteGroupCount; ++g) {
            stamps[g] = stampOf(*fields, noteGroups[g]);
        }
    }
    return stamps;
}

// All five keys are erased first, then the non-default ones are appended. So unknown keys stay in
// front and the stamp keys follow in noteGroups order.
bool setGroupStamps(Alarm& alarm, const std::array<GroupStamp, noteGroupCount>& stamps)
{
    std::optional<NoteFields> fields = NoteFields::read(alarm.spareText[groupsLineSpare].view());
    if (!fields) {
        return false;
    }
    for (const NoteGroup group : noteGroups) {
        fields->erase(groupStampKey(group));
    }
    for (std::size_t g = 0; g < noteGroupCount; ++g) {
        if (!(stamps[g] == GroupStamp{})) {
            fields->set(groupStampKey(noteGroups[g]),
                        std::to_string(stamps[g].at) + ":" + std::to_string(stamps[g].from));
        }
    }
    const std::string line = fields->line();
    if (line.size() >= Alarm::spareTextSize) {
        return false;
    }
    alarm.spareText[groupsLineSpare].assign(line);
    return true;
}

// Gives 0 when there are no stamps or the line is unreadable. A negative `at` never beats the
// starting 0.
std::int64_t latestChange(const Alarm& alarm)
{
    std::int64_t latest = 0;
    for (const GroupStamp& stamp : groupStamps(alarm)) {
        latest = std::max(latest, stamp.at);
    }
    return latest;
}
